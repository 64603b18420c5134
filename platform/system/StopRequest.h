#pragma once
// The user's request to stop the work in hand, for the long steps that have no
// progress display to ask: the survey's count, the delimiter detection and a
// read that a signal interrupted. The command-line program sets it from its
// Ctrl-C and SIGTERM handler; the window program from its progress dialog's
// "中止", on the window's thread, while the run works on a worker thread
// (which a signal then wakes from a read that waits: ThreadInterrupt.h).

#include <atomic>
#include <functional>

namespace platform {

// Async-signal-safe, and safe from any thread. StopRequested is also true
// on a thread whose own stop (ScopedThreadStop) is set.
void RequestStop();
bool StopRequested();
// Withdraws a request: a run that was stopped must not stop the next one.
void WithdrawStopRequest();

// Runs the poll the calling thread has installed, if any, then answers
// StopRequested. The long steps that read call it about every block.
bool PollStopRequest();

// Installs poll for the calling thread for as long as it lives (the one
// installed before comes back after). Other threads do not run it.
class ScopedStopPoll {
public:
    explicit ScopedStopPoll(std::function<void()> poll);
    ~ScopedStopPoll();
    ScopedStopPoll(const ScopedStopPoll&) = delete;
    ScopedStopPoll& operator=(const ScopedStopPoll&) = delete;

private:
    std::function<void()> m_previous;
};

// Makes StopRequested true on the calling thread, for as long as this lives,
// whenever stop is set: a helper thread of a run that ends stops its reading
// as it would at the user's request.
class ScopedThreadStop {
public:
    explicit ScopedThreadStop(const std::atomic<bool>& stop);
    ~ScopedThreadStop();
    ScopedThreadStop(const ScopedThreadStop&) = delete;
    ScopedThreadStop& operator=(const ScopedThreadStop&) = delete;

private:
    const std::atomic<bool>* m_previous;
};

}  // namespace platform
