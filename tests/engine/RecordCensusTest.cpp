// The survey's census against counting record by record with CountFields, on
// random records full of the bytes the masks must judge: quotes, delimiters,
// lead bytes before them, CR, and records across the 64-byte blocks.

#include "engine/RecordCensus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/FieldSplit.h"
#include "platform/files/RecordBlock.h"
#include "platform/text/Cp932View.h"

namespace {

struct Expected {
    std::int64_t records = 0;
    std::int64_t largest = 0;
    std::int64_t smallest = 0;
};

// Cuts bytes one record at a time with platform::TakeRecord, counts each record, and takes its
// field count from CountFields (PlainText counts one field per record). A record whose count is
// not positive is still counted as a record but leaves largest and smallest alone. Example: two
// records counted 2 and 1 give records 2, largest 2, smallest 1.
Expected CountOneByOne(std::string_view bytes, char delimiter, RecordCensus::Fields fields)
{
    Expected expected;
    std::int64_t smallest = INT64_MAX;
    while (!bytes.empty()) {
        // The loop can end only if TakeRecord takes the record off the front of bytes.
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

// Random records of pieces.
std::string RandomRecords(std::mt19937& random, const std::vector<std::string>& pieces)
{
    // The distribution covers every index of pieces, so pieces must not be empty.
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    std::string bytes;
    // Draws 0 to 30 records of 0 to 40 pieces each, so both an empty stretch and empty records
    // occur.
    for (int record = std::uniform_int_distribution<int>(0, 30)(random); record > 0; --record) {
        for (int n = length(random); n > 0; --n)
            bytes += pieces[pick(random)];
        // One record end in three is CR LF and the rest LF; pieces also hold lone CRs, so a CR
        // without an LF after it turns up inside records too.
        bytes += random() % 3 == 0 ? "\r\n" : "\n";
    }
    // One stretch in three ends with a piece after its last line end, which makes a final record
    // with no line end.
    if (random() % 3 == 0)
        bytes += pieces[pick(random)];
    return bytes;
}

std::string RandomRecords(std::mt19937& random)
{
    // 22 pieces; the comma is listed twice, so it alone is drawn one time in eleven.
    static const std::vector<std::string> pieces = {
        "a", "b", ",", ",", "\t", "|", ";", "\"", "\"\"", "\r", "\x82", "\x82\xA0", "\x83|", "\x83\x5C",
        "\x81,", "\x82\"", "\xE0\x81", "\x81\x81", "\xA0", "\xFC", "        ", "x,y,z,w"};
    return RandomRecords(random, pieces);
}

// UTF-8 records: characters whose last byte is in the lead-byte range (ポ),
// whose view's second byte is | or \ (ポ, 表), half-width kana, characters
// without a view, broken bytes, and the bytes the masks judge.
std::string RandomUtf8Records(std::mt19937& random)
{
    static const std::vector<std::string> pieces = {
        "a", ",", ",", "\t", "|", ";", "\"", "\"\"", "\r", "ポ", "ポ,", "表", "ｱ", "あ\"", "\xF0\x9F\x98\x80",
        "\xE3\x81", "\x82", "\xB1", "x,y,z"};
    return RandomRecords(random, pieces);
}

// Every set of vector instructions this processor runs.
std::vector<RecordCensus::Instructions> InstructionsRun()
{
    // Keeps only the sets that RecordCensus::Runs accepts, so the parameterized tests run only
    // with instructions this processor can execute.
    std::vector<RecordCensus::Instructions> run;
    for (const auto instructions : {RecordCensus::Instructions::Sse2, RecordCensus::Instructions::Avx2,
                                    RecordCensus::Instructions::Avx512})
        if (RecordCensus::Runs(instructions))
            run.push_back(instructions);
    return run;
}

class RecordCensusWith : public testing::TestWithParam<RecordCensus::Instructions> {};

INSTANTIATE_TEST_SUITE_P(Instructions, RecordCensusWith, testing::ValuesIn(InstructionsRun()),
                         [](const auto& info) {
                             // Any value other than Avx2 or Avx512 is named Sse2, and
                             // InstructionsRun offers only those three sets.
                             switch (info.param) {
                             case RecordCensus::Instructions::Avx2: return "Avx2";
                             case RecordCensus::Instructions::Avx512: return "Avx512";
                             default: return "Sse2";
                             }
                         });

TEST_P(RecordCensusWith, CountsLikeCountFieldsRecordByRecord)
{
    // The fixed seed repeats the same rounds on every run, so the round number in a failure
    // message is enough to reproduce it.
    std::mt19937 random(64);
    const char delimiters[] = {',', '\t', '|', ';', '\n', '\x82', '"', '\r', '\xA0'};
    for (int round = 0; round < 3000; ++round) {
        const std::string bytes = RandomRecords(random);
        // The delimiter cycles with round % 9 and PlainText comes with round % 7; 7 and 9 share no
        // factor, so every delimiter is met in both field modes.
        const char delimiter = delimiters[round % std::size(delimiters)];
        const auto fields = round % 7 == 0 ? RecordCensus::Fields::PlainText : RecordCensus::Fields::Delimited;
        const Expected expected = CountOneByOne(bytes, delimiter, fields);

        // Whole, and cut into stretches at random record ends, counted by
        // one census, or by two at random and merged.
        RecordCensus whole(delimiter, fields, RecordCensus::Characters::Cp932, GetParam());
        whole.Add(bytes);
        // pieces receives every stretch in order. Each stretch also goes to either merged or other
        // at random, so the two share the bytes between them before the Merge call.
        RecordCensus pieces(delimiter, fields, RecordCensus::Characters::Cp932, GetParam());
        RecordCensus merged(delimiter, fields, RecordCensus::Characters::Cp932, GetParam());
        RecordCensus other(delimiter, fields, RecordCensus::Characters::Cp932, GetParam());
        std::string_view rest = bytes;
        while (!rest.empty()) {
            // Takes 1 to 4 records, each ending just after an LF, or the whole rest when no LF
            // remains. Example: with rest "a\nb\nc" and 2 records, cut is 4. Each Add therefore
            // starts at a record start.
            std::size_t cut = 0;
            for (int records = static_cast<int>(random() % 4) + 1; records > 0 && cut < rest.size(); --records) {
                const std::size_t end = rest.find('\n', cut);
                cut = end == std::string_view::npos ? rest.size() : end + 1;
            }
            pieces.Add(rest.substr(0, cut));
            (random() % 2 == 0 ? merged : other).Add(rest.substr(0, cut));
            rest.remove_prefix(cut);
        }
        // Merge runs only after every Add; the stretches of merged and other are interleaved, so
        // the merged result must not depend on which census counted which records.
        merged.Merge(other);
        for (const RecordCensus* census : {&whole, &pieces, &merged}) {
            ASSERT_EQ(census->Records(), expected.records) << "round " << round;
            ASSERT_EQ(census->LargestFieldCount(), expected.largest) << "round " << round;
            ASSERT_EQ(census->SmallestFieldCount(), expected.smallest) << "round " << round;
        }
    }
}

TEST_P(RecordCensusWith, JudgesSecondBytesAndQuotesAcrossBlockEnds)
{
    // A double-byte character whose lead byte ends a 64-byte block makes the
    // next block's first byte (a comma, a quote) part of it.
    for (std::size_t pad = 56; pad < 72; ++pad) {
        for (const char* tail : {"\x82,b,c", "\x82\",b,c", "\x81\x81,b", "\"a,\x82\",b\",c"}) {
            // pad runs from 56 to 71, which moves the tail's first bytes across offset 64.
            // Example: pad 63 puts the tail's first byte at offset 63, the last byte of a block,
            // and the next byte at 64.
            const std::string record = std::string(pad, 'a') + tail;
            RecordCensus census(',', RecordCensus::Fields::Delimited, RecordCensus::Characters::Cp932, GetParam());
            // The second copy starts pad + tail + 2 bytes later, so each pad tests two block
            // offsets. No line end follows it, so Records is 2.
            census.Add(record + "\r\n" + record);
            // Both copies hold the same record, so the largest count equals one CountFields call.
            EXPECT_EQ(census.LargestFieldCount(), CountFields(record, ',')) << pad << " " << tail;
            EXPECT_EQ(census.Records(), 2);
        }
    }
}

TEST_P(RecordCensusWith, CountsStretchesOfManyRunsOfBlocks)
{
    // The masks are made 4 KiB at a time: stretches of random records cut to
    // sizes about and on those edges and the 64-byte ones.
    std::mt19937 random(65);
    for (const std::size_t size : {4095u, 4096u, 4097u, 4096u + 64u, 8191u, 8192u, 12288u + 63u, 20000u}) {
        for (int round = 0; round < 20; ++round) {
            std::string bytes;
            // Stretches are joined as they come; a stretch without a final line end runs into the
            // next one's first record. Expected is counted from these same bytes.
            while (bytes.size() < size)
                bytes += RandomRecords(random);
            // Cutting to size usually ends the bytes in the middle of a record.
            bytes.resize(size);
            RecordCensus census(',', RecordCensus::Fields::Delimited, RecordCensus::Characters::Cp932, GetParam());
            census.Add(bytes);
            const Expected expected = CountOneByOne(bytes, ',', RecordCensus::Fields::Delimited);
            ASSERT_EQ(census.Records(), expected.records) << size << " round " << round;
            ASSERT_EQ(census.LargestFieldCount(), expected.largest) << size << " round " << round;
            ASSERT_EQ(census.SmallestFieldCount(), expected.smallest) << size << " round " << round;
        }
    }
}

TEST_P(RecordCensusWith, CountsUtf8RecordsAsTheirViewsWouldBeCounted)
{
    std::mt19937 random(66);
    const char delimiters[] = {',', '\t', '|', ';', '\n', '\x82', '"', '\r', '\xB1'};
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        // Every fifth round builds at least 5000 bytes, so the UTF-8 path crosses many blocks; the
        // other rounds stop at the first stretch that is not empty.
        while (bytes.size() < static_cast<std::size_t>(round % 5 == 0 ? 5000 : 1))
            bytes += RandomUtf8Records(random);
        const char delimiter = delimiters[round % std::size(delimiters)];
        const auto fields = round % 7 == 0 ? RecordCensus::Fields::PlainText : RecordCensus::Fields::Delimited;
        // Expected is counted on the code page 932 view with the Cp932 rules, while the census
        // gets the raw UTF-8 bytes with Characters::Utf8; the two must agree.
        std::string view;
        cp932::AppendView(bytes, view);
        const Expected expected = CountOneByOne(view, delimiter, fields);
        RecordCensus census(delimiter, fields, RecordCensus::Characters::Utf8, GetParam());
        census.Add(bytes);
        ASSERT_EQ(census.Records(), expected.records) << "round " << round;
        ASSERT_EQ(census.LargestFieldCount(), expected.largest) << "round " << round;
        ASSERT_EQ(census.SmallestFieldCount(), expected.smallest) << "round " << round;
    }
}

TEST(RecordCensus, EmptyRecordsCountAsRecordsButNotAsFieldCounts)
{
    RecordCensus census(',', RecordCensus::Fields::Delimited);
    // CR LF, LF and CR LF end three empty records.
    census.Add("\r\n\n\r\n");
    EXPECT_EQ(census.Records(), 3);
    EXPECT_EQ(census.LargestFieldCount(), 0);
    EXPECT_EQ(census.SmallestFieldCount(), 0);
    RecordCensus plain(',', RecordCensus::Fields::PlainText);
    plain.Add("\r\n\n\r\n");
    // In PlainText every record counts as one field, even an empty one, so the smallest count is 1
    // and not 0.
    EXPECT_EQ(plain.SmallestFieldCount(), 1);
}

}  // namespace
