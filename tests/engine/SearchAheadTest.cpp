// The candidate search run ahead on worker threads: the scan receives every
// stretch of the block in order, each with the candidates a search on the
// scan's own thread finds, and stopping early ends the workers.

#include "engine/SearchAhead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlockOfBytes.h"

namespace {

// Records of several megabytes, so that the block makes many stretches; a
// pattern occurs in some of them, more often in some stretches than others.
std::string ManyRecords()
{
    // Records are added until the bytes reach five stretch sizes. Cut at line ends, the block
    // gives at least five stretches, which the first test asserts. Record n gets ",needle" when n
    // is a multiple of 7 and ",hay" when n % 1000 is below 3. For example, n = 0 gives "record
    // 0,needle,hay\r\n" and n = 1 gives "record 1,hay\r\n".
    std::string bytes;
    for (int n = 0; bytes.size() < 5 * SourceStretches::StretchBytes; ++n)
        bytes += "record " + std::to_string(n) + (n % 7 == 0 ? ",needle" : "") + (n % 1000 < 3 ? ",hay" : "") + "\r\n";
    return bytes;
}

// One stretch as the scan saw it: its bytes, the begin and end of each candidate record, and every
// record's mark words laid end to end. The defaulted == compares the stretch by content, so two
// searches match only if all three agree.
struct Found {
    std::string_view stretch;
    std::vector<std::pair<std::size_t, std::size_t>> records;
    std::vector<CandidateRecords::Word> marks;
    bool operator==(const Found&) const = default;
};

// The candidates are copied out at once, so the result stays valid after the next search reuses
// the same CandidateRecords.
Found FoundIn(std::string_view stretch, const CandidateRecords& candidates)
{
    Found found{stretch, {}, {}};
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        found.records.emplace_back(candidates.At(i).begin, candidates.At(i).end);
        for (const CandidateRecords::Word word : candidates.Marks(i))
            found.marks.push_back(word);
    }
    return found;
}

// Three patterns with ids 0, 1 and 2. "record 4" also matches any record whose number begins with
// 4.
const std::vector<WatchedPattern> Patterns{{0, "needle"}, {1, "hay"}, {2, "record 4"}};

TEST(SearchAhead, HandsOutEveryStretchInOrderWithTheCandidatesOfASearchOnOneThread)
{
    const platform::RecordBlock block = BlockOfBytes(ManyRecords());
    const CandidateSearch search(Patterns, 3, CaseMatching::Exact);
    ASSERT_TRUE(search.Ready());

    // The reference is a plain search on this thread, one stretch after another, with the same
    // CandidateSearch the workers use.
    std::vector<Found> expected;
    SourceStretches inOrder;
    inOrder.FromBlock(block, "block.csv", std::nullopt);
    CandidateRecords candidates;
    std::string_view stretch;
    while (inOrder.Next(stretch)) {
        search.Find(stretch, candidates);
        expected.push_back(FoundIn(stretch, candidates));
    }
    ASSERT_GE(expected.size(), 5u);

    // Three rounds, each with a fresh source and SearchAhead, give thread timing more chances to
    // reorder work that must still come out in order.
    for (int round = 0; round < 3; ++round) {
        SourceStretches source;
        source.FromBlock(block, "block.csv", std::nullopt);
        SearchAhead ahead(search, source);
        std::vector<Found> found;
        // Next points this at the candidates of the stretch it returns. FoundIn copies them before
        // the next call.
        const CandidateRecords* aheadCandidates = nullptr;
        while (ahead.Next(stretch, aheadCandidates))
            found.push_back(FoundIn(stretch, *aheadCandidates));
        EXPECT_EQ(found, expected) << "round " << round;
        // Once the block is used up, Next keeps answering false.
        EXPECT_FALSE(ahead.Next(stretch, aheadCandidates));
    }
}

// With zero, one or two stretches asked for, the SearchAhead is destroyed while workers may still
// hold later stretches. The test passes only if that destruction returns.
TEST(SearchAhead, EndsItsWorkersWhenTheScanStopsEarlyOrNeverAsks)
{
    const platform::RecordBlock block = BlockOfBytes(ManyRecords());
    const CandidateSearch search(Patterns, 3, CaseMatching::Exact);
    for (const int asked : {0, 1, 2}) {
        SourceStretches source;
        source.FromBlock(block, "block.csv", std::nullopt);
        SearchAhead ahead(search, source);
        std::string_view stretch;
        const CandidateRecords* candidates = nullptr;
        for (int n = 0; n < asked; ++n) {
            ASSERT_TRUE(ahead.Next(stretch, candidates));
            if (n == 0) {
                // The first stretch begins at the block's start, with record 0 carrying both
                // marks.
                EXPECT_TRUE(stretch.starts_with("record 0,needle,hay\r\nrecord 1,hay\r\n"));
            }
        }
    }
}

// A default RecordBlock has no bytes, so the first Next already answers false.
TEST(SearchAhead, AnEmptyBlockHasNoStretch)
{
    const platform::RecordBlock block;
    const CandidateSearch search(Patterns, 3, CaseMatching::Exact);
    SourceStretches source;
    source.FromBlock(block, "empty.csv", std::nullopt);
    SearchAhead ahead(search, source);
    std::string_view stretch;
    const CandidateRecords* candidates = nullptr;
    EXPECT_FALSE(ahead.Next(stretch, candidates));
}

}  // namespace
