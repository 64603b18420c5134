// The census counted on several threads gives the census of one thread, for
// any number of workers, and stopping it early neither waits nor crashes.

#include "engine/ParallelCensus.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Records of 0 to 11 fields, some quoted, some CR LF, cut into stretches of
// 1 to 20 whole records; the last record has no line end.
std::vector<std::string> RandomStretches(std::mt19937& random, int count)
{
    std::vector<std::string> stretches;
    for (int n = 0; n < count; ++n) {
        std::string stretch;
        for (int record = static_cast<int>(random() % 20); record >= 0; --record) {
            for (int field = static_cast<int>(random() % 12); field > 0; --field)
                stretch += random() % 5 == 0 ? "\"a,b\"," : "x\x82\xA0,";
            stretch += random() % 2 == 0 ? "\r\n" : "\n";
        }
        stretches.push_back(std::move(stretch));
    }
    stretches.back() += "last,record";
    return stretches;
}

TEST(ParallelCensus, CountsAsOneCensusWithAnyNumberOfWorkers)
{
    std::mt19937 random(7);
    const std::vector<std::string> stretches = RandomStretches(random, 500);
    RecordCensus expected(',', RecordCensus::Fields::Delimited);
    for (const std::string& stretch : stretches)
        expected.Add(stretch);

    for (unsigned workers : {0u, 1u, 3u}) {
        ParallelCensus counting(',', RecordCensus::Fields::Delimited, workers);
        for (const std::string& stretch : stretches)
            counting.Add(stretch);
        const RecordCensus census = counting.Finish();
        EXPECT_EQ(census.Records(), expected.Records()) << workers << " workers";
        EXPECT_EQ(census.LargestFieldCount(), expected.LargestFieldCount()) << workers << " workers";
        EXPECT_EQ(census.SmallestFieldCount(), expected.SmallestFieldCount()) << workers << " workers";
        EXPECT_EQ(counting.Records(), expected.Records()) << workers << " workers";
    }
}

TEST(ParallelCensus, PlainTextCountsEveryRecordAsOneField)
{
    ParallelCensus counting(',', RecordCensus::Fields::PlainText, 2);
    for (int n = 0; n < 50; ++n)
        counting.Add("a,b,c\n\n");
    const RecordCensus census = counting.Finish();
    EXPECT_EQ(census.Records(), 100);
    EXPECT_EQ(census.LargestFieldCount(), 1);
    EXPECT_EQ(census.SmallestFieldCount(), 1);
}

TEST(ParallelCensus, EndsWithoutFinishingWhenTheReadingStops)
{
    std::mt19937 random(8);
    const std::vector<std::string> stretches = RandomStretches(random, 200);
    {
        // Left without Finish, as a reading that fails leaves it: the workers end.
        ParallelCensus counting(',', RecordCensus::Fields::Delimited, 2);
        for (const std::string& stretch : stretches)
            counting.Add(stretch);
    }
    ParallelCensus unused(',', RecordCensus::Fields::Delimited, 2);
    EXPECT_EQ(unused.Finish().Records(), 0);
}

}  // namespace
