// The compiled conditions against the per-call definition on random lists,
// flags and texts: the same answers and the same SkipCount every time.

#include "engine/CompiledConditions.h"

#include <gtest/gtest.h>

#include <random>

#include "Sjis.h"
#include "engine/ConditionMatch.h"

namespace {

// Every draw in this class comes from one shared m_random, so the order of calls to Text,
// Condition, ExclusionList and Job decides every value. A fixed seed therefore makes each run draw
// the same lists, jobs and texts, and a reported round can be reproduced.
class RandomInputs {
public:
    explicit RandomInputs(unsigned seed) : m_random(seed)
    {
        // Letters of both cases and widths, wildcards, commas, a character whose
        // second byte is "A" (ア) or "|" (ポ), a lone lead byte, a digit.
        for (const char* utf8 : {"a", "b", "A", "B", "ａ", "Ａ", "*", "?", ",", "ア", "ポ", "1", "α", "Α", "x", "ｱ", "ｶ",
                                 "ﾞ", "ガ", "＊"})
            m_pieces.push_back(Sjis(utf8));
        // Pushed as a raw byte rather than through Sjis, so the piece stays one byte with no trail
        // byte. A text can then end on it, or have the first byte of the next piece follow it.
        m_pieces.push_back("\x82");
        // Condition picks a keyword with Between(0, 4), so this list must keep at least five
        // entries.
        for (const char* keyword : {"#数字#", "#英字#", "@全角小文字@", "@全角大文字@", "@カナ@"})
            m_keywords.push_back(Sjis(keyword));
    }

    // Draws 0 to maxPieces pieces, each chosen uniformly, so the empty string comes up too. For
    // example, Text(4) draws up to four pieces and returns "" when it draws zero.
    std::string Text(int maxPieces)
    {
        std::string text;
        const int pieces = Between(0, maxPieces);
        for (int i = 0; i < pieces; ++i)
            text += m_pieces[Between(0, static_cast<int>(m_pieces.size()) - 1)];
        return text;
    }

    // Weights come from repeated values in Pick. SearchNotUse is 0 in four of six draws, WildMode
    // is 1 in half of them, and SkipUse is 1 in two of three. About one search string in six is a
    // keyword; the rest are Text(4) and may be empty.
    std::unique_ptr<CSearchInf> Condition()
    {
        auto condition = std::make_unique<CSearchInf>();
        condition->SearchNotUse = Pick({0, 0, 0, 0, 1, 2});
        condition->WildMode = Pick({0, 1, 1, 2});
        condition->SearchString = Between(0, 5) == 0 ? m_keywords[Between(0, 4)] : Text(4);
        condition->SkipUse = Pick({0, 1, 1});
        condition->SkipStr = ExclusionList();
        return condition;
    }

    // Random pieces, often with stars around them so that they cancel now and
    // then; sometimes not a list at all, only bytes with commas among them.
    std::string ExclusionList()
    {
        // One list in four is raw Text(6), which can hold stars and commas anywhere.
        if (Between(0, 3) == 0)
            return Text(6);
        std::string list;
        const int pieces = Between(1, 3);
        for (int i = 0; i < pieces; ++i) {
            if (i > 0)
                list += ',';
            // A starred piece comes out as, say, "*ab*", or "**" when Text(2) draws nothing.
            const bool starred = Between(0, 1) == 1;
            list += (starred ? "*" : "") + Text(2) + (starred ? "*" : "");
        }
        return list;
    }

    // UppChk and WidthFold are each 0 or 1 with even odds; AllSkipNoUse is 1 in one draw of four.
    JobSettings Job()
    {
        JobSettings job;
        job.UppChk = Between(0, 1);
        job.AllSkipNoUse = Pick({0, 0, 0, 1});
        job.WidthFold = Between(0, 1);
        return job;
    }

