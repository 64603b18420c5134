// Condition matching on arbitrary conditions and texts: the compiled matcher
// of a run and the per-call matcher give the same hits and the same count of
// cancelled hits, one condition at a time and for the whole list; WildMatch
// agrees with a plain dynamic-programming rendering of its rule.
//
// Input: a flag byte for the job, a condition count, then per condition a
// flag byte, its search string and its exclusion strings, then the texts to
// test; each text ends at a line end, as records do. Search and exclusion
// strings are cut to a length conditions have, so that a line of a real file
// serves as a seed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/CompiledConditions.h"
#include "engine/ConditionMatch.h"
#include "engine/Keywords.h"
#include "engine/WildMatch.h"
#include "settings/JobSettings.h"
#include "settings/SearchList.h"

namespace {

// "*" any run of bytes, "?" one byte, anything else itself; the whole text.
bool ReferenceWildMatch(std::string_view pattern, std::string_view text)
{
    // matches[j]: pattern[0, i) matches text[0, j).
    std::vector<char> matches(text.size() + 1, 0);
    matches[0] = 1;
    for (char p : pattern) {
        std::vector<char> next(text.size() + 1, 0);
        if (p == '*') {
            char any = 0;
            for (std::size_t j = 0; j <= text.size(); ++j) {
                any = any || matches[j];
                next[j] = any;
            }
        } else {
            for (std::size_t j = 1; j <= text.size(); ++j)
                next[j] = matches[j - 1] && (p == '?' || p == text[j - 1]);
        }
        matches.swap(next);
    }
    return matches[text.size()] != 0;
}

constexpr std::size_t ConditionLength = 40;
constexpr char End = '\n';

std::unique_ptr<CSearchInf> ReadCondition(FuzzInput& input)
{
    auto condition = std::make_unique<CSearchInf>();
    const std::uint8_t flags = input.Byte();
    condition->SearchNotUse = (flags & 0x01) != 0 ? 1 : 0;
    condition->WildMode = (flags & 0x02) != 0 ? 0 : 1;
    condition->SkipUse = (flags & 0x04) != 0 ? 1 : 0;
    condition->SearchString = input.Text(End).substr(0, ConditionLength);
    // Now and then one of the special keywords, which the fuzzer would hardly spell.
    if ((flags & 0x08) != 0)
        condition->SearchString = SpecialKeywords[(flags >> 4) % SpecialKeywords.size()].Text;
    condition->SkipStr = input.Text(End).substr(0, ConditionLength);
    return condition;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    JobSettings job;
    const std::uint8_t jobFlags = input.Byte();
    job.UppChk = (jobFlags & 0x01) != 0 ? 1 : 0;
    job.AllSkipNoUse = (jobFlags & 0x02) != 0 ? 1 : 0;
    SearchList list;
    const int count = 1 + input.Byte() % 12;  // up to a dozen conditions, keywords and wildcards among them
    for (int i = 0; i < count; ++i)
        list.Append(ReadCondition(input));

    const CompiledConditions compiled(list, job);
    CompiledConditions::Scratch scratch;
    while (!input.Empty()) {
        const std::string_view text = input.Text(End);

        std::int64_t compiledSkips = 0;
        std::int64_t plainSkips = 0;
        std::string copy(text);
        FUZZ_CHECK(compiled.MatchAny(text, compiledSkips, scratch) ==
                   MatchAnyCondition(list, job, copy, plainSkips));
        FUZZ_CHECK(compiledSkips == plainSkips);

        for (int i = 0; i < list.Count(); ++i) {
            compiledSkips = plainSkips = 0;
            copy.assign(text);
            const CSearchInf& condition = list.At(i);
            const bool plain = condition.SearchNotUse == 0 && Match(condition, copy, job, plainSkips);
            FUZZ_CHECK(compiled.MatchOne(i, text, compiledSkips, scratch) == plain);
            FUZZ_CHECK(compiledSkips == plainSkips);
            FUZZ_CHECK(WildMatch(condition.SearchString, text) == ReferenceWildMatch(condition.SearchString, text));
        }
    }
    return 0;
}
