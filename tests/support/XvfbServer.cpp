/*
 * Builds Xvfb's command line, whose -displayfd makes the server write its chosen display number to
 * ReadyChild's pipe. DISPLAY is set to ":" plus that number only once the server is ready.
 */
#include "XvfbServer.h"

namespace {

std::vector<std::string> XvfbArguments(const std::string& screen, XvfbServer::ScreenSaverExtension extension)
{
    std::vector<std::string> argv = {"Xvfb", "-displayfd", "{fd}", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    if (extension == XvfbServer::ScreenSaverExtension::Missing)
        argv.insert(argv.end(), {"-extension", "MIT-SCREEN-SAVER"});
    return argv;
}

}  // namespace

XvfbServer::XvfbServer(const std::string& screen, ScreenSaverExtension extension)
    : m_server(XvfbArguments(screen, extension))
{
    if (m_server.Running())
        m_display.emplace("DISPLAY", m_name);
}
