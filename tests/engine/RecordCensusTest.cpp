// The survey's census against counting record by record with CountFields, on
// random records full of the bytes the masks must judge: quotes, delimiters,
// lead bytes before them, CR, and records across the 64-byte blocks.

#include "engine/RecordCensus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/FieldSplit.h"
#include "platform/files/RecordBlock.h"

namespace {

struct Expected {
    std::int64_t records = 0;
    std::int64_t largest = 0;
    std::int64_t smallest = 0;
};

Expected CountOneByOne(std::string_view bytes, char delimiter, RecordCensus::Fields fields)
{
    Expected expected;
    std::int64_t smallest = INT64_MAX;
    while (!bytes.empty()) {
        const std::string_view record = platform::TakeRecord(bytes);
        const std::int64_t count = fields == RecordCensus::Fields::PlainText ? 1 : CountFields(record, delimiter);
        ++expected.records;
        if (count > 0) {
            expected.largest = std::max(expected.largest, count);
            smallest = std::min(smallest, count);
        }
    }
    expected.smallest = smallest == INT64_MAX ? 0 : smallest;
    return expected;
}

std::string RandomRecords(std::mt19937& random)
{
    static const std::vector<std::string> pieces = {
        "a", "b", ",", ",", "\t", "|", ";", "\"", "\"\"", "\r", "\x82", "\x82\xA0", "\x83|", "\x83\x5C",
        "\x81,", "\x82\"", "\xE0\x81", "\x81\x81", "\xA0", "\xFC", "        ", "x,y,z,w"};
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    std::string bytes;
    for (int record = std::uniform_int_distribution<int>(0, 30)(random); record > 0; --record) {
        for (int n = length(random); n > 0; --n)
            bytes += pieces[pick(random)];
        bytes += random() % 3 == 0 ? "\r\n" : "\n";
    }
    if (random() % 3 == 0)
        bytes += pieces[pick(random)];
    return bytes;
}

TEST(RecordCensus, CountsLikeCountFieldsRecordByRecord)
{
    std::mt19937 random(64);
    const char delimiters[] = {',', '\t', '|', ';', '\n', '\x82', '"', '\r', '\xA0'};
    for (int round = 0; round < 3000; ++round) {
        const std::string bytes = RandomRecords(random);
        const char delimiter = delimiters[round % std::size(delimiters)];
        const auto fields = round % 7 == 0 ? RecordCensus::Fields::PlainText : RecordCensus::Fields::Delimited;
        const Expected expected = CountOneByOne(bytes, delimiter, fields);

        // Whole, and cut into stretches at random record ends, counted by
        // one census, or by two at random and merged.
        RecordCensus whole(delimiter, fields);
        whole.Add(bytes);
        RecordCensus pieces(delimiter, fields);
        RecordCensus merged(delimiter, fields);
        RecordCensus other(delimiter, fields);
        std::string_view rest = bytes;
        while (!rest.empty()) {
            std::size_t cut = 0;
            for (int records = static_cast<int>(random() % 4) + 1; records > 0 && cut < rest.size(); --records) {
                const std::size_t end = rest.find('\n', cut);
                cut = end == std::string_view::npos ? rest.size() : end + 1;
            }
            pieces.Add(rest.substr(0, cut));
            (random() % 2 == 0 ? merged : other).Add(rest.substr(0, cut));
            rest.remove_prefix(cut);
        }
        merged.Merge(other);
        for (const RecordCensus* census : {&whole, &pieces, &merged}) {
            ASSERT_EQ(census->Records(), expected.records) << "round " << round;
            ASSERT_EQ(census->LargestFieldCount(), expected.largest) << "round " << round;
            ASSERT_EQ(census->SmallestFieldCount(), expected.smallest) << "round " << round;
        }
    }
}

TEST(RecordCensus, JudgesSecondBytesAndQuotesAcrossBlockEnds)
{
    // A double-byte character whose lead byte ends a 64-byte block makes the
    // next block's first byte (a comma, a quote) part of it.
    for (std::size_t pad = 56; pad < 72; ++pad) {
        for (const char* tail : {"\x82,b,c", "\x82\",b,c", "\x81\x81,b", "\"a,\x82\",b\",c"}) {
            const std::string record = std::string(pad, 'a') + tail;
            RecordCensus census(',', RecordCensus::Fields::Delimited);
            census.Add(record + "\r\n" + record);
            EXPECT_EQ(census.LargestFieldCount(), CountFields(record, ',')) << pad << " " << tail;
            EXPECT_EQ(census.Records(), 2);
        }
    }
}

TEST(RecordCensus, EmptyRecordsCountAsRecordsButNotAsFieldCounts)
{
    RecordCensus census(',', RecordCensus::Fields::Delimited);
    census.Add("\r\n\n\r\n");
    EXPECT_EQ(census.Records(), 3);
    EXPECT_EQ(census.LargestFieldCount(), 0);
    EXPECT_EQ(census.SmallestFieldCount(), 0);
    RecordCensus plain(',', RecordCensus::Fields::PlainText);
    plain.Add("\r\n\n\r\n");
    EXPECT_EQ(plain.SmallestFieldCount(), 1);
}

}  // namespace
