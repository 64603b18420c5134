#pragma once
// Whether the X server's screen saver starts when the display is left idle:
// for servers with the MIT-SCREEN-SAVER extension, whose state it reads. The
// caller sets a screen-saver time-out of one second first.

// Resets the idle time, waits a little longer than the time-out and asks the
// server whether its screen saver is on; switches it off again afterwards.
bool ScreenSaverStartsWhenIdle();
