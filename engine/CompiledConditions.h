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
//
// With WidthFold the patterns, exclusion strings and texts are compared with
// their widths folded (platform/text/WidthFold.h), wildcards then taking whole
// characters; keywords are recognised and their classes tested as without it.
//
// With AllCond a record is a hit only when every enabled condition matches one
// of its texts (MatchEvery); a record then needs a candidate mark for every
// enabled condition before it is looked at.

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
    // A text as the conditions see it: folded as the job asks, and as keyword
    // classes see it (only its case folded).
    struct PreparedText {
        std::string_view folded;
        std::string_view classes;
    };

    struct Scratch {
        std::string folded;
        std::string classes;
        std::vector<std::string> foldedTexts;        // MatchEvery's texts, folded
        std::vector<std::string> classTexts;         // and as keyword classes see them
        std::vector<PreparedText> preparedTexts;     // MatchEvery's texts as the conditions see them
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
    // AllCond: a record must match every enabled condition.
    bool AllMustMatch() const { return m_allMustMatch; }
    // How the watched patterns are to be searched for.
    CaseMatching Case() const { return m_foldCase ? CaseMatching::Folded : CaseMatching::Exact; }
    WidthMatching Width() const { return m_widthMatching; }

    // The plan of a pass over all conditions (conditionIndex -1) or the one at
    // conditionIndex, over records of recordBytes.
    PassPlan PlanPass(int conditionIndex, RecordBytes recordBytes = RecordBytes::Cp932) const;

    // True when some condition marked in candidates hits text, trying them in
    // list order; a hit cancelled by an exclusion string adds 1 to SkipCount
    // and the next condition is still tried. Disabled conditions never hit.
    bool MatchMarked(std::string_view text, std::span<const Word> candidates, std::int64_t& SkipCount,
                     Scratch& scratch) const;

    // Whether a record whose candidate marks are marks may be a hit: some
    // condition is marked, or with AllCond, every enabled one (and there is one).
    bool MayHit(std::span<const Word> marks) const;

    // AllCond: true when every enabled condition hits one of texts (a
    // record's texts, tried in order) without being cancelled by an exclusion
    // string. When the record misses only because exclusion strings cancelled
    // the hits of some condition, SkipCount grows by 1. Disabled conditions
    // are left out; a list without an enabled condition hits nothing.
    // candidates must mark every enabled condition (MayHit) for a hit.
    bool MatchEvery(std::span<const std::string_view> texts, std::span<const Word> candidates,
                    std::int64_t& SkipCount, Scratch& scratch) const;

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
        std::string pattern;                  // the search string, folded as the job asks
        ClassMask keywordClass = 0;           // for Strategy::Keyword
        std::vector<std::string> exclusions;  // folded; empty when none apply
    };

    // What one test of a condition on a text found.
    enum class Outcome { Missed, Cancelled, Hit };

    static Condition Compile(const CSearchInf& source, const JobSettings& job);
    static Reach ReachOf(const Condition& condition, const JobSettings& job);
    // The reach of condition in a pass over records of recordBytes.
    static Reach ReachIn(const Condition& condition, RecordBytes recordBytes);
    static WidthMatching WidthMatchingOf(const JobSettings& job);
    // The text as the conditions see it, folded into folded and classes as needed.
    PreparedText Prepare(std::string_view text, std::string& folded, std::string& classes) const;
    // Whether a prepared text is a hit for condition, or a hit an exclusion string cancels.
    Outcome Test(const Condition& condition, const PreparedText& text) const;
    // Whether a prepared text is a hit for condition, counting a cancelled hit.
    bool Hits(const Condition& condition, const PreparedText& text, std::int64_t& SkipCount) const;
    bool Wild(std::string_view pattern, std::string_view text) const;

    std::vector<Condition> m_conditions;
    bool m_foldCase = false;
    bool m_foldWidth = false;
    WidthMatching m_widthMatching = WidthMatching::Exact;
    bool m_anyKeyword = false;  // some enabled condition is a keyword
    bool m_allMustMatch = false;
    std::vector<Word> m_all;      // every condition marked
    std::vector<Word> m_enabled;  // every enabled condition marked
    bool m_anyEnabled = false;
};
