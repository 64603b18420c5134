// Compiling the condition list, planning passes and testing texts.

#include "engine/CompiledConditions.h"

#include <algorithm>
#include <bit>

#include "engine/CharClassMatch.h"
#include "engine/SplitList.h"
#include "engine/WildMatch.h"
#include "platform/text/CaseFold.h"
#include "platform/text/LeadByte.h"
#include "platform/text/Search.h"

namespace {

std::size_t WordsFor(int conditionCount)
{
    return (static_cast<std::size_t>(conditionCount) + 63) / 64;
}

void SetBit(std::vector<CompiledConditions::Word>& marks, int condition)
{
    marks[static_cast<std::size_t>(condition) / 64] |= CompiledConditions::Word{1} << (condition % 64);
}

// pattern without a lead byte at its very end: a text holds pattern only
// where it holds this, whatever the byte after the lead byte makes of it.
std::string_view WholeCharacters(std::string_view pattern)
{
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t length = cp932::CharLength(pattern, at);
        if (length == 1 && cp932::IsLeadByte(static_cast<unsigned char>(pattern[at])))
            break;
        at += length;
    }
    return pattern.substr(0, at);
}

}  // namespace

void CompiledConditions::PassPlan::TryOnEveryRecord(std::span<const WatchedPattern> patterns)
{
    for (const WatchedPattern& pattern : patterns)
        SetBit(everyRecord, pattern.condition);
    triesEveryRecord = triesEveryRecord || !patterns.empty();
}

CompiledConditions::CompiledConditions(const SearchList& list, const JobSettings& job)
    : m_foldCase(job.UppChk == 0)
{
    m_conditions.reserve(list.Count());
    m_all.assign(WordsFor(list.Count()), 0);
    for (int i = 0; i < list.Count(); ++i) {
        m_conditions.push_back(Compile(list.At(i), job));
        SetBit(m_all, i);
    }
}

CompiledConditions::Condition CompiledConditions::Compile(const CSearchInf& source, const JobSettings& job)
{
    Condition condition;
    if (source.SearchNotUse != 0)
        return condition;

    // The same steps as one Match call, done once: fold the pattern,
    // then recognise a keyword, then wildcards.
    const bool foldCase = job.UppChk == 0;
    condition.pattern = source.SearchString;
    if (foldCase)
        cp932::UpperInPlace(condition.pattern);
    if (const auto keywordClass = FindKeyword(condition.pattern)) {
        condition.strategy = Strategy::Keyword;
        condition.keywordClass = *keywordClass;
    } else if (source.WildMode != 0 && HasWildcard(condition.pattern)) {
        condition.strategy = Strategy::Wildcard;
    } else {
        condition.strategy = Strategy::Contains;
    }

    if (job.AllSkipNoUse == 0 && source.SkipUse != 0) {
        SplitList(source.SkipStr, condition.exclusions);
        if (foldCase) {
            for (std::string& exclusion : condition.exclusions)
                cp932::UpperInPlace(exclusion);
        }
    }
    condition.reach = ReachOf(condition, job);
    return condition;
}

// The one rule of what a search on raw bytes may be trusted with. A substring
// condition hits a text only where the text holds its pattern, and the texts
// tested are the record itself (line search) or its fields. A field's text is
// the field's raw bytes, except that a doubled quote becomes one: so in field
// search a pattern with a double quote may occur in a field and not in the
// record, and is tried on every record. A field's text may also join bytes
// that a quote stands between in the record (DelQuot leaves quote marks out:
// ab"cd" reads abcd); the scan finds those few records (LeftOutQuotesJoinText)
// and tries the watched conditions on them too.
CompiledConditions::Reach CompiledConditions::ReachOf(const Condition& condition, const JobSettings& job)
{
    switch (condition.strategy) {
    case Strategy::Disabled:
        return Reach::Nowhere;
    case Strategy::Keyword:
    case Strategy::Wildcard:
        return Reach::EveryRecord;
    case Strategy::Contains:
        break;
    }
    // No record or field holds a line end.
    if (condition.pattern.find('\n') != std::string::npos)
        return Reach::Nowhere;
    // An empty pattern occurs in every text; a lone lead byte leaves nothing to search for.
    if (WholeCharacters(condition.pattern).empty())
        return Reach::EveryRecord;
    if (job.SearchKind != JobSettings::WholeLineSearch && condition.pattern.find('"') != std::string::npos)
        return Reach::EveryRecord;
    return Reach::RawBytes;
}

