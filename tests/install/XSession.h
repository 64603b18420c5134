#pragma once
// A connection to the X server named by DISPLAY, with the few requests the
// desktop-launch test makes: find a window by its title, read its process,
// ask it to close, take a picture of the screen. Xlib stays inside the .cpp,
// away from the macros it would bring into a test.

#include <QImage>

#include <optional>
#include <string>

class XSession {
public:
    using WindowId = unsigned long;

    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool Open() const { return m_display != nullptr; }

    // A mapped top-level window with this title (UTF-8).
    std::optional<WindowId> MappedWindowTitled(const std::string& title) const;
    // The process that shows the window, as it names itself; -1 when unknown.
    long Pid(WindowId window) const;
    // Asks the window to close, as a window manager's close button does.
    void Close(WindowId window) const;
    QImage Screen() const;

private:
    std::string Property(WindowId window, const char* name, unsigned long type) const;
    bool Mapped(WindowId window) const;

    void* m_display;  // the Xlib Display
};
