// Faults inside a run: an exception in the middle of the work, a write that
// fails part-way, and a result path that comes to name the source between its
// check and its creation. None may lose what was written, report more than the
// file holds, leave the screen saver off, or empty the source.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <new>
#include <thread>

#include "RunHarness.h"
#include "TempTree.h"
#include "engine/Messages.h"

namespace fs = std::filesystem;

namespace {

// A progress display that runs out of memory when the given hit is counted.
class FailingMonitor : public RecordingMonitor {
public:
    FailingMonitor(ProgressLog& log, EventLog& events, int failAt) : RecordingMonitor(log, events), m_failAt(failAt) {}
    void SetHitCount(std::int64_t hitCount) override
    {
        if (hitCount == m_failAt)
            throw std::bad_alloc();
        RecordingMonitor::SetHitCount(hitCount);
    }

private:
    int m_failAt;
};

class FailingHarness : public RunHarness {
public:
    std::unique_ptr<ProgressMonitor> OpenProgress(const std::string& message) override
    {
        log.Add("progress opened " + message);
        return std::make_unique<FailingMonitor>(progress, log, failAt);
    }
    int failAt = 0;
};

// A busy indicator that cannot be shown for want of memory: the survey fails
// once it starts counting.
class FailingBusy : public BusyIndicator {
public:
    void Begin() override { throw std::bad_alloc(); }
    void End() override {}
};

class FailingSurveyHarness : public RunHarness {
public:
    BusyIndicator& GetBusyIndicator() override { return failingBusy; }
    FailingBusy failingBusy;
};

class RunFaults : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tree.Valid()); }
    TempTree tree;
};

}  // namespace

TEST_F(RunFaults, AnExceptionEndsTheRunLikeAReadErrorAndTheRunStillEndsInOrder)
{
    FailingHarness run;
    run.failAt = 3;
    run.job.SourceFile = tree.Write("source.txt", LfLines({"A1", "A2", "A3", "A4"}));
    run.job.ResultFile = tree.Path("result.txt");
    run.Add("A");
    RunOutcome outcome;
    ASSERT_NO_THROW(outcome = run.Run());
    EXPECT_EQ(outcome.unreadableSources, 1);
    EXPECT_EQ(TempTree::Read(run.job.ResultFile), CrLfLines({"A1", "A2", "A3"}));
    ASSERT_EQ(run.Prompts().size(), 2u);
    EXPECT_EQ(run.Prompts()[0], msg::SourceRead(run.job.SourceFile, "Out of memory"));
    EXPECT_EQ(run.Prompts()[1].substr(0, 2), "1 ");
    EXPECT_TRUE(run.Logged("progress closed"));
    EXPECT_TRUE(run.Logged("screen saver restored"));
    EXPECT_EQ(run.HitCount, 3);
}

TEST_F(RunFaults, AnExceptionInADirectoryRunStillClearsTheFileModeDisplay)
{
    FailingHarness run;
    run.failAt = 2;
    tree.Write("data/a.txt", LfLines({"A1", "A2"}));
    tree.Write("data/b.txt", LfLines({"A3"}));
    run.job.DirMode = 1;
    run.job.SearchDir = tree.Path("data");
    run.job.SearchFile = "*.txt";
    run.job.ResultFile = tree.Path("result.txt");
    run.Add("A");
    RunOutcome outcome;
    ASSERT_NO_THROW(outcome = run.Run());
    EXPECT_EQ(outcome.unreadableSources, 1);
    EXPECT_EQ(run.Prompts()[0], msg::SourceRead(tree.Path("data/a.txt"), "Out of memory"));
    EXPECT_TRUE(run.Logged("controls refreshed"));
    EXPECT_TRUE(run.job.SourceFile.empty());
}

