// A thread that waits in a read is woken by an interrupt (the read fails
// with EINTR); once it refuses interrupts, one sent to it stays pending and
// cannot end its next read.
#include "platform/system/ThreadInterrupt.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace {

TEST(ThreadInterrupt, WakesAThreadFromAWaitingReadUntilTheThreadRefusesThem)
{
    platform::PrepareThreadInterrupts();
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    std::atomic<bool> started{false};
    std::atomic<bool> firstReturned{false};
    std::atomic<bool> refused{false};
    std::atomic<bool> interruptedAgain{false};
    int firstError = 0;
    bool pendingAfterRefusal = false;
    ssize_t secondRead = 0;
    char byte = 0;
    std::thread reader([&] {
        started = true;
        const ssize_t first = ::read(ends[0], &byte, 1);
        firstError = first < 0 ? errno : 0;
        firstReturned = true;
        platform::RefuseThreadInterrupts();
        refused = true;
        while (!interruptedAgain)
            std::this_thread::yield();
        sigset_t pending;
        sigpending(&pending);
        pendingAfterRefusal = sigismember(&pending, SIGURG) == 1;
        secondRead = ::read(ends[0], &byte, 1);
    });
    while (!started)
        std::this_thread::yield();
    // An interrupt that comes before the read begins is lost: it is sent
    // again until the read has returned. Should it never return, a byte
    // ends the wait after a generous deadline, and the test fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!firstReturned && std::chrono::steady_clock::now() < deadline) {
        platform::InterruptThread(reader.native_handle());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!firstReturned)
        (void)!::write(ends[1], "x", 1);
    while (!refused)
        std::this_thread::yield();
    platform::InterruptThread(reader.native_handle());
    interruptedAgain = true;
    (void)!::write(ends[1], "y", 1);
    reader.join();
    ::close(ends[0]);
    ::close(ends[1]);

    EXPECT_EQ(firstError, EINTR);
    EXPECT_TRUE(pendingAfterRefusal);
    EXPECT_EQ(secondRead, 1);
    EXPECT_EQ(byte, 'y');
}

}  // namespace
