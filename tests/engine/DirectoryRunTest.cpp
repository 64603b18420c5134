// End-to-end runs over a directory: the order of the files, recursion, the
// pattern, unreadable files, the result file inside the searched tree, and
// what a directory run leaves behind.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "RunHarness.h"
#include "TempTree.h"
#include "engine/Messages.h"
#include "engine/SourceSurvey.h"
#include "platform/files/OpenFile.h"
#include "platform/files/RecordReader.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary tree and harness. SetUp sets up a run over tree/data for
// "*.txt" with the single condition "hit". The result file sits outside the searched folder, and
// PickMode 1 makes each result line "path(line):record", as Hits builds them.
class DirectoryRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT in SetUp ends the test before any step uses a tree that could not be made.
        ASSERT_TRUE(tree.Valid());
        run.job.DirMode = 1;
        run.job.SearchDir = tree.Path("data");
        run.job.SearchFile = "*.txt";
        // Kept outside data so the result file is not among the searched files, unless a test
        // moves it.
        run.job.ResultFile = tree.Path("result.txt");
        run.job.PickMode = 1;
        run.Add("hit");
    }
    // A data file whose only record is a hit.
    std::string Data(const std::string& name) { return tree.Write("data/" + name, "hit\n"); }
    std::string Result() const { return TempTree::Read(run.job.ResultFile); }
    // The tag-jump lines of files that each hold one hit.
    static std::string Hits(const std::vector<std::string>& paths)
    {
        std::vector<std::string> lines;
        for (const std::string& path : paths)
            lines.push_back(path + "(1):hit");
        return CrLfLines(lines);
    }

    TempTree tree;
    RunHarness run;
};

// The expected order is each folder's own files in name order, then its subfolders in name order,
// each walked fully before the next. Here that gives a, b in data; w in folder.txt; z in Sub0;
// then x in sub1 before y in sub1/deeper. c.csv fails the pattern, and the folder folder.txt is
// walked into, not listed.
TEST_F(DirectoryRun, FilesComeInNameOrderThenEachSubdirectoryDepthFirst)
{
    const std::string b = Data("b.txt");
    const std::string a = Data("A.txt");
    Data("c.csv");
    const std::string x = Data("sub1/x.txt");
    const std::string y = Data("sub1/deeper/y.txt");
    const std::string z = Data("Sub0/z.txt");
    const std::string w = Data("folder.txt/w.txt");  // a folder named like a data file
    run.job.SubDir = 1;
    const RunOutcome outcome = run.Run();
    EXPECT_EQ(Result(), Hits({a, b, w, z, x, y}));
    // Progress entries number files from 1 and carry the total, so w, the third file, is 3 of 6.
    EXPECT_EQ(outcome.filesDone, 6);
    EXPECT_EQ(run.progress.files.size(), 6u);
    EXPECT_EQ(run.progress.files[2].path, w);
    EXPECT_EQ(run.progress.files[2].fileNumber, 3);
    EXPECT_EQ(run.progress.files[2].fileTotal, 6);
}

TEST_F(DirectoryRun, WithoutRecursionOnlyTheStartFolderIsSearched)
{
    const std::string a = Data("a.txt");
    Data("sub/x.txt");
    Data("folder.txt/w.txt");
    EXPECT_EQ(run.Run().filesDone, 1);
    EXPECT_EQ(Result(), Hits({a}));
}

// The comma is not a separator: "a,b.txt" selects only the file literally named so, not a.txt and
// b.txt.
TEST_F(DirectoryRun, APatternWithACommaMatchesOnlyNamesHoldingThatComma)
{
    Data("a.txt");
    Data("b.txt");
    const std::string both = Data("a,b.txt");
    run.job.SearchFile = "a,b.txt";
    run.Run();
    EXPECT_EQ(Result(), Hits({both}));
}

// The link to a is listed under its own path among data's files, before sub's x. The folder link
// sub/loop points back to data and is not walked into, which would otherwise repeat the tree
// without end.
TEST_F(DirectoryRun, LinkedFilesAreSearchedAndLinkedFoldersAreNotWalkedInto)
{
    const std::string a = Data("a.txt");
    const std::string x = Data("sub/x.txt");
    fs::create_symlink(a, tree.Path("data/b-link.txt"));
    fs::create_directory_symlink(tree.Path("data"), tree.Path("data/sub/loop"));
    run.job.SubDir = 1;
    run.Run();
    EXPECT_EQ(Result(), Hits({a, tree.Path("data/b-link.txt"), x}));
}

