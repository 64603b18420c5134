// The stop request is seen by every thread; a poll serves only the thread
// that installed it, so that a run's worker can wait at its own checkpoint.
#include "platform/system/StopRequest.h"

#include <gtest/gtest.h>

#include <atomic>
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

// A thread's own stop stops that thread's work alone, and only while it is installed.
TEST(StopRequest, AThreadsOwnStopIsSeenOnThatThreadAlone)
{
    std::atomic<bool> stop{true};
    bool seenWithIt = false;
    bool seenAfter = true;
    std::thread([&] {
        {
            const platform::ScopedThreadStop own(stop);
            seenWithIt = platform::StopRequested() && platform::PollStopRequest();
        }
        seenAfter = platform::StopRequested();
    }).join();
    EXPECT_TRUE(seenWithIt);
    EXPECT_FALSE(seenAfter);
    const platform::ScopedThreadStop own(stop);
    stop = false;
    EXPECT_FALSE(platform::StopRequested());
    std::thread([&] { stop = true; }).join();
    EXPECT_TRUE(platform::StopRequested());
    bool seenElsewhere = true;
    std::thread([&seenElsewhere] { seenElsewhere = platform::StopRequested(); }).join();
    EXPECT_FALSE(seenElsewhere);
}

}  // namespace
