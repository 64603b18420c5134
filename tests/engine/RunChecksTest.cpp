// The checks before a run: each refusal with its message, nothing
// created, the screen saver and the counters untouched.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "RunHarness.h"
#include "TempTree.h"
#include "engine/Messages.h"
#include "platform/system/StopRequest.h"

namespace {

// setUp breaks one thing in the job that ValidJob builds; message is the expected prompt, with
// "%s" filled in with the file that the check names.
struct CheckCase {
    const char* name;
    std::function<void(RunHarness&, const TempTree&)> setUp;
    RunCheck check;
    const char* message;  // UTF-8; "%s" stands for the file concerned
};

// Lets gtest show a failing case by its name instead of printing its bytes.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

// A run that would pass: file mode, a CSV source of three fields, one condition.
void ValidJob(RunHarness& run, const TempTree& tree)
{
    // Three fields per record, so KeyCol 4 is beyond the file and 0 is below it.
    run.job.SourceFile = tree.Write("source.csv", "a,b,c\nd,e,f\n");
    run.job.ResultFile = tree.Path("result.txt");
    run.Add("b");
}

void DirectoryJob(RunHarness& run, const TempTree& tree)
{
    run.job.DirMode = 1;
    run.job.SourceFile.clear();
    // The tree's root, where ValidJob wrote source.csv, so "*.csv" finds it.
    run.job.SearchDir = tree.Path("");
    run.job.SearchFile = "*.csv";
}

class RunChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(RunChecks, RefuseTheRunWithTheirMessageBeforeAnythingIsCreated)
{
    TempTree tree;
    RunHarness run;
    ValidJob(run, tree);
    GetParam().setUp(run, tree);
    // Counters are given values beforehand so the test can show that a refusal leaves them as they
    // were.
    run.HitCount = 7;
    run.SkipCount = 8;

    const RunOutcome outcome = run.Run();

