// Directory runs whose files are searched by several workers against the same
// runs one file after the other: generated trees of every kind of file, many
// settings, both output forms, cancels at random points.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "RandomText.h"
#include "RunHarness.h"
#include "Sjis.h"
#include "TempTree.h"
#include "engine/DirectoryWorkers.h"

namespace {

// Tells every hit and file end into a list, as a listing program would see them.
class ListingRecorder : public HitListener {
public:
    platform::FileResult Hit(const HitReport& hit) override
    {
        std::string line = "hit " + std::string(hit.path) + " " + std::to_string(hit.lineNumber) + " [";
        for (int condition : hit.conditions)
            line += std::to_string(condition) + " ";
        told.push_back(line + "] " + std::string(hit.text) + " " + std::to_string(static_cast<int>(hit.encoding)));
        return std::nullopt;
    }
    platform::FileResult FileEnds(const std::string& path, FileRead read) override
    {
        told.push_back("end " + path + " " + std::to_string(static_cast<int>(read)));
        return std::nullopt;
    }
    std::vector<std::string> told;
};

std::vector<std::string> TreePieces()
{
    return {"hit", "HIT", "ab", ",", ",", "\"", "\"\"", " ", "x", "#", Sjis("日本"), Sjis("ｶﾅ"), Sjis("ヒット"), "7"};
}

// Generates a tree of source files of every kind and a job over it.
class TreeGenerator : public RandomText {
public:
    explicit TreeGenerator(unsigned seed) : RandomText(seed, TreePieces()) {}

    void Tree(const TempTree& tree)
    {
        for (int file = Between(2, 24); file > 0; --file) {
            const std::string name = "data/" + Pick(std::vector<std::string>{"", "a/", "b/", "a/c/"}) + "f"
                                     + std::to_string(file) + ".txt";
            switch (Between(0, 9)) {
            case 0: tree.Write(name, ""); break;
            case 1: ::mkfifo(tree.Path(name).c_str(), 0600); break;  // refused as a file that cannot be opened
            case 2: tree.Write(name, Utf8Records()); break;
            default: tree.Write(name, Records()); break;
            }
        }
    }

    void Job(RunHarness& run)
    {
        JobSettings& job = run.job;
        job.UppChk = Between(0, 1);
        job.FileKind = Pick(std::vector<int>{0, 0, 1, 3});
        job.SearchKind = job.FileKind != 3 && OneIn(3) ? 1 : 0;
        job.SearchCol = Pick(std::vector<std::string>{"1", "2,1", "3"});
        job.PickMode = Between(0, 2);
        job.KeyCol = Between(1, 3);
        job.Coment = Between(0, 1);
        job.ComentChar = job.Coment == 1 ? "#" : "";
        job.ListSeq = OneIn(3) ? 1 : 0;
        job.FindBreak = OneIn(5) ? 1 : 0;
        job.ResultEncoding = Between(0, 2);
        for (int i = Between(1, 4); i > 0; --i)
            run.list.Append(Condition());
    }

private:
    // Code page 932 records, CSV-like, with now and then a field more or less.
    std::string Records()
    {
        std::string bytes;
        for (int i = OneIn(6) ? Between(150, 420) : Between(0, 30); i > 0; --i) {
            for (int field = Between(1, 4); field > 0; --field)
                bytes += Text(0, 3) + (field > 1 ? "," : "");
            bytes += OneIn(3) ? "\r\n" : "\n";
        }
        return bytes;
    }

    // UTF-8 records; now and then a byte invalid in UTF-8 after the part that decides the encoding.
    std::string Utf8Records()
    {
        std::string bytes = "\xE3\x83\x92\xE3\x83\x83\xE3\x83\x88,hit\n";
        const bool invalid = OneIn(3);
        for (int i = invalid ? 2400 : Between(1, 30); i > 0; --i)
            bytes += "\xE6\x97\xA5\xE6\x9C\xAC,ab,hit" + std::to_string(i) + "\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\n";
        if (invalid)
            bytes += "bad \xFF byte hit\n";
        return bytes;
    }

