// A source that another program changes during a run: shortened after the
// count, after the first stretch, during the last stretches or within its
// last page, or overwritten in place, in a small file (whose stretches are
// all searched ahead at once) and a large one, held in memory (mapped) or
// read from disk. Whatever the moment, the file ends with its read error and
// counts as unreadable, and the result holds only the file's own records, in
// order, never the zeros read past a new end.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "RunHarness.h"
#include "TempTree.h"
#include "engine/Messages.h"
#include "tests/platform/files/FileChanges.h"

namespace {

using platform::testing::OverwriteInPlace;
using platform::testing::Shorten;

constexpr const char* ShortenedReason = "the file was shortened while it was being read";
constexpr const char* ChangedReason = "the file changed while it was being read";

// Records of 100 bytes with their line end, so that the scan's stretches
// (the whole records in a mebibyte) hold 10485 records each.
constexpr std::int64_t RecordBytes = 100;
constexpr std::int64_t RecordsPerStretch = (1 << 20) / RecordBytes;

std::string RecordOf(std::int64_t n)
{
    return std::to_string(1000000 + n) + "," + std::string(RecordBytes - 9, static_cast<char>('a' + n % 26));
}

// The bytes of a source of count such records.
std::string SourceOf(std::int64_t count)
{
    std::string bytes;
    for (std::int64_t n = 0; n < count; ++n)
        bytes += RecordOf(n) + "\n";
    return bytes;
}

// Every record of bytes (whole lines), as the result holds it.
std::string HitsOf(std::string_view bytes)
{
    std::string hits;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find('\n', at);
        hits.append(bytes.substr(at, end - at));
        hits += "\r\n";
        at = end + 1;
    }
    return hits;
}

// When another program changes which file, and how.
struct Change {
    std::string path;
    std::int64_t atRecord = 0;  // when the scan shows this record (from 1) as read; 0: before the scan
    std::function<bool(const std::string&)> make;
    bool made = false;
};

// A progress display that makes the change at its moment.
class ChangingMonitor : public RecordingMonitor {
public:
    ChangingMonitor(ProgressLog& log, EventLog& events, Change& change) : RecordingMonitor(log, events), m_change(change)
    {
    }
    void SetFileInfo(const std::string& path, int fileNumber, int fileTotal) override
    {
        RecordingMonitor::SetFileInfo(path, fileNumber, fileTotal);
        if (path == m_change.path && m_change.atRecord == 0)
            Make();
    }
    void SetRecordPos(std::int64_t recordNumber) override
    {
        RecordingMonitor::SetRecordPos(recordNumber);
        if (m_change.atRecord > 0 && recordNumber >= m_change.atRecord)
            Make();
    }

private:
    void Make()
    {
        if (!m_change.made)
            m_change.made = m_change.make(m_change.path);
    }
    Change& m_change;
};

class ChangingHarness : public RunHarness {
public:
    ChangingHarness() = default;
    // A file-mode run over source, a file of tree, into a result beside it.
    ChangingHarness(const TempTree& tree, const std::string& source, int OnMemory)
    {
        job.SourceFile = source;
        job.ResultFile = tree.Path("result.txt");
        job.OnMemory = OnMemory;
    }

    std::unique_ptr<ProgressMonitor> OpenProgress(const std::string& message) override
    {
        log.Add("progress opened " + message);
        return std::make_unique<ChangingMonitor>(progress, log, change);
    }
    Change change;
};

struct ChangeCase {
    const char* name;
    std::int64_t records;
    std::int64_t atRecord;
    std::function<bool(const std::string&, std::int64_t size)> make;
    const char* reason;
};

void PrintTo(const ChangeCase& change, std::ostream* out)
{
    *out << change.name;
}

// Shortened to a size that ends within a record, not on a page.
auto ShortenTo(std::int64_t size)
{
    return [size](const std::string& path, std::int64_t) { return Shorten(path, size); };
}