    EXPECT_EQ(outcome.check, GetParam().check);
    ASSERT_FALSE(run.prompter.prompts.empty());
    const PromptRecord& last = run.prompter.prompts.back();
    // Only the failed survey names the source; every other message is filled in with the result
    // file.
    const std::string& named = GetParam().check == RunCheck::SourceSurveyFailed ? run.job.SourceFile : run.job.ResultFile;
    EXPECT_EQ(last.text, msg::FillIn(Sjis(GetParam().message), {named}));
    EXPECT_EQ(last.icon, platform::MessageIcon::Stop);
    EXPECT_EQ(last.buttons, platform::MessageButtons::Ok);
    // After every refusal no result exists, even when the result's name leads to the source.
    EXPECT_FALSE(std::filesystem::exists(tree.Path("result.txt")));
    EXPECT_FALSE(run.Logged("screen saver off"));
    EXPECT_FALSE(run.Logged("screen saver restored"));
    EXPECT_EQ(run.progress.pumps, 0);
    EXPECT_EQ(run.HitCount, 7);
    EXPECT_EQ(run.SkipCount, 8);
}

const CheckCase Cases[] = {
    {"NoSearchDir", [](RunHarness& r, const TempTree& t) { DirectoryJob(r, t); r.job.SearchDir.clear(); },
     RunCheck::NoSearchDir, "ディレクトリを入力して下さい。"},
    {"NoSearchFile", [](RunHarness& r, const TempTree& t) { DirectoryJob(r, t); r.job.SearchFile.clear(); },
     RunCheck::NoSearchFile, "検索ファイル名を入力して下さい。"},
    {"NoSourceFile", [](RunHarness& r, const TempTree&) { r.job.SourceFile.clear(); },
     RunCheck::NoSourceFile, "元データファイルを入力して下さい。"},
    {"NoResultFile", [](RunHarness& r, const TempTree&) { r.job.ResultFile.clear(); },
     RunCheck::NoResultFile, "抽出結果ファイルを入力して下さい。"},
    {"OutputFieldZero", [](RunHarness& r, const TempTree&) { r.job.PickMode = 2; r.job.KeyCol = 0; },
     RunCheck::OutputFieldOutOfRange, "抽出位置は、１以上ファイルの項目数以下で入力して下さい。"},
    {"OutputFieldBeyondTheFile", [](RunHarness& r, const TempTree&) { r.job.PickMode = 2; r.job.KeyCol = 4; },
     RunCheck::OutputFieldOutOfRange, "抽出位置は、１以上ファイルの項目数以下で入力して下さい。"},
    {"OutputFieldZeroInDirectoryMode",
     [](RunHarness& r, const TempTree& t) { DirectoryJob(r, t); r.job.PickMode = 2; r.job.KeyCol = 0; },
     RunCheck::OutputFieldOutOfRange, "抽出位置は、１以上ファイルの項目数以下で入力して下さい。"},
    {"FieldSearchInTextMode", [](RunHarness& r, const TempTree&) { r.job.FileKind = 3; r.job.SearchKind = 1; r.job.SearchCol = "1"; },
     RunCheck::FieldSearchInTextMode, "テキストモードでは項目指定は出来ません。"},
    {"NoSearchFields", [](RunHarness& r, const TempTree&) { r.job.SearchKind = 1; },
     RunCheck::NoSearchFields, "項目番号を入力して下さい。"},
    {"SearchFieldZero", [](RunHarness& r, const TempTree&) { r.job.SearchKind = 1; r.job.SearchCol = "1,0"; },
     RunCheck::BadSearchFields, "項目番号を入力して下さい。"},
    {"SearchFieldNegative", [](RunHarness& r, const TempTree&) { r.job.SearchKind = 1; r.job.SearchCol = "-2"; },
     RunCheck::BadSearchFields, "項目番号を入力して下さい。"},
    {"SearchFieldWithoutDigits", [](RunHarness& r, const TempTree&) { r.job.SearchKind = 1; r.job.SearchCol = "2,x"; },
     RunCheck::BadSearchFields, "項目番号を入力して下さい。"},
    {"SearchFieldsEndingInAComma", [](RunHarness& r, const TempTree&) { r.job.SearchKind = 1; r.job.SearchCol = "2,"; },
     RunCheck::BadSearchFields, "項目番号を入力して下さい。"},
    {"NoConditions", [](RunHarness& r, const TempTree&) { r.list.DeleteAll(); },
     RunCheck::NoConditions, "検索文字列をリストＢＯＸに追加して下さい。"},
    {"ResultIsTheSource", [](RunHarness& r, const TempTree&) { r.job.ResultFile = r.job.SourceFile; },
     RunCheck::ResultIsSource, "%s ファイルがオープン出来ません。"},
    {"ResultIsALinkToTheSource",
     [](RunHarness& r, const TempTree& t) {
         // The result is a link to the source, so the check must see through the link, not just
         // compare names.
         std::filesystem::create_symlink(r.job.SourceFile, t.Path("link.csv"));
         r.job.ResultFile = t.Path("link.csv");
     },
     RunCheck::ResultIsSource, "%s ファイルがオープン出来ません。"},
    // A result that cannot be created is told with the system's reason.
    {"ResultInAMissingFolder", [](RunHarness& r, const TempTree& t) { r.job.ResultFile = t.Path("none/result.txt"); },
     RunCheck::ResultNotCreated, "%s ファイルがオープン出来ません。(No such file or directory)"},
    {"ResultIsAFolder",
     [](RunHarness& r, const TempTree& t) {
         std::filesystem::create_directory(t.Path("folder"));
         r.job.ResultFile = t.Path("folder");
     },
     RunCheck::ResultNotCreated, "%s ファイルがオープン出来ません。(Is a directory)"},
    {"MissingSource", [](RunHarness& r, const TempTree& t) { r.job.SourceFile = t.Path("none.csv"); },
     RunCheck::SourceSurveyFailed, "%sは存在しません。再確認して下さい。"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RunChecks, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Several checks fail together: no result file, KeyCol 0, SearchKind 1 without field numbers, and
// no condition. Only NoResultFile is told, so it comes before the others.
TEST(RunChecksOrder, TheFirstFailingCheckInOrderIsTheOneReported)
{
    TempTree tree;
    RunHarness run;
    run.job.SourceFile = tree.Write("source.csv", "a,b\n");
    run.job.PickMode = 2;
    run.job.KeyCol = 0;
    run.job.SearchKind = 1;
    const RunOutcome outcome = run.Run();
    EXPECT_EQ(outcome.check, RunCheck::NoResultFile);
    EXPECT_EQ(run.Prompts(), std::vector<std::string>{Sjis("抽出結果ファイルを入力して下さい。")});
}

// The two records have 2 and 3 fields, so the survey first warns about the uneven counts. The run
// still goes on to the result check; RecordCount 2 shows the survey finished first.
TEST(RunChecksOrder, TheSourceIsSurveyedBeforeTheResultFileIsChecked)
{
    TempTree tree;
    RunHarness run;
    run.job.SourceFile = tree.Write("source.csv", "a,b\na,b,c\n");
    const RunOutcome outcome = run.Run();
    EXPECT_EQ(outcome.check, RunCheck::NoResultFile);
    EXPECT_EQ(run.survey.RecordCount, 2);
    EXPECT_EQ(run.Prompts(), (std::vector<std::string>{Sjis("項目数が不揃いです。最小(2列)、最大(3列)です。"),
                                                       Sjis("抽出結果ファイルを入力して下さい。")}));
}

TEST(RunChecksOrder, AResultNamingTheSourceLeavesTheSourceUntouched)
{
    TempTree tree;
    RunHarness run;
    const std::string bytes = "keep,me\r\nplease,too\r\n";
    run.job.SourceFile = tree.Write("source.csv", bytes);
    // A hard link gives the source a second name; both memory modes must refuse it and leave its
    // bytes unchanged.
    std::filesystem::create_hard_link(run.job.SourceFile, tree.Path("same.csv"));
    run.job.ResultFile = tree.Path("same.csv");
    run.Add("e");
    for (int OnMemory : {1, 0}) {
        run.job.OnMemory = OnMemory;
        EXPECT_EQ(run.Run().check, RunCheck::ResultIsSource);
        EXPECT_EQ(TempTree::Read(run.job.SourceFile), bytes);
    }
}

TEST(RunChecksOrder, DirectoryModeRunsAFieldOutputBeyondALastSurveysFieldCount)
{
    TempTree tree;
    RunHarness run;
    tree.Write("data/a.csv", "x,A,1,2,3\ny,A\n");
    run.job.DirMode = 1;
    run.job.SearchDir = tree.Path("data");
    run.job.SearchFile = "*.csv";
    run.job.ResultFile = tree.Path("result.txt");
    run.job.PickMode = 2;
    run.job.KeyCol = 5;
    // With MaxFieldCount 0, directory mode does not refuse KeyCol 5. Field 5 of the first record
    // is "3", and the second record writes an empty line.
    run.survey.MaxFieldCount = 0;  // as after an earlier directory run
    run.Add("A");
    EXPECT_EQ(run.Run().check, RunCheck::Passed);
    // The second record has no fifth field: an empty line.
    EXPECT_EQ(TempTree::Read(run.job.ResultFile), CrLfLines({"3", ""}));
}

}  // namespace

namespace {

// A survey that fails ends a file-mode run before anything is created, so the
// records an earlier survey left in memory are never searched.
class FailedSurvey : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tree.Valid());
        run.job.ResultFile = tree.Path("result.txt");
        run.job.FileKind = 1;
        // A stale record that would hit "A" if searched, so a result holding it would show that
        // stale records were searched.
        run.survey.SourceLines = BlockOf({"stale A"});
        run.survey.RecordCount = 1;
        run.survey.MaxFieldCount = 1;
        run.Add("A");
    }
    void ExpectNothingDone(const RunOutcome& outcome)
    {
        EXPECT_EQ(outcome.check, RunCheck::SourceSurveyFailed);
        EXPECT_FALSE(std::filesystem::exists(run.job.ResultFile));
        EXPECT_FALSE(run.Logged("screen saver off"));
        EXPECT_EQ(run.progress.pumps, 0);
    }

