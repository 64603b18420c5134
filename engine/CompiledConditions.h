#pragma once
// CompiledConditions: the condition list of one run, prepared once so that every
// record is tested without allocating. Each enabled condition keeps its folded
// pattern, its strategy (keyword class, whole-text wildcard pattern or
// substring) and its folded exclusion patterns; a text is folded once per test,
// not once per condition.
//
// It also plans each pass of a scan: which conditions a search on the raw bytes
// of the records can find (their patterns go to a CandidateSearch), and which
// must be tried on every record. A record is then tested only against the
// conditions marked for it, in list order; a condition left out could not have
// hit, so it could not have counted a cancelled hit either. Results and
// SkipCount are exactly those of Match and MatchAnyCondition on the
// same list and settings.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CandidateSearch.h"
#include "engine/Keywords.h"
#include "settings/JobSettings.h"
#include "settings/SearchList.h"

class CompiledConditions {
public:
    using Word = std::uint64_t;  // marks hold one bit per condition, 64 to a word

    // Working memory for one test at a time; keep one per scan and pass it to
    // every call so that its capacity is reused.
    struct Scratch {
        std::string folded;
    };

    // How a pass finds the records its conditions may hit.
    struct PassPlan {
        std::vector<WatchedPattern> watched;  // conditions a search on raw bytes finds
        std::vector<Word> watchedMarks;       // the same conditions as marks
        std::vector<Word> everyRecord;        // conditions tried on every record
        bool triesEveryRecord = false;        // some bit of everyRecord is set

        // The conditions of patterns are tried on every record instead.
        void TryOnEveryRecord(std::span<const WatchedPattern> patterns);
    };

    // Takes what it needs from list and job (UppChk, AllSkipNoUse, and for the
    // plans SearchKind); later changes to either have no effect on this object.
    CompiledConditions(const SearchList& list, const JobSettings& job);

    int Count() const { return static_cast<int>(m_conditions.size()); }
    // How the watched patterns are to be searched for.
    CaseMatching Case() const { return m_foldCase ? CaseMatching::Folded : CaseMatching::Exact; }

    // The plan of a pass over all conditions (conditionIndex -1) or the one at conditionIndex.
    PassPlan PlanPass(int conditionIndex) const;

    // True when some condition marked in candidates hits text, trying them in
    // list order; a hit cancelled by an exclusion string adds 1 to SkipCount
    // and the next condition is still tried. Disabled conditions never hit.
    bool MatchMarked(std::string_view text, std::span<const Word> candidates, std::int64_t& SkipCount,
                     Scratch& scratch) const;

    // Appends to numbers the number (from 1) of every condition marked in
    // candidates that hits text, in list order, for a record already known to
    // be a hit; counts nothing.
    void CollectHits(std::string_view text, std::span<const Word> candidates, std::vector<int>& numbers,
                     Scratch& scratch) const;

    // MatchAnyCondition: MatchMarked with every condition marked.
    bool MatchAny(std::string_view text, std::int64_t& SkipCount, Scratch& scratch) const;

    // The condition at index (0 to Count() - 1) alone, as a pass per condition
    // tests it: a disabled condition never hits.
    bool MatchOne(int index, std::string_view text, std::int64_t& SkipCount, Scratch& scratch) const;

private:
    enum class Strategy { Disabled, Keyword, Wildcard, Contains };
    // Where a pass looks for the records a condition may hit.
    enum class Reach {
        Nowhere,      // it cannot hit any record
        RawBytes,     // its pattern occurs in the raw bytes of every record it hits
        EveryRecord,  // it must be tried on every record
    };

    struct Condition {
        Strategy strategy = Strategy::Disabled;
        Reach reach = Reach::Nowhere;
        std::string pattern;                  // the search string, folded when case is ignored
        ClassMask keywordClass = 0;           // for Strategy::Keyword
        std::vector<std::string> exclusions;  // folded; empty when none apply
    };

    static Condition Compile(const CSearchInf& source, const JobSettings& job);
    static Reach ReachOf(const Condition& condition, const JobSettings& job);
    // The text as the conditions see it: folded into scratch when case is ignored.
    std::string_view Prepare(std::string_view text, Scratch& scratch) const;
    // Whether a prepared text is a hit for condition, counting a cancelled hit.
    static bool Hits(const Condition& condition, std::string_view text, std::int64_t& SkipCount);

    std::vector<Condition> m_conditions;
    bool m_foldCase = false;
    std::vector<Word> m_all;  // every condition marked
};