// The dangling link is listed, so it is told as missing and then as unopenable. The name with no
// code page 932 form is told first, with a Stop icon and "?" in its place. Only a and d reach the
// result, giving two hits.
TEST_F(DirectoryRun, UnreadableFilesAreReportedAndTheRunGoesOnWithTheNext)
{
    run.job.OnMemory = 0;
    const std::string a = Data("a.txt");
    fs::create_symlink(tree.Path("gone.txt"), tree.Path("data/b.txt"));  // dangling
    // A name with no code page 932 form cannot be named by the program: the
    // walk tells it as such (its other characters kept) and leaves it out.
    tree.Write("data/c\xE2\x82\xAC\xF0\x9F\x98\x80.txt", "hit\n");
    const std::string d = Data("d.txt");

    const RunOutcome outcome = run.Run();

    EXPECT_EQ(Result(), Hits({a, d}));
    EXPECT_EQ(run.HitCount, 2);
    EXPECT_EQ(outcome.filesDone, 3);
    EXPECT_EQ(outcome.unreadableSources, 2);
    const std::string b = tree.Path("data/b.txt");
    const std::vector<std::string> prompts = run.Prompts();
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[0], Sjis("<" + tree.Path("data/c??.txt") +
                               ">には、シフトJISで表せない文字が含まれているため使用できません。"));
    EXPECT_EQ(run.prompter.prompts[0].icon, platform::MessageIcon::Stop);
    EXPECT_EQ(prompts[1], msg::MissingSource(b));
    EXPECT_EQ(prompts[2], msg::SourceOpen(b));
}

// The scoped limit makes any record over 100 bytes an error. a.txt is written as a hit, a 101-byte
// line, then a second hit. Only its first hit reaches the result, yet the file still counts as
// done, and b is searched after it.
TEST_F(DirectoryRun, ARecordOverTheLimitEndsThatFileWithItsHitsSoFarAndTheRunGoesOn)
{
    const platform::ScopedRecordLimit limit(100);
    const std::string a = tree.Write("data/a.txt", "hit\n" + std::string(101, 'x') + "\nhit\n");
    const std::string b = Data("b.txt");
    const RunOutcome outcome = run.Run();
    EXPECT_EQ(Result(), Hits({a, b}));
    EXPECT_EQ(outcome.unreadableSources, 1);
    EXPECT_EQ(outcome.filesDone, 2);
    const std::string told = msg::SourceRead(a, "a line is longer than 100 bytes");
    const std::vector<std::string> prompts = run.Prompts();
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), told), 2)
        << "told by the survey and by the scan that met it";
}

TEST_F(DirectoryRun, ASurveyKeepsNoRecordsInMemoryForTheScanReadsFromDisk)
{
    Data("a.txt");
    run.job.OnMemory = 1;
    // A copy, so naming the surveyed file does not change run.job for the run that follows.
    JobSettings job = run.job;
    job.SourceFile = tree.Path("data/a.txt");
    // Surveyed as for a run with OnMemory 1, the file's single record is counted but neither its
    // lines nor any samples are kept. The run below still finds the hit, so the scan reads the
    // file itself.
    EXPECT_EQ(SurveySource(Survey::ForRun, job, run.survey, run.prompter, run.busy), SurveyResult::Done);
    EXPECT_EQ(run.survey.RecordCount, 1);
    EXPECT_TRUE(run.survey.SourceLines.empty());
    EXPECT_EQ(run.survey.SampleRecordCount(), 0);
    run.Run();
    EXPECT_EQ(Result(), Hits({tree.Path("data/a.txt")}));
}

