#pragma once
// Ctrl-C (SIGINT) and SIGTERM ask the run to stop, as "中止" answered Yes does
// in the window program: the run sees the request at its next pump, and the
// steps without pumps (the survey, a read the signal interrupted) see it as
// the process's stop request (platform/system/StopRequest.h). The first
// signal only sets the request; a second one ends the program at once (by that
// signal, after the ending action of EndingSignals.h), for when the user does
// not want to wait.

// Installs the handlers. A blocking read of the terminal is interrupted by the
// signal (no automatic restart), so that a pending question is answered No.
void InstallInterruptHandlers();

bool InterruptRequested();
// The signal that asked the run to stop (SIGINT or SIGTERM); 0 while none has.
int InterruptSignal();
