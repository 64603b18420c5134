// The screen-saver switch of a run on a real X server, with and without the
// server's MIT-SCREEN-SAVER extension: kept off during a run with the setting
// on and back after it, also after a cancel or a failed write, untouched by a
// refused run. With the extension the screen saver is suspended and the
// time-outs never change; without it they are 0 during the run and come back
// to their values of program start. A desktop service that takes the request
// keeps the X server out of it; one that does not leaves it to the X server.

#include "engine/CScreenSave.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "RunHarness.h"
#include "TempTree.h"
#include "XvfbServer.h"

namespace {

using platform::InhibitMethod;
using platform::ScreenTimeouts;
using Extension = XvfbServer::ScreenSaverExtension;

bool Same(const ScreenTimeouts& a, const ScreenTimeouts& b)
{
    return a.screenSaver == b.screenSaver && a.standby == b.standby && a.suspend == b.suspend && a.off == b.off;
}

// What the switch was doing at the first pump of a run.
struct SeenDuringRun {
    std::optional<ScreenTimeouts> timeouts;
    InhibitMethod method = InhibitMethod::Untouched;
};

// A progress display that looks at the screen saver at every pump.
class ObservingMonitor : public RecordingMonitor {
public:
    ObservingMonitor(ProgressLog& log, EventLog& events, const CScreenSave& saver, SeenDuringRun& seen)
        : RecordingMonitor(log, events), m_saver(saver), m_seen(seen)
    {
    }
    void PumpMessages() override
    {
        m_seen.timeouts = platform::ReadScreenTimeouts();
        m_seen.method = m_saver.Method();
        RecordingMonitor::PumpMessages();
    }

private:
    const CScreenSave& m_saver;
    SeenDuringRun& m_seen;
};

class ObservingHarness : public RunHarness {
public:
    std::unique_ptr<ProgressMonitor> OpenProgress(const std::string&) override
    {
        return std::make_unique<ObservingMonitor>(progress, log, *saver, seen);
    }
    std::optional<CScreenSave> saver;
    SeenDuringRun seen;
};

// A desktop that takes the request, or refuses it, and records the calls.
class RecordingDesktop : public platform::IdleInhibitor {
public:
    RecordingDesktop(bool takes, std::vector<std::string>& calls) : m_takes(takes), m_calls(calls) {}
    bool Inhibit() override
    {
        m_calls.push_back("Inhibit");
        return m_takes;
    }
    void Release() override { m_calls.push_back("Release"); }

private:
    bool m_takes;
    std::vector<std::string>& m_calls;
};

class ScreenSaver : public ::testing::TestWithParam<Extension> {
protected:
    ScreenSaver() : xvfb(GetParam()) {}

    void SetUp() override
    {
        if (!xvfb.Running())
            GTEST_SKIP() << "Xvfb could not be started";
        ASSERT_TRUE(platform::WriteScreenTimeouts(start));
        const auto read = platform::ReadScreenTimeouts();
        ASSERT_TRUE(read);
        start = *read;  // without DPMS the power stages read back as 0
        ASSERT_EQ(start.screenSaver, 600);
        run.saver.emplace();
        run.screenSaverOverride = &*run.saver;
        run.job.SourceFile = tree.Write("source.txt", "A\nB\n");
        run.job.ResultFile = tree.Path("result.txt");
        run.job.ScrOFF = 1;
        run.Add("A");
        // Later changes by others must not be what Restore brings back.
        platform::WriteScreenTimeouts(later);
    }
    // The switch made anew at program start, with a desktop asked first.
    void WithDesktop(bool takes)
    {
        platform::WriteScreenTimeouts(start);
        run.saver.emplace(std::make_unique<RecordingDesktop>(takes, desktopCalls));
        platform::WriteScreenTimeouts(later);
    }
    ScreenTimeouts Now() const { return platform::ReadScreenTimeouts().value_or(ScreenTimeouts{-1, -1, -1, -1}); }