// Each file's survey (encoding, delimiter, memory check, count) and its scan
// work from one open: a pass per condition included, whatever the file holds.
TEST_F(DirectoryRun, EachFileIsOpenedOnceForItsSurveyAndAllItsPasses)
{
    const std::string csv = tree.Write("data/a.txt", "x,hit\nother,1\nhit,2\n");
    const std::string utf8 = tree.Write("data/b.txt", "\xE3\x81\x82,hit\n");
    const std::string empty = tree.Write("data/c.txt", "");
    const std::string text = tree.Write("data/d.txt", "no\nhit\nmore hit");
    // A second condition, so a per-condition run makes a second pass over each file.
    run.Add("more");
    std::map<std::string, int> opens;
    // Records every path the program opens, so each file's count of opens can be checked.
    const platform::ScopedReadStandIn counting([&opens](std::string_view path) {
        ++opens[std::string(path)];
        return -1;
    });
    // The UTF-8 file's hit is written in code page 932, as a directory run's result is.
    for (const int grouped : {0, 1}) {
        opens.clear();
        run.prompter.prompts.clear();
        run.job.ListSeq = grouped;
        run.Run();
        // Holds for the empty file too, and for both groupings, although grouping by condition
        // makes two passes.
        EXPECT_EQ(opens, (std::map<std::string, int>{{csv, 1}, {utf8, 1}, {empty, 1}, {text, 1}}));
        const std::vector<std::string> byFile{csv + "(1):x,hit", csv + "(3):hit,2", utf8 + "(1):\x82\xA0,hit",
                                              text + "(2):hit", text + "(3):more hit"};
        const std::vector<std::string> byCondition{csv + "(1):x,hit", csv + "(3):hit,2",
                                                   utf8 + "(1):\x82\xA0,hit", text + "(2):hit",
                                                   text + "(3):more hit", text + "(3):more hit"};
        EXPECT_EQ(Result(), CrLfLines(grouped ? byCondition : byFile));
        EXPECT_EQ(run.Prompts().size(), 1u) << "the summary alone";
    }
}

// The result file now sits inside data and matches the pattern. PickMode 0 writes each record
// alone. In both memory modes three files are done (a.txt, result.txt, z.txt), yet only two hit
// lines are written, so the result file's own lines are never searched. A second run rewrites the
// result and does not add to it.
TEST_F(DirectoryRun, TheResultFileInsideTheTreeIsNeverReadAsASource)
{
    const std::string a = Data("a.txt");
    const std::string z = Data("z.txt");
    run.job.ResultFile = tree.Path("data/result.txt");
    run.job.PickMode = 0;
    for (int OnMemory : {1, 0}) {
        run.job.OnMemory = OnMemory;
        run.prompter.prompts.clear();
        const RunOutcome outcome = run.Run();
        EXPECT_EQ(Result(), CrLfLines({"hit", "hit"}));
        // Its open error is told, yet it is no unreadable source: it is left out by design.
        EXPECT_EQ(outcome.unreadableSources, 0);
        EXPECT_EQ(outcome.filesDone, 3);
        const std::vector<std::string> prompts = run.Prompts();
        // Cleared before each run, so these three prompts belong to this run alone.
        ASSERT_EQ(prompts.size(), 3u);
        EXPECT_EQ(prompts[1], msg::SourceOpen(run.job.ResultFile));
    }
}

TEST_F(DirectoryRun, APatternMatchingNothingWritesAnEmptyResultAndReportsNoFiles)
{
    Data("a.txt");
    run.job.SearchFile = "*.none";
    const RunOutcome outcome = run.Run();
    EXPECT_EQ(outcome.filesDone, 0);
    // The result file is still created, though no file matched.
    EXPECT_TRUE(fs::exists(run.job.ResultFile));
    EXPECT_EQ(Result(), "");
    EXPECT_EQ(run.Prompts().back(), msg::Summary(0, 0, run.job.ResultFile, 0, "09:00:00", "09:00:05"));
}

// KeyCol 2 and records with two and then three fields. After the run, the file display and the
// survey are reset, while KeyCol keeps its value.
TEST_F(DirectoryRun, EndsWithTheFileDisplayClearedAndTheControlsRefreshed)
{
    tree.Write("data/a.txt", "hit,1\nhit,2,3\n");
    run.job.KeyCol = 2;
    const RunOutcome outcome = run.Run();
    EXPECT_EQ(outcome.filesDone, 1);
    EXPECT_EQ(run.job.SourceFile, "");
    EXPECT_EQ(run.survey.RecordCount, 0);
    EXPECT_EQ(run.survey.MaxFieldCount, 0);
    EXPECT_TRUE(run.survey.SampleRecords.empty());
    EXPECT_EQ(run.job.KeyCol, 2);
    EXPECT_TRUE(run.Logged("controls refreshed"));
    // A directory run never tells about uneven field counts.
    EXPECT_EQ(run.Prompts().size(), 1u);
}

