// End-to-end on a real X server: whatever ends lodestrel-cli in the middle of
// a run with --screen-saver-off, the screen saver works again afterwards with
// the time-outs it had before.
//
// The result is a FIFO that the test stops reading, so that the run waits in
// the middle of its writing until the test ends it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ScreenSaverProbe.h"
#include "XvfbServer.h"
#include "platform/system/ScreenTimeouts.h"
#include "tests/app/CliTest.h"

namespace clitest {
namespace {

using platform::ScreenTimeouts;

int ScreenSaverTimeout()
{
    return platform::ReadScreenTimeouts().value_or(ScreenTimeouts{-1, -1, -1, -1}).screenSaver;
}

// Polls until the time-out reads expected, for at most five seconds.
bool TimeoutBecomes(int expected)
{
    for (int i = 0; i < 100; ++i) {
        if (ScreenSaverTimeout() == expected)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class ScreenSaverEnd : public CliTest {
protected:
    void StartServer(XvfbServer::ScreenSaverExtension extension, int timeout)
    {
        m_server.emplace(extension);
        if (!m_server->Running())
            GTEST_SKIP() << "Xvfb is not available";
        ASSERT_TRUE(platform::WriteScreenTimeouts(ScreenTimeouts{timeout, 0, 0, 0}));
    }

    // Starts a run that writes more hits than a FIFO holds, and returns once it
    // has begun writing them (the screen saver is off by then).
    void StartBlockedRun()
    {
        std::string records;
        for (int number = 1; number <= 100000; ++number)
            records += Sjis("東京," + std::to_string(number)) + "\n";
        WriteBytes("large.csv", records);
        ASSERT_EQ(::mkfifo(Path("result.fifo").c_str(), 0600), 0);
        m_fifo = ::open(Path("result.fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(m_fifo, 0);
        m_process.emplace(LaunchOf({"--screen-saver-off", "-e", "東京", "-o", "result.fifo", "large.csv"},
                                   {"DISPLAY=" + m_server->Display()}));
        ASSERT_TRUE(m_process->Started());
        pollfd ready{m_fifo, POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 10000), 1);
    }

    void CloseFifo()
    {
        if (m_fifo >= 0)
            ::close(m_fifo);
        m_fifo = -1;
    }
    void TearDown() override { CloseFifo(); }

    std::optional<XvfbServer> m_server;
    std::optional<CliProcess> m_process;
    int m_fifo = -1;
};

TEST_F(ScreenSaverEnd, AKilledRunLeavesTheScreenSaverWorkingWithItsTimeouts)
{
    StartServer(XvfbServer::ScreenSaverExtension::Present, 1);
    ASSERT_TRUE(ScreenSaverStartsWhenIdle());
    StartBlockedRun();
    EXPECT_FALSE(ScreenSaverStartsWhenIdle()) << "suspended during the run";
    EXPECT_EQ(ScreenSaverTimeout(), 1);
    m_process->Signal(SIGKILL);
    CloseFifo();
    EXPECT_EQ(m_process->Finish().status, -SIGKILL);
    EXPECT_TRUE(ScreenSaverStartsWhenIdle()) << "the server ended the suspension with the connection";
    EXPECT_EQ(ScreenSaverTimeout(), 1);
}

struct EndingCase {
    const char* name;
    std::vector<int> signals;  // sent in turn
    int status;                // the program's end: exit status, or minus the signal
};

class ScreenSaverEndWithoutExtension : public ScreenSaverEnd, public ::testing::WithParamInterface<EndingCase> {};

// Without the extension the time-outs are 0 during the run; every way out that
// a program can see writes them back.
TEST_P(ScreenSaverEndWithoutExtension, WritesTheTimeoutsBack)
{
    StartServer(XvfbServer::ScreenSaverExtension::Missing, 600);
    StartBlockedRun();
    ASSERT_TRUE(TimeoutBecomes(0));
    for (int signal : GetParam().signals) {
        m_process->Signal(signal);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Without signals, the reader goes away: the run's next write breaks the pipe.
    CloseFifo();
    const CliResult result = m_process->Finish();
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    EXPECT_EQ(ScreenSaverTimeout(), 600);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ScreenSaverEndWithoutExtension,
    ::testing::Values(EndingCase{"BrokenPipe", {}, -SIGPIPE}, EndingCase{"Hangup", {SIGHUP}, -SIGHUP},
                      EndingCase{"Quit", {SIGQUIT}, -SIGQUIT},
                      EndingCase{"SecondInterrupt", {SIGINT, SIGINT}, -SIGINT},
                      EndingCase{"SecondTerminate", {SIGTERM, SIGTERM}, -SIGTERM},
                      EndingCase{"InterruptThenTerminate", {SIGINT, SIGTERM}, -SIGTERM}
#if !defined(__SANITIZE_ADDRESS__)
                      // AddressSanitizer takes the fault signals for its own reports.
                      ,
                      EndingCase{"Crash", {SIGSEGV}, -SIGSEGV}
#endif
                      ),
    CaseName());

}  // namespace
}  // namespace clitest
