// End-to-end on a real X server and a private session bus: lodestrel-cli with
// --screen-saver-off (or the stored setting) asks the desktop's service on the
// bus and lets the X server alone; the request ends with the run, and with the
// program when it is killed. Without a service on the bus the X server keeps
// the screen saver off, and whatever ends the program in the middle of a run,
// the screen saver works again afterwards with the time-outs it had before.
//
// The result is a FIFO that the test stops reading, so that the run waits in
// the middle of its writing until the test reads on or ends it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "IdleServices.h"
#include "PrivateSessionBus.h"
#include "ScreenSaverProbe.h"
#include "XvfbServer.h"
#include "platform/system/ScreenTimeouts.h"
#include "settings/store/RegStore.h"
#include "settings/store/StoreLocation.h"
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
    // has begun writing them (the screen saver is off by then). The session
    // bus is the test's, or none.
    void StartBlockedRun(const std::string& busAddress = PrivateSessionBus::NoBusAddress(),
                         std::vector<std::string> options = {"--screen-saver-off"})
    {
        std::string records;
        for (int number = 1; number <= 100000; ++number)
            records += Sjis("東京," + std::to_string(number)) + "\n";
        WriteBytes("large.csv", records);
        ASSERT_EQ(::mkfifo(Path("result.fifo").c_str(), 0600), 0);
        m_fifo = ::open(Path("result.fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(m_fifo, 0);
        options.insert(options.end(), {"-e", "東京", "-o", "result.fifo", "large.csv"});
        m_process.emplace(LaunchOf(options, {"DISPLAY=" + m_server->Display(), "DBUS_SESSION_BUS_ADDRESS=" + busAddress}));
        ASSERT_TRUE(m_process->Started());
        pollfd ready{m_fifo, POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 10000), 1);
    }

    // Reads the result to its end, so that the run can finish.
    void DrainFifo() const
    {
        char buffer[65536];
        for (pollfd ready{m_fifo, POLLIN, 0}; ::poll(&ready, 1, 10000) == 1;)
            if (::read(m_fifo, buffer, sizeof buffer) == 0)
                return;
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

// A run on the X server with the extension, and a private session bus.
class ScreenSaverOnTheBus : public ScreenSaverEnd {
protected:
    // Offers services on the bus; false (the test is over) when the machine cannot.
    bool Offer(const std::vector<std::string>& services)
    {
        StartServer(XvfbServer::ScreenSaverExtension::Present, 1);
        if (IsSkipped() || HasFatalFailure())
            return false;
        EXPECT_TRUE(m_bus.Running());
        m_services.emplace(services);
        EXPECT_TRUE(m_services->Running()) << m_services->ReadyLine();
        return m_bus.Running() && m_services->Running();
    }
    void StoreScreenSaverSetting()
    {
        JobSettings job;
        job.ScrOFF = 1;
        CRegStore store(StoreFileFor(Path("config").c_str(), nullptr));
        ASSERT_EQ(store.Save(job, SearchList()), 0);
    }

    PrivateSessionBus m_bus;
    std::optional<IdleServices> m_services;
};

struct DesktopCase {
    const char* name;
    std::vector<std::string> services;
    const char* inhibitEvent;  // how the service records the request
    const char* releaseEvent;  // and its end
};

class ScreenSaverThroughTheDesktop : public ScreenSaverOnTheBus, public ::testing::WithParamInterface<DesktopCase> {};

TEST_P(ScreenSaverThroughTheDesktop, IsHeldDuringTheRunAndReleasedAfterIt)
{
    if (!Offer(GetParam().services))
        return;
    StartBlockedRun(m_bus.Address());
    ASSERT_TRUE(m_services->HeldBecomes(1));
    EXPECT_TRUE(m_services->Events().front().starts_with(GetParam().inhibitEvent)) << m_services->Events().front();
    EXPECT_TRUE(ScreenSaverStartsWhenIdle()) << "the X server is left alone";
    DrainFifo();
    const CliResult result = m_process->Finish();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(m_services->Held(), 0);
    EXPECT_TRUE(m_services->Events().back().starts_with(GetParam().releaseEvent)) << m_services->Events().back();
}

TEST_P(ScreenSaverThroughTheDesktop, AKilledRunIsReleasedWhenItsNameVanishesFromTheBus)
{
    if (!Offer(GetParam().services))
        return;
    StartBlockedRun(m_bus.Address());
    ASSERT_TRUE(m_services->HeldBecomes(1));
    m_process->Signal(SIGKILL);
    CloseFifo();
    EXPECT_EQ(m_process->Finish().status, -SIGKILL);
    EXPECT_TRUE(m_services->EventSeen("vanished :"));
    EXPECT_EQ(m_services->Held(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ScreenSaverThroughTheDesktop,
    ::testing::Values(DesktopCase{"Portal", {"portal", "screensaver"}, "portal Inhibit flags=8 reason=extracting records",
                                  "portal Close"},
                      DesktopCase{"ScreenSaverService", {"screensaver"},
                                  "screensaver Inhibit application=lodestrel-cli reason=extracting records",
                                  "screensaver UnInhibit"}),
    CaseName());

TEST_F(ScreenSaverOnTheBus, TheStoredSettingAsksTheDesktopToo)
{
    if (!Offer({"screensaver"}))
        return;
    StoreScreenSaverSetting();
    StartBlockedRun(m_bus.Address(), {"--settings"});
    EXPECT_TRUE(m_services->HeldBecomes(1));
    m_process->Signal(SIGKILL);
}

TEST_F(ScreenSaverOnTheBus, WithNoServiceOnTheBusTheXServerKeepsItOff)
{
    if (!Offer({}))
        return;
    StartBlockedRun(m_bus.Address());
    EXPECT_FALSE(ScreenSaverStartsWhenIdle()) << "suspended by the X server";
    m_process->Signal(SIGKILL);
}

}  // namespace
}  // namespace clitest