    TempTree tree;
    RunHarness run;
};

TEST_F(FailedSurvey, ADeclinedMemoryQuestionEndsTheRun)
{
    run.job.SourceFile = tree.Write("big.csv", "A,1\n");
    // 2^43 bytes, stored sparse, makes the survey ask about memory; answering No must leave the
    // stale records in place.
    std::filesystem::resize_file(run.job.SourceFile, std::uintmax_t{1} << 43);  // sparse
    run.prompter.defaultAnswer = platform::MessageAnswer::No;
    ExpectNothingDone(run.Run());
    EXPECT_EQ(run.Prompts(), std::vector<std::string>{std::string(msg::MemoryQuestionText)});
    EXPECT_EQ(RecordsOf(run.survey.SourceLines), std::vector<std::string>{"stale A"});
}

// A pipe would be drained by the count, or block it until a writer came;
// /dev/zero would never end. Neither is read: each is told as the survey
// tells a file it cannot open, in memory mode and without it.
TEST_F(FailedSurvey, ASourceThatIsNotARegularFileIsToldAsOneThatCannotBeOpened)
{
    const std::string pipe = tree.Path("pipe.csv");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& source : {pipe, std::string("/dev/zero")}) {
        run.job.SourceFile = source;
        for (int OnMemory : {1, 0}) {
            run.job.OnMemory = OnMemory;
            // Cleared each time so Prompts holds only the current run's messages.
            run.prompter.prompts.clear();
            ExpectNothingDone(run.Run());
            EXPECT_EQ(run.Prompts(),
                      std::vector<std::string>{OnMemory == 1 ? msg::SurveyOpen(source) : msg::CountOpen(source)});
        }
    }
}

// Ctrl-C on the command line while the source is counted: the count ends at
// its next block, and the run ends before anything is created, without
// telling the stop as a read error.
TEST_F(FailedSurvey, AStopRequestEndsTheCountAndTheRun)
{
    run.job.SourceFile = tree.Write("source.csv", "A,1\n");
    // The stop is requested before the run and withdrawn after it, so no other test sees it; no
    // prompt at all is expected.
    platform::RequestStop();
    const RunOutcome outcome = run.Run();
    platform::WithdrawStopRequest();
    ExpectNothingDone(outcome);
    EXPECT_EQ(run.Prompts(), std::vector<std::string>{});
}

TEST_F(FailedSurvey, ASourceThatCannotBeOpenedEndsTheRun)
{
    // A folder whose name ends in .csv is the source; each memory mode must give exactly one
    // prompt.
    run.job.SourceFile = tree.MakeFolder("folder.csv");
    for (int OnMemory : {1, 0}) {
        run.job.OnMemory = OnMemory;
        run.prompter.prompts.clear();
        ExpectNothingDone(run.Run());
        EXPECT_EQ(run.Prompts().size(), 1u);
    }
}

}  // namespace