    // Both bounds are inclusive: Between(1, 3) yields 1, 2 or 3.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

private:
    // Draws a uniform index into the list, so a value listed twice is drawn twice as often;
    // Pick({0, 1, 1}) gives 1 two times in three.
    int Pick(std::initializer_list<int> values) { return values.begin()[Between(0, static_cast<int>(values.size()) - 1)]; }

    std::mt19937 m_random;
    std::vector<std::string> m_pieces;
    std::vector<std::string> m_keywords;
};

}  // namespace

// Each round builds a list, compiles it once and checks 20 texts against MatchAnyCondition and
// against Match per condition. Both skip counters run on through the round and are compared after
// every call, so a count that drifts fails at the call that caused it.
TEST(CompiledConditions, GiveTheSameHitsAndSkipCountAsThePerCallDefinition)
{
    RandomInputs inputs(4242);
    int hits = 0;
    std::int64_t skipped = 0;
    // One Scratch serves every round and every compiled object, so state left over from one call
    // that changed a later answer would show up as a mismatch.
    CompiledConditions::Scratch scratch;
    for (int round = 0; round < 3000; ++round) {
        SearchList list;
        // Long lists too, whose marks take more than one word.
        const int count = round % 2 == 0 ? inputs.Between(0, 6) : inputs.Between(8, 40);
        for (int i = 0; i < count; ++i)
            list.Append(inputs.Condition());
        const JobSettings job = inputs.Job();
        const CompiledConditions compiled(list, job);
        ASSERT_EQ(compiled.Count(), list.Count());

        // Both counters start at 0 each round and are passed by reference to every call that
        // follows.
        std::int64_t expectedSkips = 0;
        std::int64_t actualSkips = 0;
        for (int t = 0; t < 20; ++t) {
            const std::string text = inputs.Text(8);

            // MatchAnyCondition takes a modifiable string, so it gets a copy while the compiled
            // run reads the untouched text; both see the same input.
            std::string copy = text;
            const bool expected = MatchAnyCondition(list, job, copy, expectedSkips);
            ASSERT_EQ(compiled.MatchAny(text, actualSkips, scratch), expected) << "round " << round << " text " << text;
            ASSERT_EQ(actualSkips, expectedSkips) << "round " << round << " text " << text;
            hits += expected;

            // One condition at a time, as a pass per condition tests them.
            for (int k = 0; k < list.Count(); ++k) {
                std::string one = text;
                const CSearchInf& condition = list.At(k);
                // The && skips Match for a disabled condition, so expectedSkips is unchanged and
                // MatchOne must leave actualSkips unchanged too.
                const bool expectedOne = condition.SearchNotUse == 0 && Match(condition, one, job, expectedSkips);
                ASSERT_EQ(compiled.MatchOne(k, text, actualSkips, scratch), expectedOne)
                    << "round " << round << " condition " << k << " text " << text;
                ASSERT_EQ(actualSkips, expectedSkips) << "round " << round << " condition " << k;
            }
        }
        // Sums the round's expected skips, counted over both the MatchAny and the per-condition
        // calls.
        skipped += expectedSkips;
    }
    // Both answers and cancelled hits must be common, or the comparison proves little.
    EXPECT_GT(hits, 5000);
    // 3000 rounds of 20 texts make 60000 MatchAny calls, of which more than 5000 must hit.
    EXPECT_GT(skipped, 5000);
}

// The list's string and the job's UppChk are changed after construction. The expectations on "abc"
// and "ABC" then hold only if the compiled run keeps what it was built with.
TEST(CompiledConditions, LaterChangesToTheListDoNotReachACompiledRun)
{
    SearchList list;
    auto condition = std::make_unique<CSearchInf>();
    condition->SearchString = "abc";
    list.Append(std::move(condition));
    JobSettings job;
    const CompiledConditions compiled(list, job);
    list.At(0).SearchString = "zzz";
    job.UppChk = 0;

    CompiledConditions::Scratch scratch;
    std::int64_t skipped = 0;
    EXPECT_TRUE(compiled.MatchAny("abc", skipped, scratch));
    EXPECT_FALSE(compiled.MatchAny("ABC", skipped, scratch));
}

