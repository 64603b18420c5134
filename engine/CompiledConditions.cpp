// Compiling the condition list, planning passes and testing texts.

#include "engine/CompiledConditions.h"

#include <algorithm>
#include <bit>

#include "engine/CharClassMatch.h"
#include "engine/SplitList.h"
#include "engine/WildMatch.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Cp932View.h"
#include "platform/text/LeadByte.h"
#include "platform/text/Search.h"
#include "platform/text/WidthFold.h"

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
    : m_foldCase(job.UppChk == 0),
      m_foldWidth(job.WidthFold != 0),
      m_widthMatching(WidthMatchingOf(job)),
      m_allMustMatch(job.AllCond != 0)
{
    m_conditions.reserve(list.Count());
    m_all.assign(WordsFor(list.Count()), 0);
    m_enabled.assign(WordsFor(list.Count()), 0);
    for (int i = 0; i < list.Count(); ++i) {
        m_conditions.push_back(Compile(list.At(i), job));
        SetBit(m_all, i);
        m_anyKeyword = m_anyKeyword || m_conditions.back().strategy == Strategy::Keyword;
        if (m_conditions.back().strategy != Strategy::Disabled) {
            SetBit(m_enabled, i);
            m_anyEnabled = true;
        }
    }
}

CompiledConditions::Condition CompiledConditions::Compile(const CSearchInf& source, const JobSettings& job)
{
    Condition condition;
    if (source.SearchNotUse != 0)
        return condition;

    // The same steps as one Match call, done once: fold the pattern's case,
    // then recognise a keyword, then fold its widths and look for wildcards.
    const bool foldCase = job.UppChk == 0;
    const auto fold = [&](std::string& text) {
        if (job.WidthFold != 0)
            text = cp932::FoldWidth(text);
        if (foldCase)
            cp932::UpperInPlace(text);
    };
    condition.pattern = source.SearchString;
    if (foldCase)
        cp932::UpperInPlace(condition.pattern);
    if (const auto keywordClass = FindKeyword(condition.pattern)) {
        condition.strategy = Strategy::Keyword;
        condition.keywordClass = *keywordClass;
    } else {
        condition.pattern = source.SearchString;
        fold(condition.pattern);
        condition.strategy = source.WildMode != 0 && HasWildcard(condition.pattern) ? Strategy::Wildcard
                                                                                     : Strategy::Contains;
    }

    if (job.AllSkipNoUse == 0 && source.SkipUse != 0) {
        SplitList(source.SkipStr, condition.exclusions);
        for (std::string& exclusion : condition.exclusions)
            fold(exclusion);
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

// Folding joins a half-width katakana and the voiced or semi-voiced mark after
// it; a field split between the two is folded apart and may hold what the
// folded record does not. The search may fold the records unless the job
// splits its fields at such a byte (only a delimiter the job names can be one).
WidthMatching CompiledConditions::WidthMatchingOf(const JobSettings& job)
{
    if (job.WidthFold == 0)
        return WidthMatching::Exact;
    const bool splitsWhereFoldingJoins = job.SearchKind != JobSettings::WholeLineSearch &&
                                         job.FileKind == JobSettings::OtherKind && !job.EtcDelim.empty() &&
                                         cp932::JoinsInFolding(static_cast<unsigned char>(job.EtcDelim[0]));
    return splitsWhereFoldingJoins ? WidthMatching::Folded : WidthMatching::FoldedText;
}

// In UTF-8 records a pattern holding the view's byte for characters without
// a form stands for characters that no search on their bytes can name.
CompiledConditions::Reach CompiledConditions::ReachIn(const Condition& condition, RecordBytes recordBytes)
{
    const bool unnamed = recordBytes == RecordBytes::Utf8 && condition.reach == Reach::RawBytes
                         && cp932::FindByte(WholeCharacters(condition.pattern), cp932::NoFormByte) != std::string_view::npos;
    return unnamed ? Reach::EveryRecord : condition.reach;
}

CompiledConditions::PassPlan CompiledConditions::PlanPass(int conditionIndex, RecordBytes recordBytes) const
{
    PassPlan plan;
    plan.watchedMarks.assign(WordsFor(Count()), 0);
    plan.everyRecord.assign(WordsFor(Count()), 0);
    const int first = conditionIndex < 0 ? 0 : conditionIndex;
    const int last = conditionIndex < 0 ? Count() : std::min(conditionIndex + 1, Count());
    for (int i = first; i < last; ++i) {
        const Condition& condition = m_conditions[i];
        switch (ReachIn(condition, recordBytes)) {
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

CompiledConditions::PreparedText CompiledConditions::Prepare(std::string_view text, std::string& folded,
                                                             std::string& classes) const
{
    if (!m_foldWidth) {
        if (!m_foldCase)
            return {text, text};
        folded.assign(text);
        cp932::UpperInPlace(folded);
        return {folded, folded};
    }
    cp932::FoldWidth(text, folded);
    if (!m_foldCase)
        return {folded, text};
    cp932::UpperInPlace(folded);
    if (!m_anyKeyword)
        return {folded, {}};
    classes.assign(text);
    cp932::UpperInPlace(classes);
    return {folded, classes};
}

bool CompiledConditions::Wild(std::string_view pattern, std::string_view text) const
{
    return m_foldWidth ? WildMatchCharacters(pattern, text) : WildMatch(pattern, text);
}

CompiledConditions::Outcome CompiledConditions::Test(const Condition& condition, const PreparedText& text) const
{
    bool hit = false;
    switch (condition.strategy) {
    case Strategy::Disabled:
        return Outcome::Missed;
    case Strategy::Keyword:
        hit = MatchCharClass(condition.keywordClass, text.classes);
        break;
    case Strategy::Wildcard:
        hit = Wild(condition.pattern, text.folded);
        break;
    case Strategy::Contains:
        hit = cp932::Find(text.folded, condition.pattern) != std::string_view::npos;
        break;
    }
    if (!hit)
        return Outcome::Missed;
    const bool excluded = std::any_of(condition.exclusions.begin(), condition.exclusions.end(),
                                      [&](const std::string& exclusion) { return Wild(exclusion, text.folded); });
    return excluded ? Outcome::Cancelled : Outcome::Hit;
}

bool CompiledConditions::Hits(const Condition& condition, const PreparedText& text, std::int64_t& SkipCount) const
{
    const Outcome outcome = Test(condition, text);
    if (outcome == Outcome::Cancelled)
        ++SkipCount;
    return outcome == Outcome::Hit;
}

bool CompiledConditions::MatchMarked(std::string_view text, std::span<const Word> candidates,
                                     std::int64_t& SkipCount, Scratch& scratch) const
{
    PreparedText prepared;
    bool folded = false;  // the text is folded only when some condition is tried
    for (std::size_t word = 0; word < candidates.size(); ++word) {
        for (Word bits = candidates[word]; bits != 0; bits &= bits - 1) {
            if (!folded) {
                prepared = Prepare(text, scratch.folded, scratch.classes);
                folded = true;
            }
            const std::size_t index = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            if (Hits(m_conditions[index], prepared, SkipCount))
                return true;
        }
    }
    return false;
}

bool CompiledConditions::MayHit(std::span<const Word> marks) const
{
    if (!m_allMustMatch)
        return std::any_of(marks.begin(), marks.end(), [](Word word) { return word != 0; });
    for (std::size_t word = 0; word < m_enabled.size(); ++word) {
        if ((m_enabled[word] & ~marks[word]) != 0)
            return false;
    }
    return m_anyEnabled;
}

bool CompiledConditions::MatchEvery(std::span<const std::string_view> texts, std::span<const Word> candidates,
                                    std::int64_t& SkipCount, Scratch& scratch) const
{
    // A condition left unmarked cannot hit the record: no hit, and no
    // exclusion string kept it from being one.
    if (!MayHit(candidates))
        return false;
    scratch.foldedTexts.resize(std::max(scratch.foldedTexts.size(), texts.size()));
    scratch.classTexts.resize(std::max(scratch.classTexts.size(), texts.size()));
    scratch.preparedTexts.clear();
    for (std::size_t i = 0; i < texts.size(); ++i)
        scratch.preparedTexts.push_back(Prepare(texts[i], scratch.foldedTexts[i], scratch.classTexts[i]));
    bool cancelled = false;
    for (std::size_t word = 0; word < m_enabled.size(); ++word) {
        for (Word bits = m_enabled[word]; bits != 0; bits &= bits - 1) {
            const Condition& condition = m_conditions[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
            Outcome best = Outcome::Missed;
            for (std::size_t i = 0; i < scratch.preparedTexts.size() && best != Outcome::Hit; ++i)
                best = std::max(best, Test(condition, scratch.preparedTexts[i]));
            if (best == Outcome::Missed)
                return false;
            cancelled = cancelled || best == Outcome::Cancelled;
        }
    }
    if (cancelled)
        ++SkipCount;
    return !cancelled;
}

void CompiledConditions::CollectHits(std::string_view text, std::span<const Word> candidates,
                                     std::vector<int>& numbers, Scratch& scratch) const
{
    const PreparedText prepared = Prepare(text, scratch.folded, scratch.classes);
    for (std::size_t word = 0; word < candidates.size(); ++word) {
        for (Word bits = candidates[word]; bits != 0; bits &= bits - 1) {
            const std::size_t index = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            if (Test(m_conditions[index], prepared) == Outcome::Hit)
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
    return Hits(condition, Prepare(text, scratch.folded, scratch.classes), SkipCount);
}
