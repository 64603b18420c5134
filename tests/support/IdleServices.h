#pragma once
// The desktop's idle inhibition services as a test offers them on its session
// bus (PrivateSessionBus): the stand-in program lodestrel_idle_standin, run
// while the object lives, and what it recorded: one event a line ("portal
// Inhibit ...", "screensaver UnInhibit ...", "vanished :1.5", ...), each with
// the number of requests it held afterwards.

#include <string>
#include <vector>

#include "ReadyChild.h"
#include "TempTree.h"

class IdleServices {
public:
    // Services: "portal", "screensaver"; "silent-portal" and
    // "silent-screensaver" take calls and never answer.
    explicit IdleServices(const std::vector<std::string>& services);

    bool Running() const { return m_standIn.Running(); }
    // Why it is not running: what it said, if anything.
    const std::string& ReadyLine() const { return m_standIn.ReadyLine(); }

    std::vector<std::string> Events() const;
    // The requests held after the last event (0 before any).
    int Held() const;
    // Waits at most five seconds for Held() to become count.
    bool HeldBecomes(int count) const;
    // Waits at most five seconds for an event that starts with start.
    bool EventSeen(const std::string& start) const;

private:
    TempTree m_folder;  // the log
    ReadyChild m_standIn;
};
