#pragma once
// The user's request to stop the work in hand, for the long steps that have no
// progress display to ask: the survey's count, the delimiter detection and a
// read that a signal interrupted. The command-line program sets it from its
// Ctrl-C and SIGTERM handler. The window program learns of a stop only by
// handling its user's input: while a run goes it installs a poll, which lets
// the progress dialog handle its input and turns a cancel there into the
// request. The run's progress display is still asked at every pump, as before.

#include <functional>

namespace platform {

// Async-signal-safe.
void RequestStop();
bool StopRequested();
// Withdraws a request: a run that was stopped must not stop the next one.
void WithdrawStopRequest();

// Runs the installed poll, if any, then answers StopRequested. The long steps
// that read call it about every block.
bool PollStopRequest();

// Installs poll for as long as it lives (the one installed before comes back after).
class ScopedStopPoll {
public:
    explicit ScopedStopPoll(std::function<void()> poll);
    ~ScopedStopPoll();
    ScopedStopPoll(const ScopedStopPoll&) = delete;
    ScopedStopPoll& operator=(const ScopedStopPoll&) = delete;

private:
    std::function<void()> m_previous;
};

}  // namespace platform
