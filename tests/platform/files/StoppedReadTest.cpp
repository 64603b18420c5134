// A stop request (the command line's Ctrl-C) reaches the reader: a read that
// waits is not retried after the signal, and a long reading ends at its next
// block, each with an error the caller can tell from a failed disk.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/files/RecordReader.h"
#include "platform/system/StopRequest.h"
#include "tests/platform/files/TempDir.h"

namespace platform {
namespace {

using testing::TempDir;

void Ignore(int) {}

class StoppedRead : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.Valid()); }
    void TearDown() override { WithdrawStopRequest(); }

    TempDir m_dir;
};

// The reader waits on a pipe whose writer says nothing; the stop request and a
// signal without automatic restart come while it waits. Should the read be
// retried anyway, the writer's late line ends the wait and the test fails.
TEST_F(StoppedRead, AWaitingReadInterruptedAfterAStopRequestEndsWithCancelled)
{
    struct sigaction action {};
    action.sa_handler = Ignore;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    const std::string pipe = m_dir / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    RecordReader reader;
    ASSERT_FALSE(reader.Open(pipe, Keep::Unread, Accept::AnyFile));
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);

    const pthread_t reading = pthread_self();
    std::atomic<bool> returned{false};
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        RequestStop();
        pthread_kill(reading, SIGUSR1);
        for (int waited = 0; waited < 200 && !returned; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        (void)!::write(writer, "late\n", 5);
        ::close(writer);
    });
    std::string_view record;
    const bool read = reader.Next(record);
    returned = true;
    stopper.join();
    sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_FALSE(read) << record;
    ASSERT_TRUE(reader.Failed());
    EXPECT_EQ(reader.Error()->code, ECANCELED);
}

// Blocks of 4 bytes: after the request only what is already in the buffer (or
// the mapped stretch handed out) is handed out.
TEST_F(StoppedRead, AStopRequestEndsAReadingAtItsNextBlock)
{
    const std::string path = m_dir.Write("file.txt", "a1\na2\nb1\nb2\nc1\nc2\n");
    for (const Keep keep : {Keep::Unread, Keep::Mapped}) {
        SCOPED_TRACE(keep == Keep::Mapped ? "mapped" : "read");
        RecordReader reader(4);
        ASSERT_FALSE(reader.Open(path, keep));
        std::string_view record;
        ASSERT_TRUE(reader.Next(record));
        EXPECT_EQ(record, "a1");
        RequestStop();
        int more = 0;
        while (reader.Next(record))
            ++more;
        EXPECT_LE(more, 1);
        ASSERT_TRUE(reader.Failed());
        EXPECT_EQ(reader.Error()->code, ECANCELED);

        WithdrawStopRequest();
        ASSERT_FALSE(reader.Rewind());
        int records = 0;
        while (reader.Next(record))
            ++records;
        EXPECT_EQ(records, 6);
        EXPECT_FALSE(reader.Failed());
    }
}

}  // namespace
}  // namespace platform
