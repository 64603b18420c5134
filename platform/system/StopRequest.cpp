#include "platform/system/StopRequest.h"

#include <csignal>

namespace platform {
namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

}  // namespace

void RequestStop()
{
    g_stopRequested = 1;
}

bool StopRequested()
{
    return g_stopRequested != 0;
}

void WithdrawStopRequest()
{
    g_stopRequested = 0;
}

}  // namespace platform
