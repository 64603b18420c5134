#include "IdleServices.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace {

std::vector<std::string> StandInArguments(const std::string& log, const std::vector<std::string>& services)
{
    std::vector<std::string> argv = {LODESTREL_IDLE_STANDIN, "{fd}", log};
    argv.insert(argv.end(), services.begin(), services.end());
    return argv;
}

// Asks until the answer is yes, at most five seconds.
template <typename Check>
bool Becomes(Check check)
{
    for (int i = 0; i < 100; ++i) {
        if (check())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace

IdleServices::IdleServices(const std::vector<std::string>& services)
    : m_standIn(StandInArguments(m_folder.Path("events.log"), services))
{
}

std::vector<std::string> IdleServices::Events() const
{
    std::vector<std::string> events;
    std::ifstream in(m_folder.Path("events.log"));
    for (std::string line; std::getline(in, line);)
        events.push_back(line);
    return events;
}

int IdleServices::Held() const
{
    const std::vector<std::string> events = Events();
    if (events.empty())
        return 0;
    const std::size_t at = events.back().rfind(" held=");
    return at == std::string::npos ? -1 : std::stoi(events.back().substr(at + 6));
}

bool IdleServices::HeldBecomes(int count) const
{
    return Becomes([&] { return Held() == count; });
}

bool IdleServices::EventSeen(const std::string& start) const
{
    return Becomes([&] {
        for (const std::string& event : Events())
            if (event.starts_with(start))
                return true;
        return false;
    });
}
