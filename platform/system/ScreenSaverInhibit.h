#pragma once
// Keeps the display's screen saver and power saving from starting while the
// object lives, on a connection to the X server held for that time, and leaves
// nothing switched off however the process ends.
//
// Where the server has the MIT-SCREEN-SAVER extension, the connection asks it
// to suspend both (the extension's suspend request); the time-outs stay as
// they are, and the server ends the suspension itself when the connection
// closes, also when the process is killed. Only without that extension are the
// time-outs set to 0; they are then written back when the object goes, and
// also when a signal ends the process (EndingSignals.h) -- except SIGKILL.

#include <memory>

#include "platform/system/ScreenTimeouts.h"

namespace platform {

class XConnection;

enum class InhibitMethod {
    Untouched, // nothing was changed (no X display)
    Desktop,   // a desktop service holds the request (CScreenSave with an IdleInhibitor)
    Suspend,   // the server suspends the screen saver for our connection
    Timeouts,  // the time-outs are 0 until they are written back
};

class ScreenSaverInhibit {
public:
    // restoreTo: the time-outs written back by the fallback method.
    explicit ScreenSaverInhibit(const ScreenTimeouts& restoreTo);
    ~ScreenSaverInhibit();
    ScreenSaverInhibit(const ScreenSaverInhibit&) = delete;
    ScreenSaverInhibit& operator=(const ScreenSaverInhibit&) = delete;

    InhibitMethod Method() const { return m_method; }

private:
    std::unique_ptr<XConnection> m_connection;  // held while the object lives
    ScreenTimeouts m_restoreTo;
    InhibitMethod m_method = InhibitMethod::Untouched;
};

}  // namespace platform
