#pragma once
// The switch a run keeps the display's screen saver and power saving off with
// while it works, and lets them come back with afterwards. CScreenSave is the
// real one; tests record the calls.

class ScreenSaverSwitch {
public:
    virtual ~ScreenSaverSwitch() = default;
    // Keeps the screen saver and power saving from starting.
    virtual void SwitchOff() = 0;
    // Lets them start again, with the time-outs of program start.
    virtual void Restore() = 0;
};
