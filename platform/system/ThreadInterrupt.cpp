/*
 * Installs a do-nothing SIGURG handler once per process, sends that signal to a chosen thread, and
 * lets a thread block it.
 */
#include "platform/system/ThreadInterrupt.h"

#include <signal.h>

#include <mutex>

namespace platform {
namespace {

constexpr int InterruptSignal = SIGURG;

// Having a handler at all matters: under SIGURG's default of being ignored, a waiting call would
// not be cut short.
void Interrupted(int) {}

}  // namespace

void PrepareThreadInterrupts()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action {};
        action.sa_handler = Interrupted;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: the waiting call returns EINTR
        sigaction(InterruptSignal, &action, nullptr);
    });
}

void InterruptThread(pthread_t thread)
{
    pthread_kill(thread, InterruptSignal);
}

void RefuseThreadInterrupts()
{
    sigset_t refused;
    sigemptyset(&refused);
    sigaddset(&refused, InterruptSignal);
    pthread_sigmask(SIG_BLOCK, &refused, nullptr);
}

}  // namespace platform
