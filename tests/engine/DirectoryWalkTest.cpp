// The list of files of a directory run.

#include "engine/DirectoryWalk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "RecordingPrompter.h"
#include "Sjis.h"
#include "TempTree.h"
#include "engine/Messages.h"

namespace fs = std::filesystem;

namespace {

// Each Collect starts from an empty DirectoryWalk, so counts do not carry over from an earlier
// call in the same test. CollectFiles must return the number of files it listed.
class Walk : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tree.Valid()); }
    std::vector<std::string> Collect(std::string_view pattern, Recursion recursion)
    {
        walk = DirectoryWalk{};
        const int count = CollectFiles(tree.Path("top"), pattern, recursion, walk, prompter);
        EXPECT_EQ(count, static_cast<int>(walk.files.size()));
        return walk.files;
    }
    std::string File(const std::string& name) { return tree.Write("top/" + name, "x\n"); }

    TempTree tree;
    DirectoryWalk walk;
    RecordingPrompter prompter;
};

// a.TXT matches "*.txt", so the pattern ignores case. directoryCount counts every subfolder
// entered (X, X/in and y) but not the top folder.
TEST_F(Walk, ListsOwnFilesFirstThenEachSubdirectoryInNameOrder)
{
    const std::string b = File("b.txt");
    const std::string a = File("a.TXT");
    const std::string y = File("y/1.txt");
    const std::string x = File("X/1.txt");
    const std::string xx = File("X/in/2.txt");
    EXPECT_EQ(Collect("*.txt", Recursion::IntoSubdirectories), (std::vector<std::string>{a, b, x, xx, y}));
    EXPECT_EQ(walk.directoryCount, 3);
}

TEST_F(Walk, WithoutRecursionSubdirectoriesAreNeitherListedNorCounted)
{
    const std::string a = File("a.txt");
    File("sub/b.txt");
    // With ThisDirectoryOnly, sub is neither entered nor counted.
    EXPECT_EQ(Collect("*", Recursion::ThisDirectoryOnly), std::vector<std::string>{a});
    EXPECT_EQ(walk.directoryCount, 0);
}

TEST_F(Walk, FoldersNamedLikeDataFilesAreNeverListed)
{
    // A folder named like a data file is not listed, yet the walk goes into it and lists its
    // files.
    tree.MakeFolder("top/data.csv");
    const std::string inside = File("data.csv/inner.csv");
    EXPECT_EQ(Collect("*.csv", Recursion::IntoSubdirectories), std::vector<std::string>{inside});
}

// A name with a character that has no code page 932 form (here an emoji)
// names no path the program can hold: such a file, and such a folder with
// everything in it, is told as a name that cannot be used, counted, and left
// out, never listed to fail later as a missing file.
TEST_F(Walk, NamesWithoutACodePage932FormAreToldCountedAndLeftOut)
{
    const std::string a = File("a.txt");
    File("\U0001F600.txt");
    File("sub/\U0001F600/b.txt");
    const std::string c = File("sub/c.txt");
    // The folder without a code page 932 form is told even though its name does not match "*.txt".
    // It is counted once, and nothing under it is read. The messages come in walk order, with "?"
    // in place of the name.
    EXPECT_EQ(Collect("*.txt", Recursion::IntoSubdirectories), (std::vector<std::string>{a, c}));
    EXPECT_EQ(walk.unrepresentable, 2);
    const std::string top = tree.Path("top");
    EXPECT_EQ(prompter.Texts(),
              (std::vector<std::string>{
                  Sjis("<" + top + "/?.txt>には、シフトJISで表せない文字が含まれているため使用できません。"),
                  Sjis("<" + top + "/sub/?>には、シフトJISで表せない文字が含まれているため使用できません。")}));
    ASSERT_EQ(prompter.prompts.size(), 2u);
    EXPECT_EQ(prompter.prompts[0].icon, platform::MessageIcon::Stop);
    // A file that does not match the pattern is not told.
    prompter.prompts.clear();
    Collect("*.csv", Recursion::ThisDirectoryOnly);
    EXPECT_TRUE(prompter.prompts.empty());
}

TEST_F(Walk, ACommaIsAnOrdinaryCharacterOfThePattern)
{
    File("a.txt");
    File("b.txt");
    const std::string both = File("a,b.txt");
    // "a.txt,b.txt" is one pattern, not a list, so it matches neither file.
    EXPECT_EQ(Collect("a,b.txt", Recursion::ThisDirectoryOnly), std::vector<std::string>{both});
    EXPECT_EQ(Collect("a.txt,b.txt", Recursion::ThisDirectoryOnly), std::vector<std::string>{});
}

TEST_F(Walk, LinksToFilesAreListedAndLinksToFoldersNotFollowed)
{
    const std::string a = File("a.txt");
    fs::create_symlink(a, tree.Path("top/b.txt"));
    fs::create_directory_symlink(tree.Path("top"), tree.Path("top/cycle"));
    // The link to a file is listed under its own path. The folder link back to top is neither
    // followed nor counted.
    EXPECT_EQ(Collect("*", Recursion::IntoSubdirectories), (std::vector<std::string>{a, tree.Path("top/b.txt")}));
    EXPECT_EQ(walk.directoryCount, 0);
}