    std::unique_ptr<CSearchInf> Condition()
    {
        auto condition = std::make_unique<CSearchInf>();
        condition->WildMode = OneIn(4) ? 1 : 0;
        condition->SearchString = condition->WildMode == 1 ? "*" + Text(1, 1) + "*" : Text(1, 1);
        if (OneIn(3)) {
            condition->SkipUse = 1;
            condition->SkipStr = Text(1, 1);
        }
        return condition;
    }
};

// Everything a run tells and leaves, for comparing two runs.
struct RunTrace {
    RunOutcome outcome;
    std::string result;
    std::int64_t hits = 0;
    std::int64_t skips = 0;
    std::vector<std::string> events;  // message boxes, busy indicator, screen saver, ... in their order
    std::vector<std::string> files;   // the progress display's files: path, number, total
    std::vector<std::int64_t> recordTotals;
    std::vector<std::int64_t> hitCounts;
    std::vector<std::string> listing;
};

void ExpectSame(const RunTrace& parallel, const RunTrace& sequential, const std::string& what)
{
    EXPECT_EQ(parallel.result, sequential.result) << what;
    EXPECT_EQ(parallel.outcome.filesDone, sequential.outcome.filesDone) << what;
    EXPECT_EQ(parallel.outcome.unreadableSources, sequential.outcome.unreadableSources) << what;
    EXPECT_EQ(parallel.outcome.skippedSources, sequential.outcome.skippedSources) << what;
    EXPECT_EQ(parallel.outcome.replacedHits, sequential.outcome.replacedHits) << what;
    EXPECT_EQ(parallel.outcome.cancelled, sequential.outcome.cancelled) << what;
    EXPECT_EQ(parallel.hits, sequential.hits) << what;
    EXPECT_EQ(parallel.skips, sequential.skips) << what;
    EXPECT_EQ(parallel.events, sequential.events) << what;
    EXPECT_EQ(parallel.files, sequential.files) << what;
    EXPECT_EQ(parallel.recordTotals, sequential.recordTotals) << what;
    EXPECT_EQ(parallel.hitCounts, sequential.hitCounts) << what;
    EXPECT_EQ(parallel.listing, sequential.listing) << what;
}

// Runs the job of seed over tree with jobs workers.
RunTrace RunGenerated(const TempTree& tree, unsigned seed, int jobs, bool listened, int cancelAtPump = 0)
{
    TreeGenerator generator(seed);
    RunHarness run;
    generator.Job(run);
    run.job.DirMode = 1;
    run.job.SubDir = 1;
    run.job.SearchDir = tree.Path("data");
    run.job.SearchFile = "*.txt";
    // Inside the tree and matching the pattern: never read as a source.
    run.job.ResultFile = tree.Path("data/result.txt");
    run.progress.cancelAtPump = cancelAtPump;
    ListingRecorder listing;
    RunOptions options;
    options.jobs = jobs;
    options.listener = listened ? &listing : nullptr;
    RunTrace trace;
    trace.outcome = run.Run(options);
    trace.result = TempTree::Read(run.job.ResultFile);
    trace.hits = run.HitCount;
    trace.skips = run.SkipCount;
    trace.events = run.log.events;
    for (const ProgressLog::FileInfo& file : run.progress.files)
        trace.files.push_back(file.path + " " + std::to_string(file.fileNumber) + "/" + std::to_string(file.fileTotal));
    trace.recordTotals = run.progress.recordTotals;
    trace.hitCounts = run.progress.hitCounts;
    trace.listing = listing.told;
    return trace;
}

TEST(ParallelDirectoryRun, WorkersGiveTheSequentialRunsResultMessagesAndCounts)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TempTree tree;
        ASSERT_TRUE(tree.Valid());
        TreeGenerator(seed).Tree(tree);
        const bool listened = seed % 3 == 0;
        const RunTrace sequential = RunGenerated(tree, seed, 1, listened);
        for (int jobs : {2, 3, 8})
            ExpectSame(RunGenerated(tree, seed, jobs, listened), sequential,
                       "seed " + std::to_string(seed) + ", " + std::to_string(jobs) + " workers");
    }
}

