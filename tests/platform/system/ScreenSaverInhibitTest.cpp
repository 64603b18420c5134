// Keeping the screen saver off on a real X server: suspended where the server
// can do that, which leaves the time-outs alone and ends with the connection;
// otherwise time-outs of 0, written back when released and when a signal ends
// the process.

#include "platform/system/ScreenSaverInhibit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ScreenSaverProbe.h"
#include "XvfbServer.h"

using platform::InhibitMethod;
using platform::ScreenSaverInhibit;
using platform::ScreenTimeouts;

namespace {

// Reads the server's current screen-saver time-out; a failed read gives -1, which no expectation
// here accepts, so a failed read fails the test instead of passing unnoticed.
int ScreenSaverTimeout()
{
    return platform::ReadScreenTimeouts().value_or(ScreenTimeouts{-1, -1, -1, -1}).screenSaver;
}

}  // namespace

TEST(ScreenSaverInhibit, SuspendsTheScreenSaverWithoutTouchingTheTimeouts)
{
    XvfbServer server;
    if (!server.Running())
        GTEST_SKIP() << "Xvfb is not available";
    // A time-out of 1 makes an idle screen saver start soon, and the check after it shows the
    // saver does start before any inhibit is taken.
    ASSERT_TRUE(platform::WriteScreenTimeouts(ScreenTimeouts{1, 0, 0, 0}));
    ASSERT_TRUE(ScreenSaverStartsWhenIdle());
    {
        // The 600 given here is not written while suspended: the time-out reads 1 both inside the
        // block and after it.
        ScreenSaverInhibit inhibit(ScreenTimeouts{600, 0, 0, 0});
        EXPECT_EQ(inhibit.Method(), InhibitMethod::Suspend);
        EXPECT_FALSE(ScreenSaverStartsWhenIdle());
        EXPECT_EQ(ScreenSaverTimeout(), 1);
    }
    EXPECT_TRUE(ScreenSaverStartsWhenIdle());
    EXPECT_EQ(ScreenSaverTimeout(), 1);
}

TEST(ScreenSaverInhibit, WithoutTheExtensionSetsTheTimeoutsToZeroAndWritesThemBack)
{
    XvfbServer server(XvfbServer::ScreenSaverExtension::Missing);
    if (!server.Running())
        GTEST_SKIP() << "Xvfb is not available";
    // The server starts at 1200 and the inhibit is given 600; reading 600 after release shows that
    // the value written back is the one passed in, not the one read at the start.
    ASSERT_TRUE(platform::WriteScreenTimeouts(ScreenTimeouts{1200, 0, 0, 0}));
    {
        ScreenSaverInhibit inhibit(ScreenTimeouts{600, 0, 0, 0});
        EXPECT_EQ(inhibit.Method(), InhibitMethod::Timeouts);
        EXPECT_EQ(ScreenSaverTimeout(), 0);
    }
    EXPECT_EQ(ScreenSaverTimeout(), 600);
}

TEST(ScreenSaverInhibit, WithoutADisplayChangesNothing)
{
    const char* display = std::getenv("DISPLAY");
    // Copied because the pointer that getenv returns may not stay valid once unsetenv changes the
    // environment.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    {
        ScreenSaverInhibit inhibit(ScreenTimeouts{600, 0, 0, 0});
        EXPECT_EQ(inhibit.Method(), InhibitMethod::Untouched);
    }
    if (display)
        setenv("DISPLAY", saved.c_str(), 1);
}

struct EndingCase {
    const char* name;
    int signal;
};

class ScreenSaverInhibitEndedBySignal : public ::testing::TestWithParam<EndingCase> {};

// A process that holds time-outs of 0 and is ended by a signal writes them
// back on its way out.
TEST_P(ScreenSaverInhibitEndedBySignal, WritesTheTimeoutsBack)
{
    XvfbServer server(XvfbServer::ScreenSaverExtension::Missing);
    if (!server.Running())
        GTEST_SKIP() << "Xvfb is not available";
    ASSERT_TRUE(platform::WriteScreenTimeouts(ScreenTimeouts{1200, 0, 0, 0}));
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        // A core limit of 0 keeps the signals whose default action dumps core (SIGQUIT, SIGABRT,
        // SIGSEGV, SIGBUS) from leaving a core file.
        setrlimit(RLIMIT_CORE, &noCore);
        ScreenSaverInhibit inhibit(ScreenTimeouts{600, 0, 0, 0});
        // _exit skips the inhibit's destructor, so code 1 means the time-outs were not 0 and code
        // 2 means raise returned; on neither path can the normal release write 600 back.
        if (ScreenSaverTimeout() != 0)
            _exit(1);
        raise(GetParam().signal);
        _exit(2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The child must be ended by the signal itself; on failure, WEXITSTATUS shows whether it left
    // with code 1 or 2 instead.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);
    EXPECT_EQ(ScreenSaverTimeout(), 600);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, ScreenSaverInhibitEndedBySignal,
    ::testing::Values(EndingCase{"Hangup", SIGHUP}, EndingCase{"Interrupt", SIGINT}, EndingCase{"Quit", SIGQUIT},
                      EndingCase{"Terminate", SIGTERM}, EndingCase{"BrokenPipe", SIGPIPE},
                      EndingCase{"Abort", SIGABRT}
#if !defined(__SANITIZE_ADDRESS__)
                      // AddressSanitizer takes the fault signals for its own reports.
                      ,
                      EndingCase{"SegmentationFault", SIGSEGV}, EndingCase{"BusError", SIGBUS}
#endif
                      ),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });
