#pragma once
// WindowSize: the size of the main window when it was last closed, kept in the
// settings store as WindowWidth and WindowHeight (pixels, the frame not
// counted). 0 means none is known: the window opens at its template's size.

struct WindowSize {
    int WindowWidth = 0;
    int WindowHeight = 0;
};
