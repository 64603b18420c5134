// A run's passes, shared by the threads that scan its files: each pass is
// compiled once whichever threads ask for it at once, and a thread searching
// with its own scratch finds what a search of its own would.

#include "engine/PassSearch.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "RunHarness.h"
#include "Sjis.h"

namespace {

// Records with the conditions' texts here and there.
std::string Source()
{
    std::string bytes;
    for (int i = 0; i < 2000; ++i)
        bytes += std::to_string(i) + (i % 7 == 0 ? ",abc," : ",x,") + (i % 11 == 0 ? Sjis("東京") : "y") + "\n";
    return bytes;
}

// The records found with their marks, as one list to compare.
std::vector<std::size_t> Found(const CandidateRecords& records)
{
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < records.size(); ++i) {
        found.push_back(records.At(i).begin);
        for (CandidateRecords::Word word : records.Marks(i))
            found.push_back(static_cast<std::size_t>(word));
    }
    return found;
}

struct Asked {
    int conditionIndex;
    RecordBytes recordBytes;
};

TEST(PassSearches, CompilesEachPassOnceForAllThreadsWhichSearchWithTheirOwnScratch)
{
    RunHarness run;
    run.Add("abc");
    run.Add("東京");
    run.Add("no such text");
    const CompiledConditions conditions(run.list, run.job);
    const std::string source = Source();
    constexpr std::array asked{Asked{-1, RecordBytes::Cp932}, Asked{1, RecordBytes::Cp932},
                               Asked{-1, RecordBytes::Utf8}};

    // What each pass, compiled alone, finds.
    std::array<std::vector<std::size_t>, asked.size()> expected;
    for (std::size_t a = 0; a < asked.size(); ++a) {
        PassSearch alone;
        alone.Compile(conditions, asked[a].conditionIndex, asked[a].recordBytes);
        ASSERT_TRUE(alone.search);
        CandidateRecords records;
        alone.search->Find(source, records);
        expected[a] = Found(records);
        ASSERT_FALSE(expected[a].empty());
    }

    PassSearches passes(conditions);
    constexpr int Threads = 4;
    std::array<std::array<const PassSearch*, asked.size()>, Threads> got{};
    std::array<std::array<std::vector<std::size_t>, asked.size()>, Threads> found;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (std::size_t a = 0; a < asked.size(); ++a) {
                const PassSearch& pass = passes.For(asked[a].conditionIndex, asked[a].recordBytes);
                got[t][a] = &pass;
                const CandidateSearch::Scratch scratch = pass.search->NewScratch();
                CandidateRecords records;
                pass.search->Find(source, records, scratch.get());
                found[t][a] = Found(records);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    for (std::size_t a = 0; a < asked.size(); ++a) {
        for (int t = 0; t < Threads; ++t) {
            EXPECT_EQ(got[t][a], got[0][a]) << "pass " << a << ", thread " << t;
            EXPECT_EQ(found[t][a], expected[a]) << "pass " << a << ", thread " << t;
        }
        EXPECT_EQ(got[0][a], &passes.For(asked[a].conditionIndex, asked[a].recordBytes));
        for (std::size_t b = 0; b < a; ++b)
            EXPECT_NE(got[0][a], got[0][b]);
    }
}

}  // namespace
