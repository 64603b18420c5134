#include "ui/main/WorkerRun.h"

#include <QCoreApplication>

#include <exception>
#include <thread>

#include "platform/system/StopRequest.h"
#include "platform/system/ThreadInterrupt.h"
#include "platform/window/InputGate.h"
#include "ui/main/CancelLink.h"
#include "ui/main/WindowThreadCalls.h"

RunOutcome RunOnWorker(const WindowServices& services, const std::function<RunOutcome(RunHost&)>& run)
{
    WindowThreadCalls calls;
    CancelLink cancel(calls);
    WindowRunHost host(services, calls, cancel);
    const platform::InputGate gate;
    platform::PrepareThreadInterrupts();
    // A cancelled run must not stop the next one, nor a later survey.
    platform::WithdrawStopRequest();

    RunOutcome outcome;
    std::exception_ptr thrown;
    bool ended = false;  // the window's thread's
    std::thread worker([&] {
        cancel.Attach();
        {
            // The readers' checkpoint at every block.
            const platform::ScopedStopPoll poll([&cancel] { cancel.Checkpoint(); });
            try {
                outcome = run(host);
            } catch (...) {
                thrown = std::current_exception();
            }
        }
        // After whatever the run has posted (the busy indicator's End).
        calls.Post([&ended] { ended = true; });
    });
    // Not an event loop of its own, which the application's quit would end
    // while the run still needs the window's thread.
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    worker.join();
    platform::WithdrawStopRequest();
    if (thrown)
        std::rethrow_exception(thrown);
    return outcome;
}
