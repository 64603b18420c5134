// The candidates the survey's census holds for the scan: for every stretch
// the scan cuts from the block the survey kept, nothing, or exactly what a
// search of that stretch finds.

#include "engine/HeldCandidates.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RunHarness.h"
#include "TempTree.h"
#include "engine/SourceStretches.h"
#include "engine/SourceSurvey.h"

namespace {

// The records of stretch before offset, and all of them.
std::int64_t RecordsBefore(std::string_view stretch, std::size_t offset)
{
    // Counts only line feeds in the first offset bytes, so a CR before LF stays inside its record;
    // offset may not pass the end of stretch.
    return static_cast<std::int64_t>(std::count(stretch.begin(), stretch.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}
std::int64_t RecordsIn(std::string_view stretch)
{
    // A last record without a line end still counts: "a\nb" gives 1 + 1 = 2, "a\nb\n" gives 2 + 0,
    // and an empty stretch gives 0.
    return RecordsBefore(stretch, stretch.size()) + (!stretch.empty() && stretch.back() != '\n' ? 1 : 0);
}

// Whether held are the candidates searched in stretch, each numbered.
bool SameCandidates(const CandidateRecords& held, const CandidateRecords& searched, std::string_view stretch)
{
    // The held set must also carry record numbers and the stretch's full record count, because
    // each candidate's RecordsBefore is checked against the line feeds in front of it below.
    if (held.size() != searched.size() || held.Words() != searched.Words() || !held.Numbered()
        || held.Records() != RecordsIn(stretch))
        return false;
    for (std::size_t i = 0; i < held.size(); ++i) {
        // Each held candidate must match the searched one in its byte range, its marks and the
        // number of line feeds before its begin.
        const auto marks = held.Marks(i);
        const auto expected = searched.Marks(i);
        if (held.At(i).begin != searched.At(i).begin || held.At(i).end != searched.At(i).end
            || !std::equal(marks.begin(), marks.end(), expected.begin())
            || held.RecordsBefore(i) != RecordsBefore(stretch, held.At(i).begin))
            return false;
    }
    return true;
}

// Records with the conditions' texts here and there, some without a line end at the end.
std::string Source()
{
    std::string bytes;
    // Record i gets "abc" when i is a multiple of 7 and 東京 when it is a multiple of 11: record 0
    // is "0,abc,東京\r\n", record 1 is "1,x,y\n"; every third record ends in CR LF.
    for (int i = 0; i < 600; ++i) {
        bytes += std::to_string(i) + (i % 7 == 0 ? ",abc," : ",x,") + (i % 11 == 0 ? Sjis("東京") : "y");
        bytes += i % 3 == 0 ? "\r\n" : "\n";
    }
    // The last record has no line end but still holds "abc", so the final stretch ends inside a
    // record and still has a hit.
    return bytes + "tail abc";
}

// width is the stretch width set for the test and budget goes to HeldCandidates; all and some
// choose which of the three outcome checks at the end applies.
struct Held {
    std::size_t width;
    std::size_t budget;
    bool all;   // every stretch held
    bool some;  // at least one held, and one not
};

void PrintTo(const Held& held, std::ostream* out)
{
    *out << "stretches of " << held.width << ", " << held.budget << " bytes held";
}

class HeldByCensus : public ::testing::TestWithParam<Held> {};

TEST_P(HeldByCensus, HoldsForAStretchOfTheScanExactlyWhatItsSearchFinds)
{
    // Kept until the end of the test, so the survey and the stretches cut below both run while it
    // is in effect.
    const SourceStretches::ScopedWidth width(GetParam().width);
    TempTree tree;
    RunHarness run;
    run.job.OnMemory = 1;
    run.job.SourceFile = tree.Write("source.csv", Source());
    run.Add("abc");
    run.Add("東京");
    // This text occurs nowhere in the source, so it is a condition that never finds anything.
    run.Add("no such text");
    const CompiledConditions conditions(run.list, run.job);
    HeldCandidates held(conditions, GetParam().budget);
    // The census fills held while the survey reads the source.
    ASSERT_EQ(SurveySource(Survey::ForRun, run.job, run.survey, run.prompter, run.busy, &held), SurveyResult::Done);

    PassSearch pass;
    // Compiled for the same arguments that PassFor answers below; another first argument or Utf8
    // gets nullptr.
    pass.Compile(conditions, -1, RecordBytes::Cp932);
    ASSERT_TRUE(pass.search);
    EXPECT_NE(held.PassFor(-1, RecordBytes::Cp932), nullptr);
    EXPECT_EQ(held.PassFor(0, RecordBytes::Cp932), nullptr);
    EXPECT_EQ(held.PassFor(-1, RecordBytes::Utf8), nullptr);
    SourceStretches stretches;
    // Cut from the block the survey kept, with its stamp, as the scan would cut them.
    stretches.FromBlock(run.survey.SourceLines, run.job.SourceFile, run.survey.SourceStamp);
    std::size_t heldCount = 0;
    std::size_t searchedCount = 0;
    std::size_t marked = 0;
    CandidateRecords searched;
    // Every stretch is searched afresh, so a held result is always compared with a real search.
    for (std::string_view stretch; stretches.Next(stretch);) {
        pass.search->Find(stretch, searched);
        marked += searched.size();
        if (const CandidateRecords* found = held.For(stretch)) {
            EXPECT_TRUE(SameCandidates(*found, searched, stretch))
                << "at " << stretch.data() - run.survey.SourceLines.Bytes().data();
            ++heldCount;
        } else {
            ++searchedCount;
        }
        // A stretch cut elsewhere is never taken for a held one.
        EXPECT_EQ(held.For(stretch.substr(0, stretch.size() - 1)), nullptr);
    }
    // Makes sure the conditions found enough for the comparisons to mean something.
    EXPECT_GT(marked, 100u);
    EXPECT_EQ(held.Count(), heldCount);
    // The default budget holds every stretch, 4000 bytes over 100-byte stretches should hold some
    // but not all, and a budget of 0 holds none.
    if (GetParam().all) {
        EXPECT_EQ(searchedCount, 0u);
    } else if (GetParam().some) {
        EXPECT_GT(heldCount, 0u);
        EXPECT_GT(searchedCount, 0u);
    } else {
        EXPECT_EQ(heldCount, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldByCensus,
                         ::testing::Values(Held{SourceStretches::StretchBytes, HeldCandidates::DefaultBudget, true, false},
                                           Held{100, HeldCandidates::DefaultBudget, true, false},
                                           Held{1000, HeldCandidates::DefaultBudget, true, false},
                                           Held{100, 4000, false, true},
                                           Held{1000, 0, false, false}));

TEST(HeldCandidates, NothingIsHeldWhenTheFileIsNotKeptInMemory)
{
    TempTree tree;
    RunHarness run;
    // Without the source in memory there is no kept block to hold candidates for, even though the
    // survey itself completes.
    run.job.OnMemory = 0;
    run.job.SourceFile = tree.Write("source.csv", Source());
    run.Add("abc");
    const CompiledConditions conditions(run.list, run.job);
    HeldCandidates held(conditions);
    ASSERT_EQ(SurveySource(Survey::ForRun, run.job, run.survey, run.prompter, run.busy, &held), SurveyResult::Done);
    EXPECT_EQ(held.Count(), 0u);
}

}  // namespace
