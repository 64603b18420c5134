// The main window's run with "抽出中はｽｸﾘｰﾝｾｰﾊﾞｰOFF" on asks the desktop's
// service on the session bus (a private bus, with a stand-in service) to keep
// the screen saver off, and ends the request when the run is over.

#include "IdleServices.h"
#include "PrivateSessionBus.h"
#include "tests/ui/main/MainWindowFixture.h"

namespace {

// Notes how many requests the desktop holds when the summary is shown.
class SummaryWatcher : public testing_support::ScriptedPrompter {
public:
    explicit SummaryWatcher(const IdleServices& services) : m_services(services) {}
    platform::MessageAnswer Ask(const std::string& text, platform::MessageIcon icon,
                                platform::MessageButtons buttons) override
    {
        if (icon == platform::MessageIcon::Information)
            heldAtSummary = m_services.Held();
        return ScriptedPrompter::Ask(text, icon, buttons);
    }
    int heldAtSummary = -1;

private:
    const IdleServices& m_services;
};

class ScreenSaverRun : public MainWindowFixture {
protected:
    PrivateSessionBus bus;
};

TEST_F(ScreenSaverRun, AsksTheDesktopDuringTheRunAndReleasesItAfter)
{
    ASSERT_TRUE(bus.Running());
    IdleServices services({"screensaver"});
    ASSERT_TRUE(services.Running()) << services.ReadyLine();
    SummaryWatcher watcher(services);
    platform::ScopedPrompter scoped(watcher);
    Job().SourceFile = WriteFile("source.csv", "abc\r\nxyz\r\n");
    Job().ResultFile = PathOf("result.txt");
    Job().ScrOFF = 1;
    AddCondition("abc");
    Window().Create();
    Click(1);

    EXPECT_EQ(ReadFile(Job().ResultFile), "abc\r\n");
    EXPECT_EQ(watcher.heldAtSummary, 1);
    const std::vector<std::string> events = services.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].starts_with("screensaver Inhibit application=ロデストレル reason=抽出中")) << events[0];
    EXPECT_TRUE(events[1].starts_with("screensaver UnInhibit")) << events[1];
    EXPECT_EQ(services.Held(), 0);
}

}  // namespace
