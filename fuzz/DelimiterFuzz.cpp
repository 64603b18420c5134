// Delimiter detection on arbitrary first lines: it answers TAB, comma, bar or
// nothing, and only a byte that one of the lines holds.

#include <vector>

#include "FuzzInput.h"
#include "engine/FieldDelimiter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    std::vector<std::string_view> lines;
    while (!input.Empty() && lines.size() < static_cast<std::size_t>(DetectLineLimit) + 2)
        lines.push_back(input.Text('\n'));

    const std::optional<char> found = DetectDelimiter(lines);
    if (!found)
        return 0;
    FUZZ_CHECK(*found == '\t' || *found == ',' || *found == '|');
    bool held = false;
    for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(DetectLineLimit); ++i)
        held = held || lines[i].find(*found) != std::string_view::npos;
    FUZZ_CHECK(held);
    return 0;
}
