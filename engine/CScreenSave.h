#pragma once
// CScreenSave: keeps the display's screen saver and power saving off during a
// run. Where the X server can suspend them for a connection, that is how, and
// the server ends the suspension when the connection closes, however the
// program ends. Otherwise the time-outs are set to 0 and Restore writes back
// the values captured when the program started (as does a signal that ends
// the program). Without an X display nothing is captured, switched or restored.

#include <optional>

#include "engine/ScreenSaverSwitch.h"
#include "platform/system/ScreenSaverInhibit.h"
#include "platform/system/ScreenTimeouts.h"

class CScreenSave : public ScreenSaverSwitch {
public:
    CScreenSave();

    void SwitchOff() override;
    void Restore() override;

    // The captured time-outs; nullopt when there was no display.
    const std::optional<platform::ScreenTimeouts>& Captured() const { return m_captured; }
    // How the screen saver is kept off now; Untouched when it is not.
    platform::InhibitMethod Method() const { return m_inhibit ? m_inhibit->Method() : platform::InhibitMethod::Untouched; }

private:
    std::optional<platform::ScreenTimeouts> m_captured;
    std::optional<platform::ScreenSaverInhibit> m_inhibit;
};
