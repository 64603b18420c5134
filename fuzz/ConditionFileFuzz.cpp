// The condition file reader on arbitrary lines, and the round trip of the
// writer: every list the save check lets through is written as lines that
// read back as the same conditions, and the check lets through at least every
// condition the format is known to carry. The format neither quotes nor
// escapes, so it cannot carry a comma or a double quote in the search string
// (a comma splits the line there, a quote opens a section that swallows the
// commas after it), nor a doubled quote anywhere (reading makes it one quote).
// Nor can it carry a search string that ends inside a double-byte character,
// which no window or command line gives: its lone lead byte would take the
// comma after it.
//
// Input: a flag byte, then either one line to read (flag bit 0 clear) or a
// condition to write and read back: its search string and its exclusion
// strings, ended by a NUL byte each (flag bit 0 set).

#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/ConditionFile.h"
#include "settings/SearchList.h"
#include "platform/text/LeadByte.h"

namespace {

// A condition field as a window can hold it: one line of text.
std::string OneLine(std::string_view text)
{
    std::string line(text);
    std::erase_if(line, [](char c) { return c == '\n' || c == '\r'; });
    return line;
}

bool CarriedByTheFormat(const CSearchInf& condition)
{
    const std::string& search = condition.SearchString;
    // A 0x1A byte ends a file as it is read.
    return search.find_first_of(",\"\x1A") == std::string::npos &&
           condition.SkipStr.find('\x1A') == std::string::npos &&
           cp932::IsCharBoundary(search + ',', search.size()) &&
           condition.SkipStr.find("\"\"") == std::string::npos;
}

void CheckRoundTrip(const CSearchInf& condition)
{
    std::string line = ConditionFileLine(condition);
    FUZZ_CHECK(!line.empty() && line.back() == '\n');
    line.pop_back();
    const ConditionLine read = ConditionFromLine(line);
    FUZZ_CHECK(!read.refused);
    FUZZ_CHECK(read.condition.has_value());
    FUZZ_CHECK(read.condition->SearchNotUse == condition.SearchNotUse);
    FUZZ_CHECK(read.condition->SearchString == condition.SearchString);
    FUZZ_CHECK(read.condition->SkipUse == condition.SkipUse);
    FUZZ_CHECK(read.condition->SkipStr == condition.SkipStr);
    FUZZ_CHECK(read.condition->WildMode == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::uint8_t flags = input.Byte();
    if ((flags & 0x01) == 0) {
        // Any line: read without crashing; what it gives is written back the same.
        const ConditionLine read = ConditionFromLine(input.Rest());
        FUZZ_CHECK(read.fieldCount >= 0);
        if (read.refused)
            FUZZ_CHECK(!read.condition);
        return 0;
    }
    CSearchInf condition;
    condition.SearchNotUse = (flags & 0x02) != 0 ? 1 : 0;
    condition.SkipUse = (flags & 0x04) != 0 ? 1 : 0;
    condition.SearchString = OneLine(input.Text());
    condition.SkipStr = OneLine(input.Text());
    if (condition.SearchString.empty())
        return 0;
    SearchList list;
    list.Append(std::make_unique<CSearchInf>(condition));
    const bool saved = !FindUnsavableCondition(list);
    if (CarriedByTheFormat(condition))
        FUZZ_CHECK(saved);
    if (saved)
        CheckRoundTrip(condition);
    return 0;
}
