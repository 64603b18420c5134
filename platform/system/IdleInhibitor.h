#pragma once
// A desktop service that can be asked to keep its screen saver, screen lock
// and power saving from starting while the program works. The desktop ends
// the request itself when the process ends, however it ends.

namespace platform {

class IdleInhibitor {
public:
    virtual ~IdleInhibitor() = default;
    // Asks the desktop; true when a service took the request, which then holds
    // until Release.
    virtual bool Inhibit() = 0;
    // Ends the request that Inhibit made.
    virtual void Release() = 0;
};

}  // namespace platform