TEST_F(RunFaults, ASurveyThatRunsOutOfMemoryEndsTheRunBeforeTheResultIsCreated)
{
    FailingSurveyHarness run;
    run.job.SourceFile = tree.Write("source.txt", LfLines({"A1", "A2"}));
    run.job.ResultFile = tree.Path("result.txt");
    run.survey.RecordCount = 7;  // an earlier survey's counts
    run.survey.MaxFieldCount = 3;
    run.Add("A");
    RunOutcome outcome;
    ASSERT_NO_THROW(outcome = run.Run());
    EXPECT_EQ(outcome.check, RunCheck::SourceSurveyFailed);
    EXPECT_EQ(run.Prompts(), std::vector<std::string>{msg::SourceRead(run.job.SourceFile, "Out of memory")});
    EXPECT_EQ(run.survey.RecordCount, 0);
    EXPECT_EQ(run.survey.MaxFieldCount, 0);
    EXPECT_FALSE(fs::exists(run.job.ResultFile));
    EXPECT_FALSE(run.Logged("screen saver off"));
}

// Nothing reaches /dev/full: the summary says so, whatever was buffered.
TEST_F(RunFaults, AFullDiskCountsNoHitThatDidNotReachTheFile)
{
    RunHarness run;
    run.job.SourceFile = tree.Write("source.txt", LfLines({"A1", "A2", "A3"}));
    run.job.ResultFile = "/dev/full";
    run.Add("A");
    EXPECT_TRUE(run.Run().writeFailed);
    EXPECT_EQ(run.HitCount, 0);
    EXPECT_EQ(run.Prompts().back(), msg::Summary(1, 0, "/dev/full", 0, "09:00:00", "09:00:05"));
}

// A file-size limit stops the writing in the middle of a line: the file is cut
// back to its last whole line, and the count is the number of lines it holds.
TEST_F(RunFaults, AWriteStoppedMidLineLeavesOnlyWholeLinesAndCountsThem)
{
    std::vector<std::string> records;
    for (int n = 0; n < 5000; ++n)
        records.push_back("A hit of some length, number " + std::to_string(n));
    const std::string source = tree.Write("source.txt", LfLines(records));
    const std::string result = tree.Path("result.txt");
    constexpr rlim_t Limit = 100000;  // no line ends exactly there
    int counted[2];
    ASSERT_EQ(pipe(counted), 0);
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{Limit, Limit};
        setrlimit(RLIMIT_FSIZE, &limit);
        RunHarness run;
        run.job.SourceFile = source;
        run.job.ResultFile = result;
        run.Add("A");
        const int hits = run.Run().writeFailed ? run.HitCount : -1;
        _exit(write(counted[1], &hits, sizeof hits) == sizeof hits ? 0 : 1);
    }
    close(counted[1]);
    int hits = -2;
    ASSERT_EQ(read(counted[0], &hits, sizeof hits), static_cast<ssize_t>(sizeof hits));
    close(counted[0]);
    waitpid(child, nullptr, 0);

    const std::string written = TempTree::Read(result);
    EXPECT_LT(written.size(), Limit);
    const auto lines = static_cast<int>(std::count(written.begin(), written.end(), '\n'));
    ASSERT_GT(lines, 0);
    EXPECT_EQ(written, CrLfLines({records.begin(), records.begin() + lines}));
    EXPECT_EQ(hits, lines);
}

// While runs go on, another program keeps swapping the result path between a
// file of its own and a link to the source. Whenever the result comes to name
// the source, the run must refuse it, never empty the source.
TEST_F(RunFaults, AResultPathSwappedForTheSourceNeverEmptiesTheSource)
{
    const std::string source = tree.Write("source.txt", LfLines({"A1", "A2"}));
    const std::string contents = TempTree::Read(source);
    tree.Write("other.txt", "");
    const fs::path result = tree.Path("result.txt");
    fs::create_symlink(tree.Path("other.txt"), tree.Path("to-other"));
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        for (int n = 0; !stop; ++n) {
            const fs::path link = tree.Path("link-" + std::to_string(n % 2));
            std::error_code ignored;
            fs::remove(link, ignored);
            fs::create_symlink(n % 2 == 0 ? source : tree.Path("other.txt"), link, ignored);
            fs::rename(link, result, ignored);
        }
    });
    int refused = 0;
    for (int n = 0; n < 1500 && TempTree::Read(source) == contents; ++n) {
        RunHarness run;
        run.job.SourceFile = source;
        run.job.ResultFile = result.string();
        run.Add("A");
        refused += run.Run().check != RunCheck::Passed;
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(TempTree::Read(source), contents);
    EXPECT_GT(refused, 0);
}
