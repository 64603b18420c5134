// The stop request is seen by every thread; a poll serves only the thread
// that installed it, so that a run's worker can wait at its own checkpoint.
#include "platform/system/StopRequest.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(StopRequest, APollServesTheThreadThatInstalledItAndTheRequestEveryThread)
{
    int polls = 0;
    bool seenElsewhere = false;
    {
        const platform::ScopedStopPoll poll([&polls] {
            ++polls;
            platform::RequestStop();
        });
        std::thread([] { platform::PollStopRequest(); }).join();
        EXPECT_EQ(polls, 0);
        EXPECT_FALSE(platform::StopRequested());
        EXPECT_TRUE(platform::PollStopRequest());
        EXPECT_EQ(polls, 1);
        std::thread([&seenElsewhere] { seenElsewhere = platform::PollStopRequest(); }).join();
    }
    platform::WithdrawStopRequest();
    EXPECT_TRUE(seenElsewhere);
    EXPECT_FALSE(platform::PollStopRequest());
    EXPECT_EQ(polls, 1);
}

}  // namespace