TEST_F(DirectoryRun, TheWalkRunsUnderTheBusyIndicatorAfterTheProgressOpened)
{
    Data("a.txt");
    run.Run();
    const auto& events = run.log.events;
    // The progress window must open before the busy indicator starts. Because "busy end" follows
    // "busy begin" at once, nothing else is logged while the walk runs.
    const auto opened = std::find(events.begin(), events.end(), "progress opened " + std::string(msg::SearchingFilesText));
    const auto busy = std::find(events.begin(), events.end(), "busy begin");
    ASSERT_NE(opened, events.end());
    ASSERT_NE(busy, events.end());
    EXPECT_LT(opened, busy);
    EXPECT_EQ(*(busy + 1), "busy end");
}

TEST_F(DirectoryRun, ACancelEndsTheRunAfterTheCurrentFile)
{
    Data("a.txt");
    Data("b.txt");
    run.progress.cancelAtPump = 3;  // the walk's pump, then a.txt's
    const RunOutcome outcome = run.Run();
    EXPECT_TRUE(outcome.cancelled);
    // The third pump comes while b.txt is scanned: b counts as done, but only a's hit is written,
    // so the summary tells of 2 files.
    EXPECT_EQ(outcome.filesDone, 2);
    EXPECT_EQ(Result(), Hits({tree.Path("data/a.txt")}));
    EXPECT_EQ(run.Prompts().back(), msg::Summary(2, 1, run.job.ResultFile, 0, "09:00:00", "09:00:05"));
}

// A pipe would block the run until a writer came, a device may never end:
// each is told as a file that cannot be opened (by the survey, then by the
// scan, as a file without permission is), and the run goes on.
TEST_F(DirectoryRun, APipeOrALinkToADeviceIsToldAsUnopenedAndNotRead)
{
    const std::string a = Data("a.txt");
    const std::string pipe = tree.Path("data/b.txt");
    // A named pipe in place of a data file; mode 0600 lets the owner read it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string device = tree.Path("data/c.txt");
    // A link named like a data file that points at a device.
    fs::create_symlink("/dev/zero", device);
    const std::string d = Data("d.txt");
    const RunOutcome outcome = run.Run();
    EXPECT_EQ(outcome.unreadableSources, 2);
    EXPECT_EQ(outcome.filesDone, 4);
    EXPECT_EQ(Result(), Hits({a, d}));
    // Each of the two is told first by the survey and then by the scan, then the run ends with the
    // summary; a and d are still searched.
    EXPECT_EQ(run.Prompts(), (std::vector<std::string>{msg::SurveyOpen(pipe), msg::SourceOpen(pipe),
                                                        msg::SurveyOpen(device), msg::SourceOpen(device),
                                                        msg::Summary(4, 2, run.job.ResultFile, 0, "09:00:00",
                                                                     "09:00:05")}));
}

TEST_F(DirectoryRun, ACancelDuringTheWalkEndsTheRunBeforeAnyFileIsScanned)
{
    Data("a.txt");
    // The first pump is the walk's, so the cancel comes before any file is listed.
    run.progress.cancelAtPump = 1;
    const RunOutcome outcome = run.Run();
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.filesDone, 0);
    EXPECT_EQ(Result(), "");
    EXPECT_TRUE(run.progress.files.empty());
    EXPECT_EQ(run.Prompts().back(), msg::Summary(0, 0, run.job.ResultFile, 0, "09:00:00", "09:00:05"));
    // Restoring the screen saver is part of the run's ending, which still happens when the walk is
    // cancelled.
    EXPECT_TRUE(run.Logged("screen saver restored"));
}

TEST_F(DirectoryRun, ADeclinedMemoryQuestionLeavesThatFileOut)
{
    const std::string a = Data("a.txt");
    // Sparse: far larger than memory, yet taking no room on disk.
    const std::string big = Data("big.txt");
    // 1 << 43 bytes is 8796093022208, far more than memory holds.
    fs::resize_file(big, std::uintmax_t{1} << 43);
    const std::string c = Data("c.txt");
    // Every question is answered No, so the memory question for big.txt is declined. The file then
    // counts as skipped but still as done, and c.txt is searched after it.
    run.prompter.defaultAnswer = platform::MessageAnswer::No;
    run.job.FileKind = 1;
    const RunOutcome outcome = run.Run();
    EXPECT_EQ(Result(), Hits({a, c}));
    EXPECT_EQ(outcome.skippedSources, 1);
    EXPECT_EQ(outcome.filesDone, 3);
    EXPECT_EQ(run.prompter.prompts[0].text, std::string(msg::MemoryQuestionText));
    EXPECT_EQ(run.prompter.prompts[0].buttons, platform::MessageButtons::YesNo);
}

}  // namespace
