#include "PrivateSessionBus.h"

namespace {

// A session bus that anyone may use, listening in folder, with no service
// directories, so that it never starts a program of the machine's.
std::string Configuration(const std::string& folder)
{
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>session</type>\n"
           "  <listen>unix:dir=" + folder + "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "    <allow own=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
}

}  // namespace

PrivateSessionBus::PrivateSessionBus()
{
    if (!m_folder.Valid())
        return;
    const std::string config = m_folder.Write("session.conf", Configuration(m_folder.Root().string()));
    m_daemon.emplace(std::vector<std::string>{"dbus-daemon", "--config-file=" + config, "--nofork", "--nopidfile",
                                              "--print-address={fd}"});
    if (!m_daemon->Running())
        return;
    m_address = m_daemon->ReadyLine();
    m_named.emplace("DBUS_SESSION_BUS_ADDRESS", m_address);
}
