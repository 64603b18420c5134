#pragma once
// CScreenSave: keeps the display's screen saver and power saving off during a
// run. The desktop is asked first, where one is given (IdleInhibitor: the
// session bus), and ends the request itself when the program ends, however it
// ends. Where no desktop service takes the request, the X server is asked to
// suspend them for a connection, and the server ends the suspension when the
// connection closes. Otherwise the time-outs are set to 0 and Restore writes
// back the values captured when the program started (as does a signal that
// ends the program). Without a desktop service or an X display nothing is
// switched or restored.

#include <memory>
#include <optional>

#include "engine/ScreenSaverSwitch.h"
#include "platform/system/IdleInhibitor.h"
#include "platform/system/ScreenSaverInhibit.h"
#include "platform/system/ScreenTimeouts.h"

class CScreenSave : public ScreenSaverSwitch {
public:
    // desktop: asked before the X server; none for the X server alone.
    explicit CScreenSave(std::unique_ptr<platform::IdleInhibitor> desktop = nullptr);

    void SwitchOff() override;
    void Restore() override;

    // The captured time-outs; nullopt when there was no display.
    const std::optional<platform::ScreenTimeouts>& Captured() const { return m_captured; }
    // How the screen saver is kept off now; Untouched when it is not.
    platform::InhibitMethod Method() const;

private:
    std::unique_ptr<platform::IdleInhibitor> m_desktop;
    bool m_desktopHolds = false;  // the desktop took the request
    std::optional<platform::ScreenTimeouts> m_captured;
    std::optional<platform::ScreenSaverInhibit> m_inhibit;
};
