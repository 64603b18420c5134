/*
 * Reads and writes the screen saver's time-out and the three DPMS time-outs, each call over a
 * short-lived connection of its own. The DPMS values are read or written only when the server
 * reports DPMS; otherwise reading leaves them as the struct sets them.
 */
#include "platform/system/ScreenTimeouts.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

#include "platform/system/XConnection.h"

namespace platform {

std::optional<ScreenTimeouts> ReadScreenTimeouts()
{
    XConnection x;
    if (!x.get())
        return std::nullopt;
    ScreenTimeouts timeouts;
    int interval = 0, blanking = 0, exposures = 0;
    XGetScreenSaver(x.get(), &timeouts.screenSaver, &interval, &blanking, &exposures);
    if (x.HasDpms()) {
        CARD16 standby = 0, suspend = 0, off = 0;
        DPMSGetTimeouts(x.get(), &standby, &suspend, &off);
        timeouts.standby = standby;
        timeouts.suspend = suspend;
        timeouts.off = off;
    }
    return timeouts;
}

bool WriteScreenTimeouts(const ScreenTimeouts& timeouts)
{
    XConnection x;
    if (!x.get())
        return false;
    int current = 0, interval = 0, blanking = 0, exposures = 0;
    XGetScreenSaver(x.get(), &current, &interval, &blanking, &exposures);
    // Only the time-out changes: the interval, blanking and exposures are written back as just
    // read.
    XSetScreenSaver(x.get(), timeouts.screenSaver, interval, blanking, exposures);
    if (x.HasDpms())
        DPMSSetTimeouts(x.get(), timeouts.standby, timeouts.suspend, timeouts.off);
    // Waits until the server has handled the requests, so they take effect before the connection
    // closes.
    XSync(x.get(), False);
    return true;
}

}  // namespace platform
