#pragma once
// How the engine tells its host that it is busy without pumping messages (the
// survey's count, the directory walk): the window program captures the mouse
// and shows the wait cursor between Begin and End; the command line shows how
// far the survey has read.

#include <cstdint>
#include <string>

class BusyIndicator {
public:
    virtual ~BusyIndicator() = default;
    virtual void Begin() = 0;
    virtual void End() = 0;
    // The survey has read bytesRead of the size bytes of path (code page 932)
    // and counted records so far; told after every block it reads.
    virtual void ShowReading(const std::string& /*path*/, std::int64_t /*records*/, std::uint64_t /*bytesRead*/,
                             std::uint64_t /*size*/)
    {
    }
};

// Begin on construction, End on destruction.
class BusyScope {
public:
    explicit BusyScope(BusyIndicator& indicator) : m_indicator(indicator) { m_indicator.Begin(); }
    ~BusyScope() { m_indicator.End(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyIndicator& m_indicator;
};
