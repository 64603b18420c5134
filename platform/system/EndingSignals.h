#pragma once
// One last action before a signal ends the process, for what must not outlive
// it: the display's time-outs switched off by a run, for instance. It covers
// the signals whose default is to end the process (SIGHUP, SIGINT, SIGQUIT,
// SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, and the crashes SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ) as long as the
// program has not given them a handler of its own or ignores them; a handler
// of the program's own that decides to end the process calls
// EndAfterHandler. SIGKILL cannot be caught.

namespace platform {

// The action runs inside a signal handler: it may only make async-signal-safe
// calls. It runs at most once.
using EndingAction = void (*)();

// Sets the action and catches the signals above; nullptr puts their
// dispositions back as they were.
void SetEndingAction(EndingAction action);

// For a signal handler of the program's own: runs the action (if any has not
// run yet), gives signal its default disposition again and raises it, so that
// the process ends by that signal once the handler returns.
void EndAfterHandler(int signal);

}  // namespace platform