    // During the run: suspended with the time-outs untouched, or time-outs of 0.
    void ExpectOffDuringTheRun() const
    {
        ASSERT_TRUE(run.seen.timeouts);
        if (GetParam() == Extension::Present) {
            EXPECT_EQ(run.seen.method, InhibitMethod::Suspend);
            EXPECT_TRUE(Same(*run.seen.timeouts, later));
        } else {
            EXPECT_EQ(run.seen.method, InhibitMethod::Timeouts);
            EXPECT_TRUE(Same(*run.seen.timeouts, ScreenTimeouts{}));
        }
    }
    // After it: nothing held, and the time-outs as they were before the run
    // (untouched) or as they were at program start (written back).
    void ExpectBackAfterTheRun() const
    {
        EXPECT_EQ(run.saver->Method(), InhibitMethod::Untouched);
        EXPECT_TRUE(Same(Now(), GetParam() == Extension::Present ? later : start));
    }

    XvfbServer xvfb;
    ScreenTimeouts start{600, 700, 800, 900};
    const ScreenTimeouts later{1200, 0, 0, 0};
    TempTree tree;
    std::vector<std::string> desktopCalls;  // before the run that holds the desktop
    ObservingHarness run;
};

TEST_P(ScreenSaver, IsOffDuringARunAndBackAfter)
{
    ASSERT_TRUE(run.saver->Captured());
    EXPECT_TRUE(Same(*run.saver->Captured(), start));
    run.Run();
    ExpectOffDuringTheRun();
    ExpectBackAfterTheRun();
}

TEST_P(ScreenSaver, ComesBackAfterACancelledRun)
{
    run.progress.cancelAtPump = 1;
    EXPECT_TRUE(run.Run().cancelled);
    ExpectOffDuringTheRun();
    ExpectBackAfterTheRun();
}

TEST_P(ScreenSaver, ComesBackAfterAFailedWrite)
{
    run.job.ResultFile = "/dev/full";
    EXPECT_TRUE(run.Run().writeFailed);
    ExpectBackAfterTheRun();
}

TEST_P(ScreenSaver, IsUntouchedByARefusedRunOrAResultThatCannotBeCreated)
{
    run.list.DeleteAll();
    EXPECT_EQ(run.Run().check, RunCheck::NoConditions);
    EXPECT_TRUE(Same(Now(), later));
    run.Add("A");
    run.job.ResultFile = tree.Path("missing/result.txt");
    EXPECT_EQ(run.Run().check, RunCheck::ResultNotCreated);
    EXPECT_TRUE(Same(Now(), later));
    EXPECT_EQ(run.saver->Method(), InhibitMethod::Untouched);
}

TEST_P(ScreenSaver, IsUntouchedWhenTheSettingIsOff)
{
    run.job.ScrOFF = 0;
    run.Run();
    EXPECT_EQ(run.seen.method, InhibitMethod::Untouched);
    EXPECT_TRUE(Same(*run.seen.timeouts, later));
    EXPECT_TRUE(Same(Now(), later));
}

TEST_P(ScreenSaver, ADesktopThatTakesTheRequestHoldsItInsteadOfTheXServer)
{
    WithDesktop(true);
    run.Run();
    EXPECT_EQ(desktopCalls, (std::vector<std::string>{"Inhibit", "Release"}));
    EXPECT_EQ(run.seen.method, InhibitMethod::Desktop);
    ASSERT_TRUE(run.seen.timeouts);
    EXPECT_TRUE(Same(*run.seen.timeouts, later));
    EXPECT_EQ(run.saver->Method(), InhibitMethod::Untouched);
    EXPECT_TRUE(Same(Now(), later));
}

TEST_P(ScreenSaver, ADesktopThatRefusesLeavesItToTheXServer)
{
    WithDesktop(false);
    run.Run();
    EXPECT_EQ(desktopCalls, std::vector<std::string>{"Inhibit"});
    ExpectOffDuringTheRun();
    ExpectBackAfterTheRun();
}

INSTANTIATE_TEST_SUITE_P(Servers, ScreenSaver, ::testing::Values(Extension::Present, Extension::Missing),
                         [](const ::testing::TestParamInfo<Extension>& info) {
                             return info.param == Extension::Present ? "WithTheExtension" : "WithoutTheExtension";
                         });

TEST(ScreenSaverWithoutDisplay, CapturesNothing)
{
    const char* display = std::getenv("DISPLAY");
    const std::optional<std::string> saved = display ? std::optional<std::string>(display) : std::nullopt;
    unsetenv("DISPLAY");
    CScreenSave saver;
    EXPECT_FALSE(saver.Captured());
    saver.SwitchOff();
    EXPECT_EQ(saver.Method(), InhibitMethod::Untouched);
    saver.Restore();
    if (saved)
        setenv("DISPLAY", saved->c_str(), 1);
}

}  // namespace
