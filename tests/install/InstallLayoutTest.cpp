// What `cmake --install` puts where: the programs, the desktop entry, the
// AppStream file, the icons, the help page and the Readme text, the man
// pages, the copyright file, the command line's Japanese messages (the Debian
// changelog is the package's alone); each checked by the tool the desktop or
// Debian checks it with, and the programs run from a tree installed under
// another prefix.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "tests/install/Installed.h"

namespace {

using namespace installed;

// Reads the whole file in binary mode, so the bytes compare exactly with the copies in the source
// tree; a file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each entry that is not a directory is stored relative to root, so root/bin/lodestrel becomes
// "bin/lodestrel". The set is sorted, so trees compare equal whatever order the walk visits them
// in.
std::set<std::string> FilesBelow(const fs::path& root)
{
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory())
            files.insert(entry.path().lexically_relative(root).string());
    return files;
}

// Each size gets its own NxN hicolor folder, so adding a size here adds one expected file.
const int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// Paths relative to a prefix: the 11 fixed entries plus one PNG for each of the 6 icon sizes, 17
// files in all.
std::set<std::string> ExpectedFiles()
{
    std::set<std::string> files{
        "bin/lodestrel",
        "bin/lodestrel-cli",
        "share/applications/" + AppId() + ".desktop",
        "share/metainfo/" + AppId() + ".metainfo.xml",
        "share/icons/hicolor/scalable/apps/lodestrel.svg",
        "share/lodestrel/Lodestrel.html",
        "share/lodestrel/Readme.txt",
        "share/man/man1/lodestrel.1.gz",
        "share/man/man1/lodestrel-cli.1.gz",
        "share/doc/lodestrel/copyright",
        "share/locale/ja/LC_MESSAGES/lodestrel-cli.mo",
    };
    // For size 48 this adds "share/icons/hicolor/48x48/apps/lodestrel.png".
    for (int size : kIconSizes)
        files.insert("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/lodestrel.png");
    return files;
}