namespace {

// One expectation for PlanPass. WildMode goes onto the condition and SearchKind onto the job;
// reach says how the condition is expected to be reached.
struct PlanCase {
    const char* name;
    std::string search;
    int WildMode;
    int SearchKind;
    const char* reach;  // "watched" (with the bytes watched), "every" or "nowhere"
    std::string watched;
};

// Google Test prints a parameter with this in failure messages, so only the case name shows.
void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

class PassPlans : public ::testing::TestWithParam<PlanCase> {};

// The list holds a disabled condition at index 0 and the case's condition at index 1. Index -1 and
// index 1 must give the same answers, and bit value 2 of everyRecord[0] marks condition 1.
TEST_P(PassPlans, SayWhichConditionsTheSearchFindsAndWhichAreTriedOnEveryRecord)
{
    const PlanCase& c = GetParam();
    SearchList list;
    auto disabled = std::make_unique<CSearchInf>();
    disabled->SearchString = "x";
    disabled->SearchNotUse = 1;
    list.Append(std::move(disabled));
    auto condition = std::make_unique<CSearchInf>();
    condition->SearchString = c.search;
    condition->WildMode = c.WildMode;
    list.Append(std::move(condition));
    JobSettings job;
    job.SearchKind = c.SearchKind;
    const CompiledConditions compiled(list, job);
    for (const int index : {-1, 1}) {
        const CompiledConditions::PassPlan plan = compiled.PlanPass(index);
        const bool every = (plan.everyRecord[0] & 2) != 0;
        EXPECT_EQ(plan.triesEveryRecord, every);
        // The disabled condition is never looked at.
        EXPECT_EQ(plan.everyRecord[0] & 1, 0u);
        // A watched condition has exactly one entry, with the bytes the search looks for, and is
        // then not also tried on every record.
        if (std::string(c.reach) == "watched") {
            ASSERT_EQ(plan.watched.size(), 1u);
            EXPECT_EQ(plan.watched[0].condition, 1);
            EXPECT_EQ(plan.watched[0].bytes, c.watched);
            EXPECT_FALSE(every);
        } else {
            EXPECT_TRUE(plan.watched.empty());
            // "nowhere" cases expect neither a watched entry nor the every-record bit.
            EXPECT_EQ(every, std::string(c.reach) == "every");
        }
    }
    // A pass over the disabled condition alone looks at nothing.
    const CompiledConditions::PassPlan none = compiled.PlanPass(0);
    EXPECT_TRUE(none.watched.empty());
    EXPECT_FALSE(none.triesEveryRecord);
}

// For example, WildMode 0 watches "a*c" as literal bytes while WildMode 1 tries it on every
// record. "ab\x82" watches only "ab", and the same quoted string is watched with SearchKind 0 but
// tried on every record with SearchKind 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PassPlans,
    ::testing::Values(PlanCase{"Substring", "abc", 1, 0, "watched", "abc"},
                      PlanCase{"SubstringWithWildcardsTakenLiterally", "a*c", 0, 0, "watched", "a*c"},
                      PlanCase{"Wildcard", "a*c", 1, 0, "every", ""},
                      PlanCase{"Keyword", "#\x90\x94\x8E\x9A#", 1, 0, "every", ""},
                      PlanCase{"Empty", "", 1, 0, "every", ""},
                      PlanCase{"LoneLeadByte", "\x82", 1, 0, "every", ""},
                      PlanCase{"TrailingLeadByteLeftOut", "ab\x82", 1, 0, "watched", "ab"},
                      PlanCase{"QuoteInLineSearch", "a\"b", 1, 0, "watched", "a\"b"},
                      PlanCase{"QuoteInFieldSearch", "a\"b", 1, 1, "every", ""},
                      PlanCase{"LineEnd", "a\nb", 1, 0, "nowhere", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
