// The installed program started from its desktop entry with a file, as a
// desktop starts it ("Open With", or a file dropped on the launcher): GIO
// runs the entry's Exec line on a private X server, the window opens with the
// file as its source, and closing it stores that file. A picture of the
// window is left in the build folder (desktop-launch.png) for people to look at.
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "TempTree.h"
#include "XvfbServer.h"
#include "settings/store/RegStore.h"
#include "tests/install/Installed.h"
#include "tests/install/XSession.h"

namespace {

using namespace installed;
using namespace std::chrono_literals;

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// Whether the process runs; one that has ended but was not yet reaped (its
// parent, GIO, is gone) counts as ended.
bool Alive(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t end = text.rfind(") ");
    return pid > 0 && end != std::string::npos && end + 2 < text.size() && text[end + 2] != 'Z';
}

TEST(DesktopLaunch, TheEntryOpensTheInstalledProgramOnTheFileAndClosingStoresIt)
{
    XvfbServer server("1024x768x24");
    ASSERT_TRUE(server.Running());
    TempTree tree;
    const std::string source = tree.Write("data.csv", "a,b,c\r\n1,2,3\r\n4,5,6\r\n7,8,9\r\n");
    const std::string storeFile = tree.Path("config/Orvik/Lodestrel/registry.db");
    {
        // The last job searched a folder, and file names are kept.
        JobSettings stored;
        stored.DirMode = 1;
        stored.FileSaveRest = 1;
        SearchList none;
        CRegStore(storeFile).Save(stored, none);
    }
    const fs::path entry = OtherPrefix() / "share/applications" / (AppId() + ".desktop");
    const std::string path = (OtherPrefix() / "bin").string() + ":" + std::getenv("PATH");
    // The program keeps GIO's standard output and error; they go to a log, not
    // to pipes that would stay open as long as the window.
    const std::string log = tree.Path("launch.log");
    const clitest::CliResult launched
        = RunCommand({"sh", "-c", "exec gio launch \"$0\" \"$1\" > \"$2\" 2>&1", entry.string(), source, log},
                     {"PATH=" + path, "XDG_CONFIG_HOME=" + tree.Path("config"), "QT_QPA_PLATFORM=xcb"});
    ASSERT_EQ(launched.status, 0) << TempTree::Read(log);

    XSession display;
    ASSERT_TRUE(display.Open());
    std::optional<XSession::WindowId> window;
    ASSERT_TRUE(WaitFor([&] { return (window = display.MappedWindowTitled("ロデストレル")).has_value(); }, 30s))
        << TempTree::Read(log);
    const long pid = display.Pid(*window);
    std::this_thread::sleep_for(1s);  // lets the window finish painting
    display.Screen().save(QStringLiteral(LODESTREL_SCREENSHOT_DIR "/desktop-launch.png"));

    display.Close(*window);
    const bool ended = WaitFor([&] { return !Alive(pid); }, 30s);
    if (!ended)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    ASSERT_TRUE(ended);
    JobSettings saved;
    SearchList conditions;
    CRegStore(storeFile).Load(saved, conditions);
    EXPECT_EQ(saved.SourceFile, source);
    EXPECT_EQ(saved.DirMode, 0);
}

}  // namespace
