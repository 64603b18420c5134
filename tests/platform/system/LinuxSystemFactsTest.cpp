// The machine's facts from Linux's sources: os-release and desktop entry
// texts, files put in place of /etc/os-release, /proc/meminfo and the mount
// table, and a stand-in xdg-settings on PATH for the desktop's browser.
#include "platform/system/LinuxSystemFacts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "TempTree.h"

namespace {

using platform::LinuxSystemFacts;

TEST(OsRelease, ValuesAreTakenOutOfTheirShellQuoting)
{
    // Values come unquoted, in single quotes, and in double quotes with backslash escapes.
    const char* text =
        "NAME=\"Debian GNU/Linux\"\n"
        "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
        "ID=debian\n"
        "VARIANT='Work \"station\"'\n"
        "BUILD=\"say \\\"hi\\\" \\\\ \\$HOME\"\n";
    EXPECT_EQ(platform::OsReleaseValue(text, "PRETTY_NAME"), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(platform::OsReleaseValue(text, "ID"), "debian");
    // Inside single quotes the double quotes stay literal.
    EXPECT_EQ(platform::OsReleaseValue(text, "VARIANT"), "Work \"station\"");
    EXPECT_EQ(platform::OsReleaseValue(text, "BUILD"), "say \"hi\" \\ $HOME");
    // A key must match whole: "NAM" does not find NAME.
    EXPECT_EQ(platform::OsReleaseValue(text, "NAM"), std::nullopt);
    EXPECT_EQ(platform::OsReleaseValue(text, "VERSION_ID"), std::nullopt);
}

TEST(DesktopEntry, TheNameIsTheUnlocalisedNameOfTheMainGroup)
{
    // The cases show that a localised Name[ja] is skipped, blanks around = are trimmed and \s
    // becomes a space, only the [Desktop Entry] group counts whichever group comes first, and
    // GenericName, a key outside any group, or an empty Name give nothing.
    const struct {
        const char* text;
        std::optional<std::string> name;
    } cases[] = {
        {"[Desktop Entry]\nType=Application\nName[ja]=ファイアフォックス\nName=Firefox ESR\n", "Firefox ESR"},
        {"[Desktop Entry]\nName = Web\\sBrowser\n", "Web Browser"},
        {"[Desktop Action new-window]\nName=New Window\n[Desktop Entry]\nName=Chromium\n", "Chromium"},
        {"[Desktop Entry]\nName=Chromium\n[Desktop Action new-window]\nName=New Window\n", "Chromium"},
        {"[Desktop Entry]\nGenericName=Web Browser\n", std::nullopt},
        {"Name=Outside any group\n", std::nullopt},
        {"[Desktop Entry]\nName=\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::DesktopEntryName(c.text), c.name) << c.text;
}

// The source files lie in the tree and exist only once a test writes them; Facts() builds a new
// LinuxSystemFacts on each call, so every rewrite is seen.
class SystemFactsFromFiles : public testing::Test {
protected:
    LinuxSystemFacts Facts() const { return LinuxSystemFacts(sources); }

    TempTree tree;
    // Two os-release candidates in order of precedence, then the meminfo file, then the mount
    // table.
    LinuxSystemFacts::Sources sources{{tree.Path("etc-os-release"), tree.Path("usr-os-release")},
                                      tree.Path("meminfo"), tree.Path("mounts")};
};

TEST_F(SystemFactsFromFiles, TheOsNameIsPrettyNameOfTheFirstOsReleaseFileThere)
{
    EXPECT_EQ(Facts().OsName(), std::nullopt);
    tree.Write("usr-os-release", "PRETTY_NAME=\"Vendor OS 1\"\n");
    EXPECT_EQ(Facts().OsName(), "Vendor OS 1");
    tree.Write("etc-os-release", "PRETTY_NAME=\"Admin OS 2\"\n");
    // Once the first candidate exists it wins over the second.
    EXPECT_EQ(Facts().OsName(), "Admin OS 2");
    // A file without the name stands for "Linux".
    tree.Write("etc-os-release", "ID=custom\n");
    EXPECT_EQ(Facts().OsName(), "Linux");
}

TEST_F(SystemFactsFromFiles, MemoryIsTotalAndAvailableInBytesBeyondFourGigabytes)
{
    EXPECT_EQ(Facts().Memory(), std::nullopt);
    tree.Write("meminfo", "MemTotal:       32000000 kB\nMemFree:         1000000 kB\nMemAvailable:   20000000 kB\n");
    const auto memory = Facts().Memory();
    ASSERT_TRUE(memory);
    // 32000000 kB times 1024 is 32768000000 bytes, more than a 32-bit count holds.
    EXPECT_EQ(memory->total, 32000000ull * 1024);
    EXPECT_EQ(memory->available, 20000000ull * 1024);
    // An old kernel without MemAvailable: its free memory.
    tree.Write("meminfo", "MemTotal: 2000 kB\nMemFree: 500 kB\n");
    EXPECT_EQ(Facts().Memory()->available, 500ull * 1024);
    tree.Write("meminfo", "MemFree: 500 kB\n");
    // Without MemTotal there is no memory fact at all.
    EXPECT_EQ(Facts().Memory(), std::nullopt);
}

TEST_F(SystemFactsFromFiles, TheDiskIsTheDeepestMountThatHoldsTheCurrentDirectory)
{
    const std::string current = std::filesystem::current_path().string();
    // The current directory's parent, mounted "over" the root; a deeper mount elsewhere; an escaped blank.
    const std::string parent = std::filesystem::current_path().parent_path().string();
    // Both "/" and the parent hold the current directory and the deeper parent wins; parent
    // followed by "X" starts with the same text but is another folder, so matching goes by whole
    // path parts; \040 stands for a blank.
    tree.Write("mounts", "/dev/root / ext4 rw 0 0\n"
                         "tmpfs " + parent + " tmpfs rw 0 0\n"
                         "tmpfs " + parent + "X tmpfs rw 0 0\n"
                         "tmpfs /no/such\\040place tmpfs rw 0 0\n");
    const auto disk = Facts().DiskFree();
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->mountPoint, parent == "/" ? "/" : parent) << current;
    EXPECT_GT(disk->freeBytes, 0u);
    // Without a mount table the current directory names its file system.
    std::filesystem::remove(tree.Path("mounts"));
    // With no mount table the result names the current directory itself.
    EXPECT_EQ(Facts().DiskFree()->mountPoint, current);
}

TEST(SystemFacts, TheMachinesOwnNamesAndKernelAreThere)
{
    // Built without sources, it reads the running machine.
    LinuxSystemFacts facts;
    EXPECT_FALSE(facts.ComputerName().value_or("").empty());
    EXPECT_FALSE(facts.UserName().value_or("").empty());
    const std::string kernel = facts.Kernel().value_or("");
    EXPECT_TRUE(kernel.starts_with("Linux ")) << kernel;
}

// A stand-in xdg-settings first on PATH, and a data folder of our own for desktop entries.
class DesktopBrowser : public testing::Test {
protected:
    DesktopBrowser()
    {
        SaveAndSet("PATH", tree.MakeFolder("bin") + ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : ""));
        SaveAndSet("XDG_DATA_HOME", tree.MakeFolder("data"));
        SaveAndSet("XDG_DATA_DIRS", tree.MakeFolder("system-data"));
    }
    ~DesktopBrowser() override
    {
        // Each saved variable is set back, or unset when it had no value before.
        for (const auto& [name, value] : m_saved)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    void Answer(const std::string& script)
    {
        const std::string path = tree.Write("bin/xdg-settings", "#!/bin/sh\n" + script + "\n");
        ::chmod(path.c_str(), 0755);
    }

    TempTree tree;

private:
    void SaveAndSet(const std::string& name, const std::string& value)
    {
        const char* old = std::getenv(name.c_str());
        // nullopt records that the variable was unset, so the destructor can tell unset from set.
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(DesktopBrowser, TheBrowserIsTheNameInItsDesktopEntryThePersonalOneFirst)
{
    Answer("[ \"$*\" = 'get default-web-browser' ] && echo firefox-esr.desktop");
    tree.Write("system-data/applications/firefox-esr.desktop", "[Desktop Entry]\nName=Firefox ESR\n");
    EXPECT_EQ(LinuxSystemFacts().WebBrowser(), "Firefox ESR");
    // The entry under XDG_DATA_HOME now wins over the system one.
    tree.Write("data/applications/firefox-esr.desktop", "[Desktop Entry]\nName=My Firefox\n");
    EXPECT_EQ(LinuxSystemFacts().WebBrowser(), "My Firefox");
}

TEST_F(DesktopBrowser, AnEntryThatCannotBeFoundShowsTheDesktopsOwnName)
{
    Answer("echo chromium.desktop");
    EXPECT_EQ(LinuxSystemFacts().WebBrowser(), "chromium.desktop");
}

TEST_F(DesktopBrowser, NoAnswerAFailureOrAPathGiveNothing)
{
    // Empty output with status zero, a name with a failing status, an answer holding path parts,
    // and blanks alone each give nothing.
    for (const char* script : {"exit 0", "echo firefox.desktop; exit 1", "echo ../../etc/passwd", "echo '   '"}) {
        Answer(script);
        EXPECT_EQ(LinuxSystemFacts().WebBrowser(), std::nullopt) << script;
    }
}

}  // namespace
