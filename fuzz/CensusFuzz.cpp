// The survey's census on arbitrary bytes: with every set of vector
// instructions the processor runs, whole or cut into stretches counted by two
// censuses and merged, it counts the records and their smallest and largest
// field count exactly as splitting the records one by one and CountFields do.

#include <algorithm>
#include <cstdint>

#include "FuzzInput.h"
#include "engine/FieldSplit.h"
#include "engine/RecordCensus.h"
#include "platform/files/RecordBlock.h"

namespace {

struct Counts {
    std::int64_t records = 0;
    std::int64_t largest = 0;
    std::int64_t smallest = 0;
};

Counts CountOneByOne(std::string_view bytes, char delimiter, RecordCensus::Fields fields)
{
    Counts counts;
    std::int64_t smallest = INT64_MAX;
    while (!bytes.empty()) {
        const std::string_view record = platform::TakeRecord(bytes);
        const std::int64_t count = fields == RecordCensus::Fields::PlainText ? 1 : CountFields(record, delimiter);
        ++counts.records;
        if (count > 0) {
            counts.largest = std::max(counts.largest, count);
            smallest = std::min(smallest, count);
        }
    }
    counts.smallest = smallest == INT64_MAX ? 0 : smallest;
    return counts;
}

void CheckCensus(const RecordCensus& census, const Counts& expected)
{
    FUZZ_CHECK(census.Records() == expected.records);
    FUZZ_CHECK(census.LargestFieldCount() == expected.largest);
    FUZZ_CHECK(census.SmallestFieldCount() == expected.smallest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static constexpr char Delimiters[] = {',', '\t', '|', ';', ' ', '\n', '"', '\r', '\x82', '\xA0'};
    FuzzInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const char delimiter = Delimiters[choice % std::size(Delimiters)];
    const auto fields = choice & 0x80 ? RecordCensus::Fields::PlainText : RecordCensus::Fields::Delimited;
    // Which line ends cut a stretch: one bit each, in turn.
    const std::uint8_t cuts = input.Byte();
    const std::string_view bytes = input.Rest();
    const Counts expected = CountOneByOne(bytes, delimiter, fields);

    for (const auto instructions : {RecordCensus::Instructions::Sse2, RecordCensus::Instructions::Avx2,
                                    RecordCensus::Instructions::Avx512}) {
        if (!RecordCensus::Runs(instructions))
            continue;
        RecordCensus whole(delimiter, fields, RecordCensus::Characters::Cp932, instructions);
        whole.Add(bytes);
        CheckCensus(whole, expected);

        RecordCensus first(delimiter, fields, RecordCensus::Characters::Cp932, instructions);
        RecordCensus second(delimiter, fields, RecordCensus::Characters::Cp932, instructions);
        bool toFirst = true;
        std::size_t start = 0;
        unsigned record = 0;
        for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
            if (((cuts >> (record++ % 8)) & 1) != 0) {
                (toFirst ? first : second).Add(bytes.substr(start, at + 1 - start));
                toFirst = !toFirst;
                start = at + 1;
            }
        }
        if (start < bytes.size())
            (toFirst ? first : second).Add(bytes.substr(start));
        first.Merge(second);
        CheckCensus(first, expected);
    }
    return 0;
}
