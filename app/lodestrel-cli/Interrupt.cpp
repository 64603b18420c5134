// The interrupt request, set from the signal handler.

#include "app/lodestrel-cli/Interrupt.h"

#include <signal.h>

#include "platform/system/EndingSignals.h"
#include "platform/system/StopRequest.h"

namespace {

volatile sig_atomic_t g_signal = 0;

// The second request ends the program at once, after the last action that
// must not be skipped (the screen saver's time-outs).
void OnInterrupt(int signal)
{
    if (g_signal != 0) {
        platform::EndAfterHandler(signal);
    } else {
        g_signal = signal;
        platform::RequestStop();
    }
}

}  // namespace

void InstallInterruptHandlers()
{
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool InterruptRequested()
{
    return g_signal != 0;
}

int InterruptSignal()
{
    return g_signal;
}
