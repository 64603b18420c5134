/*
 * Keeps one process-wide stop flag, which signal handlers or any thread may set, plus two
 * per-thread hooks: a poll run before each check, and a pointer to the thread's own stop flag. The
 * scoped classes swap these hooks in and put the earlier ones back, so they nest.
 */
#include "platform/system/StopRequest.h"

#include <atomic>
#include <utility>

namespace platform {
namespace {

// Lock-free, so that a signal handler may set it.
std::atomic<bool> g_stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
thread_local std::function<void()> g_poll;
thread_local const std::atomic<bool>* g_threadStop = nullptr;

}  // namespace

void RequestStop()
{
    g_stopRequested.store(true);
}

bool StopRequested()
{
    // A thread without a ScopedThreadStop sees only the shared flag.
    return g_stopRequested.load() || (g_threadStop && g_threadStop->load());
}

void WithdrawStopRequest()
{
    g_stopRequested.store(false);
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

ScopedThreadStop::ScopedThreadStop(const std::atomic<bool>& stop) : m_previous(std::exchange(g_threadStop, &stop)) {}

ScopedThreadStop::~ScopedThreadStop()
{
    g_threadStop = m_previous;
}

}  // namespace platform