// The keys of the [Desktop Entry] group.
std::map<std::string, std::string> DesktopEntry(const fs::path& file)
{
    std::map<std::string, std::string> keys;
    std::istringstream in(ReadFile(file));
    std::string line;
    bool inEntry = false;
    // A line starting with "[" opens a group, and only the exact "[Desktop Entry]" turns
    // collecting on, so keys of any later group are skipped. Lines without "=" are ignored. The
    // key is the text before the first "=", so "Exec=lodestrel %f" maps Exec to "lodestrel %f". A
    // repeated key keeps its last value.
    while (std::getline(in, line)) {
        if (line.starts_with("["))
            inEntry = line == "[Desktop Entry]";
        else if (const std::size_t equals = line.find('='); inEntry && equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

TEST(InstallLayout, EveryFileLandsBelowTheConfiguredPrefixInsideDestdirAndNothingElse)
{
    // The walk below would throw on a missing folder, so this stops first with a message that
    // names the path.
    ASSERT_TRUE(fs::is_directory(DestdirPrefix())) << DestdirPrefix();
    // The whole destdir is compared, not just the prefix, so a file installed outside the prefix
    // fails as well as a missing or extra one.
    EXPECT_EQ(FilesBelow(fs::path(LODESTREL_INSTALL_ROOT) / "destdir"),
              [] {
                  std::set<std::string> below;
                  for (const std::string& file : ExpectedFiles())
                      below.insert((fs::path(LODESTREL_INSTALL_PREFIX).relative_path() / file).string());
                  return below;
              }());
}

TEST(InstallLayout, AnotherPrefixHoldsTheSameFiles)
{
    // Equal sets show that no installed path depends on the configured prefix.
    EXPECT_EQ(FilesBelow(OtherPrefix()), ExpectedFiles());
}

TEST(InstallLayout, TheProgramsAreExecutableAndTheDataFilesAreTheProjectsOwn)
{
    for (const char* program : {"bin/lodestrel", "bin/lodestrel-cli"})
        EXPECT_NE(fs::status(DestdirPrefix() / program).permissions() & fs::perms::others_exec, fs::perms::none)
            << program;
    for (const char* name : {"Lodestrel.html", "Readme.txt"})
        EXPECT_EQ(ReadFile(DestdirPrefix() / "share/lodestrel" / name),
                  ReadFile(fs::path(LODESTREL_SOURCE_DIR) / "docs" / name))
            << name;
}

TEST(InstallLayout, TheInstalledProgramsRunFromAnotherPrefix)
{
    const clitest::CliResult version = RunCommand({(OtherPrefix() / "bin/lodestrel-cli").string(), "--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    // From the version block, which stripping the program must keep.
    EXPECT_TRUE(version.out.starts_with("lodestrel-cli " LODESTREL_VERSION "\n")) << version.out;
    // --help and --version answer without a display.
    const std::vector<std::string> noDisplay{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};
    const clitest::CliResult help = RunCommand({(OtherPrefix() / "bin/lodestrel").string(), "--help"}, noDisplay);
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_TRUE(help.out.starts_with("Usage: lodestrel [FILE]\n")) << help.out;
    const clitest::CliResult window = RunCommand({(OtherPrefix() / "bin/lodestrel").string(), "--version"}, noDisplay);
    EXPECT_EQ(window.status, 0) << window.err;
    EXPECT_TRUE(window.out.starts_with("lodestrel " LODESTREL_VERSION "\n")) << window.out;
}

// The catalogue is found beside the program, wherever the tree was put.
TEST(InstallLayout, TheCommandLineFromAnotherPrefixSpeaksJapaneseInAJapaneseLocale)
{
    const std::string cli = (OtherPrefix() / "bin/lodestrel-cli").string();
    // LANG alone chooses the language. The English run with LANG=C shows that the Japanese text
    // comes from the installed catalogue and not from the program's defaults.
    const clitest::CliResult japanese = RunCommand({cli, "--bogus"}, {"LANG=ja_JP.UTF-8"});
    EXPECT_EQ(japanese.err, "lodestrel-cli: 不明なオプション「--bogus」\n詳しくは 'lodestrel-cli --help' を実行して下さい。\n");
    const clitest::CliResult english = RunCommand({cli, "--bogus"}, {"LANG=C"});
    EXPECT_EQ(english.err, "lodestrel-cli: unknown option '--bogus'\nTry 'lodestrel-cli --help' for more information.\n");
}

TEST(InstallLayout, TheWindowProgramRefusesASecondFileBeforeItsWindowOpens)
{
    // The offscreen platform lets the program start without a display, so the refusal is checked
    // on its own.
    const clitest::CliResult refused = RunCommand(
        {(OtherPrefix() / "bin/lodestrel").string(), "a.csv", "b.csv"}, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(refused.status, 2);
    // The message is searched for, not compared whole, so other lines on the error stream do not
    // fail the test.
    EXPECT_NE(refused.err.find("lodestrel: one FILE at most, but 2 were given\n"), std::string::npos) << refused.err;
}

TEST(DesktopEntry, PassesDesktopFileValidate)
{
    const fs::path entry = DestdirPrefix() / "share/applications" / (AppId() + ".desktop");
    // The validator is found on PATH through env. Status and output are both checked, so a warning
    // fails the test as well as an error.
    const clitest::CliResult result = RunCommand({"desktop-file-validate", entry.string()});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out + result.err, "");
}

TEST(DesktopEntry, OpensACsvOrTextFileWithTheInstalledProgramAndShowsItsIcon)
{
    // A missing key read with operator[] is inserted as "", so every check on it below fails
    // instead of throwing.
    std::map<std::string, std::string> entry
        = DesktopEntry(DestdirPrefix() / "share/applications" / (AppId() + ".desktop"));
    EXPECT_EQ(entry["Type"], "Application");
    // %f: one local file, which the program takes as its source file.
    EXPECT_EQ(entry["Exec"], "lodestrel %f");
    EXPECT_EQ(entry["TryExec"], "lodestrel");
    // TryExec names the program without a folder, so it is looked up in the installed bin.
    EXPECT_TRUE(fs::is_regular_file(DestdirPrefix() / "bin" / entry["TryExec"]));
    // The trailing ";" of each type requires the list's separator after it, so a type that only
    // begins with one of these does not match.
    for (const char* type : {"text/csv;", "text/plain;", "text/tab-separated-values;"})
        EXPECT_NE(entry["MimeType"].find(type), std::string::npos) << type;
    EXPECT_TRUE(entry["Categories"].starts_with("Utility;"));
    // Icon is a bare name; the test adds ".png" and looks for it in the 48x48 folder.
    EXPECT_TRUE(fs::is_regular_file(DestdirPrefix() / "share/icons/hicolor/48x48/apps" / (entry["Icon"] + ".png")));
    for (const char* key : {"Name", "Name[ja]", "Comment", "Comment[ja]"})
        EXPECT_FALSE(entry[key].empty()) << key;
    EXPECT_EQ(entry["Name[ja]"], "ロデストレル");
}

TEST(AppStream, TheMetainfoValidatesAndLaunchesTheDesktopEntry)
{
    const fs::path metainfo = DestdirPrefix() / "share/metainfo" / (AppId() + ".metainfo.xml");
    // --no-net keeps the validator offline. Its output is printed only when the status is not
    // zero.
    const clitest::CliResult result = RunCommand({"appstreamcli", "validate", "--no-net", metainfo.string()});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    const std::string text = ReadFile(metainfo);
    // These are plain text searches, not XML parsing, so the spacing of these elements must be
    // exactly as written.
    EXPECT_NE(text.find("<id>" + AppId() + "</id>"), std::string::npos);
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">" + AppId() + ".desktop</launchable>"), std::string::npos);
}

TEST(ManPages, RenderWithoutAWarningAndNameTheirProgram)
{
    for (const char* program : {"lodestrel", "lodestrel-cli"}) {
        const fs::path page = DestdirPrefix() / "share/man/man1" / (std::string(program) + ".1.gz");
        // As man shows it, with every warning groff has.
        const clitest::CliResult shown
            = RunCommand({"sh", "-c", "gzip -dc \"$0\" | groff -k -man -Tutf8 -P-cbou -ww", page.string()});
        EXPECT_EQ(shown.status, 0) << program;
        EXPECT_EQ(shown.err, "") << program;
        // Checks the NAME section as rendered, which gives "program - extract the records…".
        EXPECT_NE(shown.out.find(std::string(program) + " - extract the records"), std::string::npos) << shown.out;
    }
}

}  // namespace
