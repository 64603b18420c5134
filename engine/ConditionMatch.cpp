// Match and MatchAnyCondition, step by step as one call does them.

#include "engine/ConditionMatch.h"

#include <optional>
#include <vector>

#include "engine/CharClassMatch.h"
#include "engine/Keywords.h"
#include "engine/SplitList.h"
#include "engine/WildMatch.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Search.h"
#include "platform/text/WidthFold.h"

namespace {

// text with its widths folded when the job asks for it, then its case.
std::string Folded(const std::string& text, const JobSettings& job)
{
    std::string folded = job.WidthFold != 0 ? cp932::FoldWidth(text) : text;
    if (job.UppChk == 0)
        cp932::UpperInPlace(folded);
    return folded;
}

bool Wild(const std::string& pattern, const std::string& text, const JobSettings& job)
{
    return job.WidthFold != 0 ? WildMatchCharacters(pattern, text) : WildMatch(pattern, text);
}

bool PatternHits(const std::string& pattern, int WildMode, const std::string& text, const JobSettings& job)
{
    if (WildMode != 0 && HasWildcard(pattern))
        return Wild(pattern, text, job);
    return cp932::Find(text, pattern) != std::string_view::npos;
}

// True when an exclusion string of SkipStr covers the whole of text.
bool Excluded(const std::string& SkipStr, const std::string& text, const JobSettings& job)
{
    std::vector<std::string> exclusions;
    SplitList(SkipStr, exclusions);
    for (const std::string& exclusion : exclusions) {
        if (Wild(Folded(exclusion, job), text, job))
            return true;
    }
    return false;
}

}  // namespace

bool Match(const CSearchInf& condition, std::string& text, const JobSettings& job, std::int64_t& SkipCount)
{
    std::string pattern = condition.SearchString;
    if (job.UppChk == 0) {
        cp932::UpperInPlace(pattern);
        cp932::UpperInPlace(text);
    }
    // A keyword is recognised, and its class tested, with the case folded only.
    const std::optional<ClassMask> keywordClass = FindKeyword(pattern);
    const std::string folded = Folded(text, job);
    const bool hit = keywordClass ? MatchCharClass(*keywordClass, text)
                                  : PatternHits(Folded(condition.SearchString, job), condition.WildMode, folded, job);
    if (!hit)
        return false;
    if (job.AllSkipNoUse == 0 && condition.SkipUse != 0 && Excluded(condition.SkipStr, folded, job)) {
        ++SkipCount;
        return false;
    }
    return true;
}

bool MatchAnyCondition(const SearchList& list, const JobSettings& job, std::string& text, std::int64_t& SkipCount)
{
    for (int i = 0; i < list.Count(); ++i) {
        const CSearchInf& condition = list.At(i);
        if (condition.SearchNotUse == 0 && Match(condition, text, job, SkipCount))
            return true;
    }
    return false;
}
