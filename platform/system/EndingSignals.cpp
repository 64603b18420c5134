// Catching the signals that end the process.

#include "platform/system/EndingSignals.h"

#include <atomic>
#include <csignal>
#include <iterator>

namespace platform {
namespace {

constexpr int EndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGSEGV,
                                 SIGBUS,  SIGFPE,  SIGILL,  SIGABRT, SIGTRAP, SIGSYS,  SIGXCPU, SIGXFSZ};
constexpr std::size_t SignalCount = std::size(EndingSignals);

std::atomic<EndingAction> g_action{nullptr};
struct sigaction g_previous[SignalCount];
bool g_caught[SignalCount] = {};

void RunActionOnce()
{
    if (const EndingAction action = g_action.exchange(nullptr))
        action();
}

}  // namespace

void SetEndingAction(EndingAction action)
{
    if (action == nullptr) {
        g_action = nullptr;
        for (std::size_t i = 0; i < SignalCount; ++i) {
            if (g_caught[i])
                sigaction(EndingSignals[i], &g_previous[i], nullptr);
            g_caught[i] = false;
        }
        return;
    }
    g_action = action;
    for (std::size_t i = 0; i < SignalCount; ++i) {
        struct sigaction current {};
        if (g_caught[i] || sigaction(EndingSignals[i], nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO) != 0)
            continue;
        struct sigaction handler {};
        handler.sa_handler = EndAfterHandler;
        sigemptyset(&handler.sa_mask);
        g_caught[i] = sigaction(EndingSignals[i], &handler, &g_previous[i]) == 0;
    }
}

// The signal is blocked while its handler runs: raised here, it is delivered
// when the handler returns, now with its default action. A fault (SIGSEGV and
// the like) also simply happens again on return.
void EndAfterHandler(int signal)
{
    RunActionOnce();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    std::raise(signal);
}

}  // namespace platform
