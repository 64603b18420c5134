// The census counted on several threads gives the census of one thread, for
// any number of workers, and stopping it early neither waits nor crashes; the
// UTF-8 check it runs on the same threads finds the first invalid line.

#include "engine/ParallelCensus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/text/TextEncoding.h"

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

// UTF-8 records of 1 to 4 lines in stretches of 1 to 5 records, with a
// byte invalid in UTF-8 put into some stretches (the first one always at a
// stretch's first byte), so that several stretches hold one.
std::vector<std::string> Utf8StretchesWithFaults(std::mt19937& random, int count, int faults)
{
    std::vector<std::string> stretches;
    for (int n = 0; n < count; ++n) {
        std::string stretch;
        for (int record = static_cast<int>(random() % 5); record >= 0; --record)
            stretch += random() % 2 == 0 ? "a,\xE3\x81\x82\n" : "\xF0\x9F\x98\x80,b\r\n";
        stretches.push_back(std::move(stretch));
    }
    for (int fault = 0; fault < faults; ++fault) {
        std::string& stretch = stretches[random() % stretches.size()];
        stretch.insert(fault == 0 ? 0 : random() % stretch.size(), "\x80");
    }
    return stretches;
}

// The line of the first invalid byte, from the whole text at once.
std::int64_t FirstInvalidLineOf(const std::vector<std::string>& stretches)
{
    std::string text;
    for (const std::string& stretch : stretches)
        text += stretch;
    const std::size_t invalid = platform::FirstInvalidUtf8(text, platform::Utf8Instructions::Plain);
    if (invalid == text.size())
        return 0;
    return std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(invalid), '\n') + 1;
}

TEST(ParallelCensus, FindsTheFirstInvalidUtf8LineWhicheverThreadLooksAtIt)
{
    std::mt19937 random(9);
    for (int faults : {0, 1, 2, 5, 5, 5, 20}) {
        const std::vector<std::string> stretches = Utf8StretchesWithFaults(random, 400, faults);
        const std::int64_t expected = FirstInvalidLineOf(stretches);
        EXPECT_EQ(expected > 0, faults > 0);
        for (unsigned workers : {0u, 1u, 3u}) {
            ParallelCensus counting(',', RecordCensus::Fields::Delimited, workers, RecordCensus::Characters::Utf8,
                                    ParallelCensus::Utf8Check::FirstInvalidLine);
            for (const std::string& stretch : stretches)
                counting.Add(stretch);
            counting.Finish();
            EXPECT_EQ(counting.FirstInvalidUtf8Line(), expected) << faults << " faults, " << workers << " workers";
        }
    }
}

TEST(InvalidUtf8Line, TheEarliestFaultyStretchCountsInWhateverOrderTheyAreLookedAt)
{
    // Three lines, then two with a fault on the second, then one faulty line.
    const std::string stretches[] = {"a\nb\n\xE3\x81\x82\n", "c\n\xFF" "d\n", "\x80\n"};
    const std::int64_t records[] = {3, 2, 1};
    InvalidUtf8Line line;
    for (std::size_t index : {1u, 2u, 0u})
        line.Look(index, stretches[index], records[index]);
    EXPECT_EQ(line.Line(), 5);

    InvalidUtf8Line none;
    none.Look(0, stretches[0], records[0]);
    EXPECT_EQ(none.Line(), 0);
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
