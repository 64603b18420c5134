/*
 * Works on the display named in DISPLAY. The 1600 ms sleep runs 600 ms past a one-second time-out,
 * and a failed allocation or query counts as the saver being off.
 */
#include "ScreenSaverProbe.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <chrono>
#include <thread>

bool ScreenSaverStartsWhenIdle()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XResetScreenSaver(display);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    bool on = false;
    if (XScreenSaverInfo* info = XScreenSaverAllocInfo()) {
        on = XScreenSaverQueryInfo(display, DefaultRootWindow(display), info) && info->state == ScreenSaverOn;
        XFree(info);
    }
    XResetScreenSaver(display);
    XCloseDisplay(display);
    return on;
}