TEST(ParallelDirectoryRun, ACancelKeepsAPrefixOfTheResultAndOfTheMessages)
{
    RandomText random(28, {});
    for (unsigned seed = 1; seed <= 30; ++seed) {
        TempTree tree;
        ASSERT_TRUE(tree.Valid());
        TreeGenerator(seed).Tree(tree);
        const RunTrace whole = RunGenerated(tree, seed, 1, false);
        const int cancelAt = random.Between(1, 12);
        const RunTrace cancelled = RunGenerated(tree, seed, random.Between(2, 4), false, cancelAt);
        const std::string what = "seed " + std::to_string(seed) + ", cancel at pump " + std::to_string(cancelAt);
        EXPECT_TRUE(cancelled.outcome.cancelled || cancelled.result == whole.result) << what;
        EXPECT_EQ(whole.result.compare(0, cancelled.result.size(), cancelled.result), 0) << what;
        EXPECT_LE(cancelled.hits, whole.hits) << what;
        EXPECT_LE(cancelled.outcome.filesDone, whole.outcome.filesDone) << what;
        // What was told of the files searched comes as it comes in the whole run.
        std::vector<std::string> told = cancelled.events;
        told.erase(std::find(told.begin(), told.end(), "controls refreshed"), told.end());
        ASSERT_LE(told.size(), whole.events.size()) << what;
        EXPECT_TRUE(std::equal(told.begin(), told.end(), whole.events.begin())) << what;
    }
}

// Workers that run ahead of a run's thread that takes nothing stop at the
// bound; taken in order afterwards, their recordings hold every hit.
// Takes every piece of file's recording from workers as it comes: the
// bytes it writes to the result, and how the file ended.
std::string TakeWritten(DirectoryWorkers& workers, std::size_t file, FileEnding& ending)
{
    std::string written;
    FileRecording piece;
    while (workers.Take(file, piece, ending, std::chrono::milliseconds(100)))
        for (const RecordedCall& call : piece.calls)
            if (call.kind == RecordedCall::Kind::Write)
                written += piece.Text(call);
    return written;
}

TEST(DirectoryWorkers, AWorkerAheadHoldsNoMoreThanTheBoundBeforeItWaits)
{
    TempTree tree;
    ASSERT_TRUE(tree.Valid());
    std::string text;
    for (int line = 0; line < 2000; ++line)
        text += "hit " + std::to_string(line) + "\n";
    std::vector<std::string> files;
    for (int file = 0; file < 8; ++file)
        files.push_back(tree.Write("f" + std::to_string(file) + ".txt", text));
    RunHarness run;
    run.job.DirMode = 1;
    run.Add("hit");
    const CompiledConditions conditions(run.list, run.job);
    constexpr std::size_t Bound = 4096;
    DirectoryWorkers workers({run.job, conditions, files, std::nullopt, false, Bound}, 3);
    while (!workers.Idle())
        std::this_thread::yield();
    // A piece passed on is about the bound; the worker then waits.
    EXPECT_LE(workers.MostHeld(), 2 * Bound + 1024);

    for (std::size_t file = 0; file < files.size(); ++file) {
        FileEnding ending;
        EXPECT_EQ(TakeWritten(workers, file, ending), text) << file;
        EXPECT_EQ(ending.kind, FileEnding::Kind::Searched);
    }
}

// Many small files go on to the run's thread, which waits for each in turn,
// in few hand-overs: the threads meet about once for each take of files, not
// once for every file.
TEST(DirectoryWorkers, SmallFilesAreHandedOnTogether)
{
    TempTree tree;
    ASSERT_TRUE(tree.Valid());
    std::vector<std::string> files;
    for (int file = 0; file < 200; ++file)
        files.push_back(tree.Write("f" + std::to_string(file) + ".txt", "hit " + std::to_string(file) + "\n"));
    RunHarness run;
    run.job.DirMode = 1;
    run.Add("hit");
    const CompiledConditions conditions(run.list, run.job);
    DirectoryWorkers workers({run.job, conditions, files, std::nullopt, false}, 2);

    for (std::size_t file = 0; file < files.size(); ++file) {
        FileEnding ending;
        EXPECT_EQ(TakeWritten(workers, file, ending), "hit " + std::to_string(file) + "\n");
        EXPECT_EQ(ending.kind, FileEnding::Kind::Searched);
    }
    EXPECT_LT(workers.HandOvers(), files.size() / 4);
}

}  // namespace
