/*
 * Opens the default display and swaps in a process-wide error handler that ignores X errors while
 * the object lives. The destructor closes the display, then puts the previous handler back.
 */
#include "platform/system/XConnection.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

namespace platform {
namespace {

int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

void KeepRunningAfterIoError(Display*, void*) {}

}  // namespace

XConnection::XConnection() : m_display(XOpenDisplay(nullptr)), m_oldHandler(XSetErrorHandler(IgnoreXError))
{
    if (m_display)
        XSetIOErrorExitHandler(m_display, KeepRunningAfterIoError, nullptr);
}

XConnection::~XConnection()
{
    if (m_display)
        XCloseDisplay(m_display);
    XSetErrorHandler(m_oldHandler);
}

bool XConnection::HasDpms() const
{
    int event = 0, error = 0;
    return DPMSQueryExtension(m_display, &event, &error) && DPMSCapable(m_display);
}

}  // namespace platform