CompiledConditions::PassPlan CompiledConditions::PlanPass(int conditionIndex) const
{
    PassPlan plan;
    plan.watchedMarks.assign(WordsFor(Count()), 0);
    plan.everyRecord.assign(WordsFor(Count()), 0);
    const int first = conditionIndex < 0 ? 0 : conditionIndex;
    const int last = conditionIndex < 0 ? Count() : std::min(conditionIndex + 1, Count());
    for (int i = first; i < last; ++i) {
        const Condition& condition = m_conditions[i];
        switch (condition.reach) {
        case Reach::Nowhere:
            break;
        case Reach::RawBytes:
            plan.watched.push_back(WatchedPattern{i, std::string(WholeCharacters(condition.pattern))});
            SetBit(plan.watchedMarks, i);
            break;
        case Reach::EveryRecord:
            SetBit(plan.everyRecord, i);
            plan.triesEveryRecord = true;
            break;
        }
    }
    return plan;
}

std::string_view CompiledConditions::Prepare(std::string_view text, Scratch& scratch) const
{
    if (!m_foldCase)
        return text;
    scratch.folded.assign(text);
    cp932::UpperInPlace(scratch.folded);
    return scratch.folded;
}

bool CompiledConditions::Hits(const Condition& condition, std::string_view text, std::int64_t& SkipCount)
{
    bool hit = false;
    switch (condition.strategy) {
    case Strategy::Disabled:
        return false;
    case Strategy::Keyword:
        hit = MatchCharClass(condition.keywordClass, text);
        break;
    case Strategy::Wildcard:
        hit = WildMatch(condition.pattern, text);
        break;
    case Strategy::Contains:
        hit = cp932::Find(text, condition.pattern) != std::string_view::npos;
        break;
    }
    if (!hit)
        return false;
    const bool excluded = std::any_of(condition.exclusions.begin(), condition.exclusions.end(),
                                      [&](const std::string& exclusion) { return WildMatch(exclusion, text); });
    if (excluded) {
        ++SkipCount;
        return false;
    }
    return true;
}

bool CompiledConditions::MatchMarked(std::string_view text, std::span<const Word> candidates,
                                     std::int64_t& SkipCount, Scratch& scratch) const
{
    std::string_view prepared;
    bool folded = false;  // the text is folded only when some condition is tried
    for (std::size_t word = 0; word < candidates.size(); ++word) {
        for (Word bits = candidates[word]; bits != 0; bits &= bits - 1) {
            if (!folded) {
                prepared = Prepare(text, scratch);
                folded = true;
            }
            const std::size_t index = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            if (Hits(m_conditions[index], prepared, SkipCount))
                return true;
        }
    }
    return false;
}

void CompiledConditions::CollectHits(std::string_view text, std::span<const Word> candidates,
                                     std::vector<int>& numbers, Scratch& scratch) const
{
    const std::string_view prepared = Prepare(text, scratch);
    std::int64_t uncounted = 0;
    for (std::size_t word = 0; word < candidates.size(); ++word) {
        for (Word bits = candidates[word]; bits != 0; bits &= bits - 1) {
            const std::size_t index = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            if (Hits(m_conditions[index], prepared, uncounted))
                numbers.push_back(static_cast<int>(index) + 1);
        }
    }
}

bool CompiledConditions::MatchAny(std::string_view text, std::int64_t& SkipCount, Scratch& scratch) const
{
    return MatchMarked(text, m_all, SkipCount, scratch);
}

bool CompiledConditions::MatchOne(int index, std::string_view text, std::int64_t& SkipCount, Scratch& scratch) const
{
    const Condition& condition = m_conditions.at(index);
    if (condition.strategy == Strategy::Disabled)
        return false;
    return Hits(condition, Prepare(text, scratch), SkipCount);
}