TEST_F(Walk, AMissingFolderGivesNoFilesAndNoMessage)
{
    // The top folder is never created here; a missing folder is not told as an error.
    EXPECT_EQ(Collect("*", Recursion::IntoSubdirectories), std::vector<std::string>{});
    EXPECT_TRUE(prompter.prompts.empty());
}

TEST_F(Walk, PathsAreAbsoluteWithOneSlashBetweenParts)
{
    const std::string a = File("a.txt");
    const fs::path previous = fs::current_path();
    // The working folder is changed so a relative path with "./" and a trailing slash can be
    // tested; it is restored before the check.
    fs::current_path(tree.Root());
    walk = DirectoryWalk{};
    CollectFiles("./top/", "*", Recursion::ThisDirectoryOnly, walk, prompter);
    fs::current_path(previous);
    EXPECT_EQ(walk.files, std::vector<std::string>{a});
}

TEST_F(Walk, BeyondTheLimitTheMessageComesOnceAndLaterFoldersAreLeftOut)
{
    const std::string top = File("top.txt");
    const std::string d1 = File("d1/f.txt");
    File("d1/e1/f.txt");
    const std::string d2 = File("d2/f.txt");
    File("d3/f.txt");
    File("d4/f.txt");
    walk = DirectoryWalk{};
    // Lowered to 2 so a small tree goes past the limit. The files of d1 and d2 are kept, while
    // those under e1, d3 and d4 are left out.
    walk.limit = 2;
    CollectFiles(tree.Path("top"), "*", Recursion::IntoSubdirectories, walk, prompter);
    EXPECT_EQ(walk.files, (std::vector<std::string>{top, d1, d2}));
    // d1, d2 and d3 in the top folder (the walk of the top folder stops at d3), then e1.
    EXPECT_EQ(walk.directoryCount, 4);
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].text, Sjis("検索ディレクトリ数が、2 を超えました。これ以上の検索を中止します。"));
    EXPECT_EQ(prompter.prompts[0].icon, platform::MessageIcon::Stop);
}

// 600 files and a subfolder: the top folder's listing (with "." and "..")
// asks at its entries 0, 256 and 512, the subfolder's at its first.
TEST_F(Walk, AsksToStopEveryFewHundredEntriesAndAYesEndsTheWalkAtOnce)
{
    // The top folder's listing holds 600 files, the subfolder, "." and "..", which gives 603
    // entries.
    for (int n = 0; n < 600; ++n)
        File("f" + std::to_string(n) + ".txt");
    File("sub/g.txt");
    // Each call resets the walk and counts every question. The walk stops when the count reaches
    // stopAt; a stopAt of 0 is never reached.
    const auto walkAsking = [this](int stopAt, int& asked) {
        walk = DirectoryWalk{};
        walk.stopRequested = [stopAt, &asked] { return ++asked == stopAt; };
        CollectFiles(tree.Path("top"), "*", Recursion::IntoSubdirectories, walk, prompter);
    };
    int asked = 0;
    walkAsking(0, asked);
    EXPECT_EQ(asked, 4);
    EXPECT_FALSE(walk.stopped);
    EXPECT_EQ(walk.files.size(), 601u);

    asked = 0;
    // The third question comes inside the top folder's listing: the walk stops, and none of the
    // top folder's files are kept.
    walkAsking(3, asked);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(walk.stopped);
    EXPECT_TRUE(walk.files.empty());

    asked = 0;
    // The fourth question is the subfolder's first, so all 600 top files stay listed, but g.txt is
    // left out.
    walkAsking(4, asked);
    EXPECT_TRUE(walk.stopped);
    EXPECT_EQ(walk.files.size(), 600u);
}

TEST(WalkLimit, IsThirtyTwoThousandSevenHundredSixtySevenFolders)
{
    // The default limit, and the message text built with it.
    EXPECT_EQ(DirectoryWalk{}.limit, 32767);
    EXPECT_EQ(msg::DirectoryLimit(DirectoryWalk{}.limit),
              Sjis("検索ディレクトリ数が、32767 を超えました。これ以上の検索を中止します。"));
}

struct AbsoluteCase {
    const char* path;
    const char* absolute;
};

// Makes gtest name a failing case by its path.
void PrintTo(const AbsoluteCase& c, std::ostream* out) { *out << c.path; }

class AbsolutePaths : public ::testing::TestWithParam<AbsoluteCase> {};

// "/.." gives "/", so ".." never climbs above the root. Repeated and trailing slashes are dropped,
// and the paths need not exist.
TEST_P(AbsolutePaths, ResolveDotsAndRepeatedSlashesByTextAlone)
{
    EXPECT_EQ(AbsolutePath(GetParam().path), GetParam().absolute);
}

INSTANTIATE_TEST_SUITE_P(Cases, AbsolutePaths,
                         ::testing::Values(AbsoluteCase{"/a/b", "/a/b"}, AbsoluteCase{"/a//b/", "/a/b"},
                                           AbsoluteCase{"/a/./b/../c", "/a/c"}, AbsoluteCase{"/..", "/"},
                                           AbsoluteCase{"/", "/"}));

TEST(AbsolutePath, ARelativePathStartsFromTheCurrentFolder)
{
    const std::string current = fs::current_path().string();
    // The current folder comes first. When it is the root, an empty prefix is used so the result
    // is "/x/y" and not "//x/y".
    EXPECT_EQ(AbsolutePath("x/./y"), (current == "/" ? "" : current) + "/x/y");
}

}  // namespace
