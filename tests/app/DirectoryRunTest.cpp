// End-to-end: directory runs with --dir, --pattern and --recursive.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/app/CliTest.h"

namespace clitest {
namespace {

// d/ holds a.txt, B.TXT, c.csv, a folder named like a data file (folder.txt/
// with y.txt) and sub/ with d.txt and "e,f.txt". Each file's one line names it.
class DirectoryRun : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        std::filesystem::create_directories(Path("d/folder.txt"));
        std::filesystem::create_directories(Path("d/sub"));
        for (const char* name : {"a.txt", "B.TXT", "c.csv", "folder.txt/y.txt", "sub/d.txt", "sub/e,f.txt"})
            WriteText(std::string("d/") + name, std::string("東京 ") + name + "\r\n");
    }

    CliResult RunOver(std::vector<std::string> options)
    {
        options.insert(options.end(), {"-e", "東京", "-o", "out.txt", "--dir", "d"});
        return Run(options);
    }
};

struct WalkCase {
    const char* name;
    std::vector<std::string> options;
    std::vector<std::string_view> lines;
};

class DirectoryWalks : public DirectoryRun, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(DirectoryWalks, SearchTheMatchingFilesInSortedDepthFirstOrder)
{
    CliResult result = RunOver(GetParam().options);
    EXPECT_EQ(result.status, 0) << result.err;
    std::string expected;
    for (std::string_view line : GetParam().lines)
        expected += Sjis(std::string("東京 ") + std::string(line)) + "\r\n";
    EXPECT_EQ(Read("out.txt"), expected) << GetParam().name;
    const int files = static_cast<int>(GetParam().lines.size());
    EXPECT_EQ(WithoutTimes(result.out), SummaryText(files, files, "out.txt", 0)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, DirectoryWalks,
    ::testing::Values(
        WalkCase{"DefaultPatternThisFolderOnlyCaseInsensitiveNoFolders", {},
                 {"a.txt", "B.TXT"}},
        WalkCase{"RecursiveOwnFilesFirstThenSubfoldersInNameOrder", {"--recursive"},
                 {"a.txt", "B.TXT", "folder.txt/y.txt", "sub/d.txt", "sub/e,f.txt"}},
        WalkCase{"PatternWithACommaIsOnePattern", {"-r", "--pattern", "*,*"}, {"sub/e,f.txt"}},
        WalkCase{"OtherPattern", {"--pattern", "*.CSV"}, {"c.csv"}}),
    CaseName());

TEST_F(DirectoryRun, TagLinesNameEachFileByItsFullPath)
{
    CliResult result = RunOver({"--output", "tag", "--pattern", "a.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string full = std::filesystem::canonical(Path("d/a.txt")).string();
    EXPECT_EQ(Read("out.txt"), Sjis(full + "(1):東京 a.txt\r\n"));
}

TEST_F(DirectoryRun, AnUnreadableFileIsReportedAndTheRunGoesOnWithStatusThree)
{
    std::filesystem::create_symlink(Path("nowhere.txt"), Path("d/b.txt"));
    CliResult result = RunOver({});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(Read("out.txt"), CrLfLines({"東京 a.txt", "東京 B.TXT"}));
    const std::string linked = std::filesystem::absolute(Path("d")).lexically_normal().string() + "/b.txt";
    EXPECT_NE(result.err.find("Error opening the file " + linked + "."), std::string::npos) << result.err;
    EXPECT_EQ(WithoutTimes(result.out), SummaryText(3, 2, "out.txt", 0));
}

// A pipe in the tree is not read: it would block the run until a writer came.
TEST_F(DirectoryRun, APipeInTheTreeIsReportedAndDoesNotHoldUpTheRun)
{
    ASSERT_EQ(mkfifo(Path("d/p.txt").c_str(), 0600), 0);
    CliResult result = RunOver({});
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_EQ(Read("out.txt"), CrLfLines({"東京 a.txt", "東京 B.TXT"}));
    const std::string pipe = std::filesystem::absolute(Path("d")).lexically_normal().string() + "/p.txt";
    EXPECT_NE(result.err.find("Error opening the file " + pipe + "."), std::string::npos) << result.err;
}

// Left out by design, it is no unreadable source: the run ends as any other.
TEST_F(DirectoryRun, TheResultFileInsideTheSearchedTreeIsNotReadBack)
{
    CliResult result = Run({"-e", "東京", "-o", "d/out.txt", "--dir", "d"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("d/out.txt"), CrLfLines({"東京 a.txt", "東京 B.TXT"}));
    EXPECT_TRUE(std::regex_search(result.err, std::regex("Error opening the file [^\n]*d/out\\.txt\\.\n")))
        << result.err;
}

TEST_F(DirectoryRun, APatternThatMatchesNothingGivesAnEmptyResultAndStatusOne)
{
    CliResult result = RunOver({"--pattern", "*.none"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(Read("out.txt"), "");
    EXPECT_TRUE(std::filesystem::exists(Path("out.txt")));
    EXPECT_EQ(WithoutTimes(result.out), SummaryText(0, 0, "out.txt", 0));
}

// A file whose name has a character without a code page 932 form (an emoji)
// cannot be held as a path: it is told as such, once, not as a missing file,
// and the run goes on with status 3. So is a folder of such a name, whose
// files the run cannot reach.
TEST_F(DirectoryRun, ANameWithoutACodePage932FormIsToldAsSuchAndLeftOut)
{
    std::filesystem::create_directories(Path("d/sub/\U0001F600"));
    WriteText("d/\U0001F600.txt", "東京 emoji\r\n");
    WriteText("d/sub/\U0001F600/g.txt", "東京 g.txt\r\n");
    CliResult result = RunOver({"--recursive"});
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_EQ(Read("out.txt"),
              CrLfLines({"東京 a.txt", "東京 B.TXT", "東京 folder.txt/y.txt", "東京 sub/d.txt", "東京 sub/e,f.txt"}));
    const std::string d = std::filesystem::absolute(Path("d")).lexically_normal().string();
    EXPECT_EQ(result.err, "lodestrel-cli: <" + d + "/?.txt> cannot be used: it holds characters that Shift_JIS cannot "
                          "represent.\n"
                          "lodestrel-cli: <" + d + "/sub/?> cannot be used: it holds characters that Shift_JIS "
                          "cannot represent.\n");
    EXPECT_EQ(WithoutTimes(result.out), SummaryText(5, 5, "out.txt", 0));
}

// Many files with hits, messages and unreadable ones: every number of jobs
// writes the same result and tells the same messages and summary.
TEST_F(DirectoryRun, EveryNumberOfJobsGivesTheResultOfTheDefault)
{
    std::filesystem::create_directories(Path("d/many"));
    for (int file = 0; file < 40; ++file) {
        std::string text;
        for (int line = 0; line <= file % 7; ++line)
            text += (line % 2 == 0 ? "東京 " : "大阪 ") + std::to_string(file) + "," + std::to_string(line) + "\r\n";
        WriteText("d/many/f" + std::to_string(100 + file) + ".txt", text);
    }
    ASSERT_EQ(::mkfifo(Path("d/many/pipe.txt").c_str(), 0600), 0);
    const CliResult byDefault = RunOver({"-r", "--output", "tag"});
    EXPECT_EQ(byDefault.status, 3) << byDefault.err;
    const std::string expected = Read("out.txt");
    EXPECT_NE(byDefault.err.find("pipe.txt"), std::string::npos) << byDefault.err;
    for (const char* jobs : {"1", "2", "5"}) {
        const CliResult result = RunOver({"-r", "--output", "tag", "--jobs", jobs});
        EXPECT_EQ(result.status, byDefault.status) << jobs;
        EXPECT_EQ(Read("out.txt"), expected) << jobs;
        EXPECT_EQ(result.err, byDefault.err) << jobs;
        EXPECT_EQ(WithoutTimes(result.out), WithoutTimes(byDefault.out)) << jobs;
    }
}

// A line end in a file name would split a tag-jump line in two.
TEST_F(DirectoryRun, ALineEndInAFileNameIsWrittenEscapedInTagJumpLines)
{
    WriteText("d/two\nlines.txt", "東京 two lines\r\n");
    CliResult result = RunOver({"--output", "tag", "--pattern", "two*"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string d = std::filesystem::canonical(Path("d")).string();
    EXPECT_EQ(Read("out.txt"), Sjis(d + "/two\\nlines.txt(1):東京 two lines\r\n"));
}

}  // namespace
}  // namespace clitest