auto ShortenBy(std::int64_t bytes)
{
    return [bytes](const std::string& path, std::int64_t size) { return Shorten(path, size - bytes); };
}

class SourceChangedDuringTheRun : public ::testing::TestWithParam<ChangeCase> {};

// Every record is a hit ("*"); a second condition makes the search run ahead
// of the scan on other threads in memory mode.
TEST_P(SourceChangedDuringTheRun, EndsTheFileWithItsReadErrorAndWritesOnlyItsOwnRecords)
{
    TempTree tree;
    ASSERT_TRUE(tree.Valid());
    const std::string bytes = SourceOf(GetParam().records);
    const std::string allHits = HitsOf(bytes);
    for (int OnMemory : {1, 0}) {
        SCOPED_TRACE(OnMemory == 1 ? "in memory" : "from disk");
        ChangingHarness run(tree, tree.Write("source.csv", bytes), OnMemory);
        run.Add("*");
        run.Add("東京都");
        const auto size = static_cast<std::int64_t>(bytes.size());
        run.change = {run.job.SourceFile, GetParam().atRecord,
                      [&](const std::string& path) { return GetParam().make(path, size); }};

        const RunOutcome outcome = run.Run();

        ASSERT_TRUE(run.change.made);
        EXPECT_EQ(outcome.unreadableSources, 1);
        const std::vector<std::string> prompts = run.Prompts();
        EXPECT_EQ(std::count(prompts.begin(), prompts.end(), msg::SourceRead(run.job.SourceFile, GetParam().reason)),
                  1);
        const std::string result = TempTree::Read(run.job.ResultFile);
        EXPECT_EQ(result.find('\0'), std::string::npos) << "zeros read past the new end were written";
        // A file changed in place, before the scan, is searched as it is now.
        const std::string now = TempTree::Read(run.job.SourceFile);
        const std::string hits = now.size() == bytes.size() ? HitsOf(now) : allHits;
        EXPECT_TRUE(hits.starts_with(result)) << "the result holds other than the file's records, in order";
        EXPECT_EQ(run.HitCount, std::count(result.begin(), result.end(), '\n'));
    }
}

