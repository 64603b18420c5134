// The record scan on its own: what no run reaches through its survey.

#include "engine/RecordScan.h"

#include <gtest/gtest.h>

#include "RunHarness.h"
#include "TempTree.h"
#include "engine/Messages.h"
#include "platform/files/RecordReader.h"
#include "platform/system/StopRequest.h"

namespace {

class Scan : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tree.Valid());
        platform::FileResult error;
        sink = CreateResultFile(tree.Path("result.txt"), error);
        ASSERT_TRUE(sink);
        auto condition = std::make_unique<CSearchInf>();
        condition->SearchString = "A";
        list.Append(std::move(condition));
    }
    ScanResult ScanFile(const std::string& path)
    {
        const CompiledConditions conditions(list, job);
        RecordScan scan(job, survey, conditions, *sink, monitor, prompter, hits, skips);
        return scan.ScanFile(path, 1, 1, -1);
    }

    TempTree tree;
    JobSettings job;
    SurveyValues survey;
    SearchList list;
    std::unique_ptr<ResultSink> sink;
    EventLog events;
    ProgressLog progressLog;
    RecordingMonitor monitor{progressLog, events};
    RecordingPrompter prompter;
    std::int64_t hits = 0;
    std::int64_t skips = 0;
};

TEST_F(Scan, AReadErrorInTheMiddleOfASourceIsToldAndNotTakenForItsEnd)
{
    job.OnMemory = 0;
    EXPECT_EQ(ScanFile("/proc/self/mem"), ScanResult::ReadFailed);
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].text, msg::SourceRead("/proc/self/mem", "Input/output error"));
    EXPECT_EQ(prompter.prompts[0].icon, platform::MessageIcon::Stop);
}

TEST_F(Scan, MemoryModeReadsTheSurveyedRecordsAndOpensNothing)
{
    survey.SourceLines = BlockOf({"A1", "B", "A2"});
    survey.RecordCount = 3;
    EXPECT_EQ(ScanFile(tree.Path("not-there.txt")), ScanResult::Completed);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(sink->Close(), std::nullopt);
    EXPECT_EQ(TempTree::Read(tree.Path("result.txt")), "A1\r\nA2\r\n");
    EXPECT_TRUE(prompter.prompts.empty());
}

// A stop request that the reader sees before its next block (Ctrl-C, or
// "中止" polled while the window reads) ends the file as a cancel: no read
// error is told, and the hits of the records read before stay.
TEST_F(Scan, FromDiskAReadingStoppedOnRequestEndsTheFileAsACancel)
{
    job.OnMemory = 0;
    std::string lines;
    for (int n = 0; n < 400000; ++n)  // 7 bytes each: a block ends between two pumps
        lines += "A" + std::to_string(100000 + n % 900000).substr(1) + "\n";
    const std::string source = tree.Write("source.txt", lines);
    const platform::ScopedStopPoll poll([this] {
        if (progressLog.lastRecordPos > 1)
            platform::RequestStop();
    });
    const ScanResult result = ScanFile(source);
    platform::WithdrawStopRequest();

    EXPECT_EQ(result, ScanResult::Cancelled);
    EXPECT_TRUE(prompter.prompts.empty());
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, 400000);
    EXPECT_EQ(sink->Close(), std::nullopt);
    const std::string written = TempTree::Read(tree.Path("result.txt"));
    EXPECT_EQ(written.size(), static_cast<std::size_t>(hits) * 8);
}

TEST_F(Scan, FromDiskARecordOverTheLimitEndsTheFileAfterTheHitsBeforeIt)
{
    const platform::ScopedRecordLimit limit(100);
    job.OnMemory = 0;
    const std::string path = tree.Write("long.txt", "A1\n" + std::string(101, 'A') + "\nA2\n");
    EXPECT_EQ(ScanFile(path), ScanResult::ReadFailed);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(sink->Close(), std::nullopt);
    EXPECT_EQ(TempTree::Read(tree.Path("result.txt")), "A1\r\n");
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{msg::SourceRead(path, "a line is longer than 100 bytes")});
}

TEST_F(Scan, FromDiskAMissingSourceIsToldWithItsPath)
{
    job.OnMemory = 0;
    EXPECT_EQ(ScanFile(tree.Path("not-there.txt")), ScanResult::SourceFailed);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{msg::SourceOpen(tree.Path("not-there.txt"))});
    EXPECT_TRUE(progressLog.files.empty());
}

TEST_F(Scan, TheHitsShownAtAPumpAreNeverMoreThanTheRecordsShownAsRead)
{
    // Every record a hit: each pump shows exactly as many hits as records read,
    // by the candidate search (a substring) and by testing every record (a wildcard).
    std::vector<std::string> lines;
    std::string records;
    for (int i = 0; i < 450; ++i) {
        lines.push_back("A" + std::to_string(i));
        records += lines.back() + "\n";
    }
    const std::string path = tree.Write("many.txt", records);
    for (const char* condition : {"A", "A*"}) {
        list.DeleteAll();
        auto wanted = std::make_unique<CSearchInf>();
        wanted->SearchString = condition;
        list.Append(std::move(wanted));
        for (int OnMemory : {1, 0}) {
            job.OnMemory = OnMemory;
            survey.RecordCount = 450;
            survey.SourceLines = BlockOf(lines);
            progressLog = {};
            hits = 0;
            ASSERT_EQ(ScanFile(path), ScanResult::Completed);
            ASSERT_EQ(hits, 450);
            const std::vector<std::pair<std::int64_t, std::int64_t>> expected = {{0, 0}, {100, 100}, {200, 200},
                                                                                 {300, 300}, {400, 400}};
            EXPECT_EQ(progressLog.readAndHitsAtPumps, expected) << condition << " OnMemory " << OnMemory;
        }
    }
}

TEST(TagJump, LineNumbersBeyondThirtyTwoBitsAreWrittenWhole)
{
    std::string out = "x";
    AppendTagJump(out, "/data/a.csv", 4'294'967'296, "rec");
    EXPECT_EQ(out, "x/data/a.csv(4294967296):rec");
}

// A line end in a file name would split the line in two; it is written as
// "\n". Other bytes, 0x5C as the second byte of a double-byte character
// among them, stay as they are.
TEST(TagJump, ALineEndInTheFileNameIsWrittenEscaped)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/d/a\nb.csv", "/d/a\\nb.csv(7):rec"},
        {"\n/d/\n\n", "\\n/d/\\n\\n(7):rec"},
        {Sjis("/d/ソ\n表.csv"), Sjis("/d/ソ\\n表.csv(7):rec")},
        {"/d/a\rb.csv", "/d/a\rb.csv(7):rec"},
    };
    for (const auto& [path, line] : cases) {
        std::string out;
        AppendTagJump(out, path, 7, "rec");
        EXPECT_EQ(out, line);
    }
}

}  // namespace
