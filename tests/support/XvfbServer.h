#pragma once
// A private virtual X server for tests that need a real display: started on a
// free display number, named in DISPLAY while the object lives, stopped after.
// It does not reset when its last client leaves, so settings made by one
// connection are still there for the next. It can be started without the
// MIT-SCREEN-SAVER extension, as some servers are.

#include <optional>
#include <string>

#include "ReadyChild.h"
#include "ScopedVariable.h"

class XvfbServer {
public:
    enum class ScreenSaverExtension { Present, Missing };

    // screen: width x height x depth of its one screen.
    explicit XvfbServer(const std::string& screen = "640x480x24",
                        ScreenSaverExtension extension = ScreenSaverExtension::Present);
    explicit XvfbServer(ScreenSaverExtension extension) : XvfbServer("640x480x24", extension) {}

    bool Running() const { return m_server.Running(); }
    // ":n", the server's name in DISPLAY.
    const std::string& Display() const { return m_name; }

private:
    ReadyChild m_server;
    std::string m_name = m_server.Running() ? ":" + m_server.ReadyLine() : "";
    std::optional<ScopedVariable> m_display;  // DISPLAY names the server meanwhile
};