constexpr std::int64_t Small = 25000;  // three stretches
constexpr std::int64_t Large = 60000;  // six stretches, more than are searched ahead
constexpr std::int64_t InTheSecondStretch = RecordsPerStretch + 16;
constexpr std::int64_t InTheLastStretch(std::int64_t records)
{
    return records / RecordsPerStretch * RecordsPerStretch + 531;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SourceChangedDuringTheRun,
    ::testing::Values(
        ChangeCase{"SmallShortenedAfterTheCount", Small, 0, ShortenTo(1'000'050), ShortenedReason},
        ChangeCase{"SmallShortenedAfterTheFirstStretch", Small, InTheSecondStretch, ShortenTo(1'500'050),
                   ShortenedReason},
        ChangeCase{"SmallShortenedInTheLastStretch", Small, InTheLastStretch(Small), ShortenTo(2'200'050),
                   ShortenedReason},
        ChangeCase{"SmallShortenedInItsLastPage", Small, InTheLastStretch(Small), ShortenBy(30), ShortenedReason},
        ChangeCase{"SmallOverwrittenInPlaceAfterTheCount", Small, 0,
                   [](const std::string& path, std::int64_t) { return OverwriteInPlace(path, 1'500'000, "X"); },
                   ChangedReason},
        ChangeCase{"LargeShortenedAfterTheCount", Large, 0, ShortenTo(3'000'050), ShortenedReason},
        ChangeCase{"LargeShortenedAfterTheFirstStretch", Large, InTheSecondStretch, ShortenTo(3'000'050),
                   ShortenedReason},
        ChangeCase{"LargeShortenedInTheLastStretch", Large, InTheLastStretch(Large), ShortenTo(5'600'050),
                   ShortenedReason},
        ChangeCase{"LargeShortenedInItsLastPage", Large, InTheLastStretch(Large), ShortenBy(30), ShortenedReason}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// Without a hit to write after the change, the pass's own looks at the file
// (after every stretch, at its end) still tell it, also when every stretch
// was taken before the change (a small file, in its last stretch).
TEST(SourceChanged, AFileShortenedWhereNothingHitsIsToldAllTheSame)
{
    TempTree tree;
    ASSERT_TRUE(tree.Valid());
    const std::string bytes = SourceOf(Small);
    for (int OnMemory : {1, 0}) {
        SCOPED_TRACE(OnMemory == 1 ? "in memory" : "from disk");
        ChangingHarness run(tree, tree.Write("source.csv", bytes), OnMemory);
        run.Add("東京都");
        run.change = {run.job.SourceFile, InTheLastStretch(Small),
                      [](const std::string& path) { return Shorten(path, 2'200'050); }};

        const RunOutcome outcome = run.Run();

        ASSERT_TRUE(run.change.made);
        EXPECT_EQ(outcome.unreadableSources, 1);
        EXPECT_EQ(run.Prompts().front(), msg::SourceRead(run.job.SourceFile, ShortenedReason));
        EXPECT_EQ(run.HitCount, 0);
    }
}

// A directory run tells the changed file and goes on with the next; with
// ListSeq the file's first pass that finds the change ends its passes, so it
// is told once. (A file with a byte-order mark is one the scan reads from
// disk itself.)
TEST(SourceChanged, ADirectoryRunTellsTheChangedFileOnceAndGoesOnWithTheNext)
{
    TempTree tree;
    ASSERT_TRUE(tree.Valid());
    ChangingHarness run;
    const std::string a = tree.Write("data/a.txt", "\xEF\xBB\xBF" + LfLines({"hit 1", "hit 2", "hit 3"}));
    const std::string b = tree.Write("data/b.txt", LfLines({"hit 4"}));
    run.job.DirMode = 1;
    run.job.SearchDir = tree.Path("data");
    run.job.SearchFile = "*.txt";
    run.job.ListSeq = 1;
    run.job.ResultFile = tree.Path("result.txt");
    run.Add("hit");
    run.Add("1");
    run.change = {a, 0, [](const std::string& path) { return OverwriteInPlace(path, 3, "H"); }};

    const RunOutcome outcome = run.Run();

    ASSERT_TRUE(run.change.made);
    EXPECT_EQ(outcome.unreadableSources, 1);
    EXPECT_EQ(outcome.filesDone, 2);
    const std::vector<std::string> prompts = run.Prompts();
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), msg::SourceRead(a, ChangedReason)), 1);
    EXPECT_EQ(TempTree::Read(run.job.ResultFile), CrLfLines({"hit 2", "hit 3", "hit 4"}));
}

// A directory run's file read once, whole, and found unchanged at its end is
// searched as it was read: a change made after that reading touches neither
// its count nor its hits.
TEST(SourceChanged, ADirectoryRunSearchesAFileAsItsOneReadingFoundIt)
{
    TempTree tree;
    ASSERT_TRUE(tree.Valid());
    ChangingHarness run;
    const std::string a = tree.Write("data/a.txt", LfLines({"hit 1", "hit 2", "hit 3"}));
    run.job.DirMode = 1;
    run.job.SearchDir = tree.Path("data");
    run.job.SearchFile = "*.txt";
    run.job.ResultFile = tree.Path("result.txt");
    run.Add("hit");
    run.change = {a, 0, [](const std::string& path) { return Shorten(path, 3); }};

    const RunOutcome outcome = run.Run();

    ASSERT_TRUE(run.change.made);
    EXPECT_EQ(outcome.unreadableSources, 0);
    EXPECT_EQ(run.Prompts().size(), 1u) << "the summary alone";
    EXPECT_EQ(TempTree::Read(run.job.ResultFile), CrLfLines({"hit 1", "hit 2", "hit 3"}));
}

}  // namespace
