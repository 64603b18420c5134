#pragma once
// The main window's extraction run on a worker thread, so that the window's
// thread goes on with its events: the windows repaint, the progress dialog's
// animation plays, and "中止" is answered at once, even while the run waits
// in a read. Who owns what while the run goes on:
// - the worker runs the engine and alone touches what the run works on (the
//   job, the condition list, the survey values and the counts, which the
//   main window lends it), except while it waits for a call it has made on
//   the window's thread (WindowRunHost), during which that thread may;
// - the window's thread keeps every window, message box and cursor, and the
//   main window takes no input until the run has ended, so that nothing the
//   run works on changes under it;
// - the progress numbers and the stop cross over in ProgressRelay and
//   CancelLink, each guarded by its own lock or atomic.
// The run's outcome, or what it threw, comes back on the window's thread.

#include <functional>

#include "engine/ExtractionRun.h"
#include "ui/main/WindowRunHost.h"

RunOutcome RunOnWorker(const WindowServices& services, const std::function<RunOutcome(RunHost&)>& run);
