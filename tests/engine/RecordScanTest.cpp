// The record scan on its own: what no run reaches through its survey.

#include "engine/RecordScan.h"

#include <gtest/gtest.h>

#include "RunHarness.h"
#include "TempTree.h"
#include "engine/Messages.h"
#include "platform/files/RecordReader.h"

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
        RecordScan scan(job, survey, conditions, *sink, monitor, prompter, [] {}, hits, skips);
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
    EXPECT_EQ(ScanFile("/proc/self/mem"), ScanResult::SourceFailed);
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

TEST_F(Scan, FromDiskARecordOverTheLimitEndsTheFileAfterTheHitsBeforeIt)
{
    const platform::ScopedRecordLimit limit(100);
    job.OnMemory = 0;
    const std::string path = tree.Write("long.txt", "A1\n" + std::string(101, 'A') + "\nA2\n");
    EXPECT_EQ(ScanFile(path), ScanResult::SourceFailed);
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

}  // namespace
