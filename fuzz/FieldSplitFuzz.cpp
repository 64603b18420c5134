// Field splitting and counting on arbitrary records and delimiters: the two
// agree on the count, the list has exactly the fields asked for, and without
// quotes the fields joined by the delimiter give the record back.

#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/FieldSplit.h"

namespace {

constexpr char Delimiters[] = {',', '\t', '|', ';', '\n', ' '};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::uint8_t choice = input.Byte();
    // Mostly the delimiters of real files; any byte now and then.
    const char delimiter = choice < 0xC0 ? Delimiters[choice % sizeof Delimiters] : static_cast<char>(choice);
    const int fieldCount = input.Byte() % 24;
    const std::string_view record = input.Rest();

    static std::vector<std::string> fields;
    const int counted = CountFields(record, delimiter);
    const int split = SplitFields(record, fields, fieldCount, delimiter);
    FUZZ_CHECK(split == counted);
    FUZZ_CHECK(counted >= 0 && (counted == 0) == record.empty());
    FUZZ_CHECK(static_cast<int>(fields.size()) == fieldCount);
    std::size_t total = 0;
    for (int i = 0; i < fieldCount; ++i) {
        total += fields[i].size();
        if (i >= counted)
            FUZZ_CHECK(fields[i].empty());
    }
    FUZZ_CHECK(total <= record.size());

    if (record.find('"') == std::string_view::npos && counted <= fieldCount) {
        std::string joined;
        for (int i = 0; i < counted; ++i) {
            if (i > 0)
                joined += delimiter;
            joined += fields[i];
        }
        FUZZ_CHECK(joined == record);
    }
    return 0;
}
