#pragma once
// The user's request to stop the work in hand, for the long steps that have no
// progress display to ask: the survey's count, the delimiter detection and a
// read that a signal interrupted. The command-line program sets it from its
// Ctrl-C and SIGTERM handler; the run's progress display is still asked at
// every pump, as before.

namespace platform {

// Async-signal-safe.
void RequestStop();
bool StopRequested();
// For tests, which make and withdraw requests one after the other.
void WithdrawStopRequest();

}  // namespace platform
