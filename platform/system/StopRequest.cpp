#include "platform/system/StopRequest.h"

#include <csignal>
#include <utility>

namespace platform {
namespace {

volatile std::sig_atomic_t g_stopRequested = 0;
std::function<void()> g_poll;

}  // namespace

void RequestStop()
{
    g_stopRequested = 1;
}

bool StopRequested()
{
    return g_stopRequested != 0;
}

void WithdrawStopRequest()
{
    g_stopRequested = 0;
}

bool PollStopRequest()
{
    if (g_poll)
        g_poll();
    return StopRequested();
}

ScopedStopPoll::ScopedStopPoll(std::function<void()> poll) : m_previous(std::exchange(g_poll, std::move(poll))) {}

ScopedStopPoll::~ScopedStopPoll()
{
    g_poll = std::move(m_previous);
}

}  // namespace platform
