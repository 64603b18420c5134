#pragma once
// A private D-Bus session bus for one test: a dbus-daemon of its own, which
// starts no services (only those the test runs are on it), named in
// DBUS_SESSION_BUS_ADDRESS while the object lives and stopped after.

#include <optional>
#include <string>

#include "ReadyChild.h"
#include "ScopedVariable.h"
#include "TempTree.h"

class PrivateSessionBus {
public:
    PrivateSessionBus();

    bool Running() const { return m_daemon && m_daemon->Running(); }
    const std::string& Address() const { return m_address; }

    // An address where no bus answers: a socket that does not exist.
    static std::string NoBusAddress() { return "unix:path=/nonexistent/lodestrel-test-bus"; }

private:
    TempTree m_folder;  // its configuration and its socket
    std::optional<ReadyChild> m_daemon;
    std::string m_address;
    std::optional<ScopedVariable> m_named;
};
