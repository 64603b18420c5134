#pragma once
// An open connection to the X server named by DISPLAY, closed on destruction.
// A request the server refuses is ignored instead of ending the process, as
// Xlib's default error handler would, and so is a server that goes away while
// the connection is open: the connection is simply dead from then on.

#include <X11/Xlib.h>

namespace platform {

class XConnection {
public:
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    // Null when there is no X display to connect to.
    Display* get() const { return m_display; }
    bool HasDpms() const;

private:
    Display* m_display;
    XErrorHandler m_oldHandler;
};

}  // namespace platform
