// Each expectation is checked through both paths: the per-call Match
// and MatchAnyCondition, and the compiled conditions a scan uses.

#include "engine/ConditionMatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "RandomText.h"
#include "Sjis.h"
#include "engine/CompiledConditions.h"
#include "platform/text/CaseFold.h"
#include "platform/text/LeadByte.h"
#include "platform/text/WidthFold.h"
#include "tests/platform/text/TextTestSupport.h"

namespace {

// Test-side form of one condition, with strings in UTF-8. The defaults let a case give the search
// string alone: {"abc*"} means wildcards on, exclusions off, an empty exclusion list and the
// condition enabled.
struct ConditionFields {
    ConditionFields(std::string searchString, int wildMode = 1, int skipUse = 0, std::string skipStr = "",
                    int searchNotUse = 0)
        : SearchString(std::move(searchString)), WildMode(wildMode), SkipUse(skipUse), SkipStr(std::move(skipStr)),
          SearchNotUse(searchNotUse)
    {
    }

    std::string SearchString;  // UTF-8
    // With 0 the search string's "*" and "?" are plain bytes: "a*b" then finds "xa*bx" but not
    // "axxb".
    int WildMode;
    // Nonzero turns on the exclusion list in SkipStr for this condition; with 0 the list is
    // ignored, as in the "exclusions of the condition off" case.
    int SkipUse;
    // Comma-separated exclusion patterns. Each piece is tried on its own, so "q,*b*" cancels
    // "xabx" through its second piece. An empty piece between two commas cancels only an empty
    // text.
    std::string SkipStr;  // UTF-8
    // Nonzero disables the condition: the cases use both 1 and 2, and neither hits.
    int SearchNotUse;
};

// Turns the UTF-8 fields into a CSearchInf whose strings are converted by Sjis into the code page
// 932 bytes the matcher works on. It returns an owning pointer because SearchList::Append takes
// one.
std::unique_ptr<CSearchInf> Make(const ConditionFields& fields)
{
    auto condition = std::make_unique<CSearchInf>();
    condition->SearchString = Sjis(fields.SearchString);
    condition->WildMode = fields.WildMode;
    condition->SkipUse = fields.SkipUse;
    condition->SkipStr = Sjis(fields.SkipStr);
    condition->SearchNotUse = fields.SearchNotUse;
    return condition;
}

// UppChk 1 keeps case and 0 ignores it. AllSkipNoUse 1 switches off the exclusions of every
// condition, whatever each condition's SkipUse says.
JobSettings Job(int UppChk, int AllSkipNoUse = 0)
{
    JobSettings job;
    job.UppChk = UppChk;
    job.AllSkipNoUse = AllSkipNoUse;
    return job;
}

// Widths folded as well.
JobSettings Wide(int UppChk, int AllSkipNoUse = 0)
{
    // Builds on Job, so case and exclusion settings match a plain job and only width folding is
    // added.
    JobSettings job = Job(UppChk, AllSkipNoUse);
    job.WidthFold = 1;
    return job;
}

// The result of one match: whether it hit, and how many hits an exclusion cancelled. The defaulted
// == lets one EXPECT_EQ check both parts.
struct Outcome {
    bool hit;
    // A hit cancelled by an exclusion adds one. A text that misses counts nothing even when an
    // exclusion would cover it, as the "exclusion of a missed text" case shows with {false, 0}.
    std::int64_t skipped;
    bool operator==(const Outcome&) const = default;
};

// Lets gtest print a failed expectation as, for example, "no hit, 1 skipped".
std::ostream& operator<<(std::ostream& out, const Outcome& outcome)
{
    return out << (outcome.hit ? "hit" : "no hit") << ", " << outcome.skipped << " skipped";
}

// The text is taken by value because Match upper-cases it in place when case is ignored. Each path
// therefore gets its own copy, and the other three paths still see the original bytes.
Outcome PerCall(const CSearchInf& condition, const JobSettings& job, std::string text)
{
    std::int64_t skipped = 0;
    const bool hit = Match(condition, text, job, skipped);
    return {hit, skipped};
}

// Builds the compiled form fresh from the list and the job, with a new Scratch each call, so no
// state carries over between cases. MatchOne then checks the condition at the given index.
Outcome Compiled(const SearchList& list, int index, const JobSettings& job, const std::string& text)
{
    const CompiledConditions compiled(list, job);
    CompiledConditions::Scratch scratch;
    std::int64_t skipped = 0;
    const bool hit = compiled.MatchOne(index, text, skipped, scratch);
    return {hit, skipped};
}

// Takes the text by value for the same reason as PerCall: the per-call any-condition match
// receives a mutable string.
Outcome AnyPerCall(const SearchList& list, const JobSettings& job, std::string text)
{
    std::int64_t skipped = 0;
    const bool hit = MatchAnyCondition(list, job, text, skipped);
    return {hit, skipped};
}

// The compiled counterpart of AnyPerCall. With a one-condition list, both any-condition paths must
// agree with the single-condition paths.
Outcome AnyCompiled(const SearchList& list, const JobSettings& job, const std::string& text)
{
    const CompiledConditions compiled(list, job);
    CompiledConditions::Scratch scratch;
    std::int64_t skipped = 0;
    const bool hit = compiled.MatchAny(text, skipped, scratch);
    return {hit, skipped};
}

}  // namespace

TEST(ConditionMatch, OneConditionOnOneText)
{
    // Without width folding, "?" takes one byte, so one "?" cannot cover the double-byte あ but two
    // can. A contains-match must start on a character boundary, so a trail byte of ア never matches
    // "A". An exclusion without wildcards must equal the whole text: "ab" does not cancel "xabx".
    const struct {
        const char* title;
        ConditionFields condition;
        JobSettings job;
        std::string text;  // UTF-8
        Outcome outcome;
    } cases[] = {
        {"prefix pattern", {"abc*"}, Job(1), "abcdef", {true, 0}},
        {"prefix pattern elsewhere", {"abc*"}, Job(1), "xabc", {false, 0}},
        {"pattern with stars around", {"*abc*"}, Job(1), "xxabcxx", {true, 0}},
        {"contains mode without wildcards", {"abc"}, Job(1), "xxabcxx", {true, 0}},
        {"wildcards off: star is a byte", {"a*b", 0}, Job(1), "xa*bx", {true, 0}},
        {"wildcards off: star matches nothing else", {"a*b", 0}, Job(1), "axxb", {false, 0}},
        {"one ? is half a character", {"?"}, Job(1), "あ", {false, 0}},
        {"two ? are one character", {"??"}, Job(1), "あ", {true, 0}},
        {"contains starts on a character", {"A"}, Job(1), "ア", {false, 0}},  // ア is 0x83 0x41
        {"contains bar is no second byte", {"|"}, Job(1), "ポ", {false, 0}},  // ポ is 0x83 0x7C
        {"case ignored", {"abc"}, Job(0), "xAbCx", {true, 0}},
        {"case ignored, full-width", {"ａ"}, Job(0), "Ａ", {true, 0}},
        {"case ignored, full-width capital", {"Ａ"}, Job(0), "ａ", {true, 0}},
        {"case ignored, Greek", {"α"}, Job(0), "Α", {true, 0}},
        {"case ignored, pattern", {"A?C"}, Job(0), "abc", {true, 0}},
        {"case kept", {"abc"}, Job(1), "ABC", {false, 0}},
        {"case kept, full-width", {"ａ"}, Job(1), "Ａ", {false, 0}},
        {"keyword with more is literal", {"#数字#1"}, Job(1), "123", {false, 0}},
        {"keyword with more found literally", {"#数字#1"}, Job(1), "x#数字#1", {true, 0}},
        {"keyword ignores wildcard mode", {"#数字#", 0}, Job(1), "a1", {true, 0}},
        {"keyword under ignored case", {"#英字#"}, Job(0), "a", {true, 0}},
        {"small letters never hit when case is ignored", {"@全角小文字@"}, Job(0), "ａ", {false, 0}},
        {"small letters hit when case is kept", {"@全角小文字@"}, Job(1), "ａ", {true, 0}},
        {"capitals hit small letters when case is ignored", {"@全角大文字@"}, Job(0), "ａ", {true, 0}},
        {"empty search string hits", {""}, Job(1), "abc", {true, 0}},
        {"empty search string hits empty text", {""}, Job(1), "", {true, 0}},
        {"exclusion equal to the text", {"fo", 1, 1, "foo"}, Job(1), "foo", {false, 1}},
        {"exclusions switched off for all", {"fo", 1, 1, "foo"}, Job(1, 1), "foo", {true, 0}},
        {"exclusions of the condition off", {"fo", 1, 0, "foo"}, Job(1), "foo", {true, 0}},
        {"exclusion without wildcard is whole-text", {"ab", 1, 1, "ab"}, Job(1), "xabx", {true, 0}},
        {"exclusion with wildcards", {"ab", 1, 1, "x*"}, Job(1), "xabx", {false, 1}},
        {"second exclusion cancels", {"ab", 1, 1, "q,*b*"}, Job(1), "xabx", {false, 1}},
        {"exclusion folded when case is ignored", {"abc", 1, 1, "abc"}, Job(0), "ABC", {false, 1}},
        {"exclusion kept when case is kept", {"B", 1, 1, "abc"}, Job(1), "aBc", {true, 0}},
        {"empty exclusion piece cancels an empty text", {"", 1, 1, "x,,y"}, Job(1), "", {false, 1}},
        {"empty exclusion piece spares other texts", {"", 1, 1, "x,,y"}, Job(1), "z", {true, 0}},
        {"last exclusion piece", {"", 1, 1, "x,,y"}, Job(1), "y", {false, 1}},
        {"empty exclusion list cancels nothing", {"", 1, 1, ""}, Job(1), "", {true, 0}},
        {"keyword hit can be cancelled", {"#数字#", 1, 1, "*9*"}, Job(1), "a9", {false, 1}},
        {"exclusion of a missed text counts nothing", {"zz", 1, 1, "*"}, Job(1), "abc", {false, 0}},
        {"match mode needs the whole text", {"a?c"}, Job(1), "abcd", {false, 0}},
    };
    // The list is rebuilt for each case. The converted text is const, so every by-value call
    // copies it afresh.
    for (const auto& c : cases) {
        SearchList list;
        list.Append(Make(c.condition));
        const std::string text = Sjis(c.text);
        EXPECT_EQ(PerCall(list.At(0), c.job, text), c.outcome) << c.title;
        EXPECT_EQ(Compiled(list, 0, c.job, text), c.outcome) << c.title;
        EXPECT_EQ(AnyPerCall(list, c.job, text), c.outcome) << c.title;
        EXPECT_EQ(AnyCompiled(list, c.job, text), c.outcome) << c.title;
    }
}

TEST(ConditionMatch, WidthFoldingOnOneText)
{
    const struct {
        const char* title;
        ConditionFields condition;
        JobSettings job;
        std::string text;  // UTF-8
        Outcome outcome;
    } cases[] = {
        {"full-width letters and digits", {"ABC123"}, Wide(1), "xＡＢＣ１２３x", {true, 0}},
        {"ASCII in the text", {"ＡＢＣ"}, Wide(1), "ABC", {true, 0}},
        {"ideographic space", {"東京 都"}, Wide(1), "東京　都", {true, 0}},
        {"half-width katakana", {"サッポロシ*"}, Wide(1), "ｻｯﾎﾟﾛｼｷﾀｸ", {true, 0}},
        {"voiced mark taken in", {"ガス"}, Wide(1), "ｶﾞｽ", {true, 0}},
        {"semi-voiced mark taken in", {"ﾊﾟﾝ"}, Wide(1), "パン", {true, 0}},
        {"vu", {"ｳﾞ"}, Wide(1), "ヴ", {true, 0}},
        {"voiced is not plain", {"カ"}, Wide(1), "ｶﾞ", {false, 0}},
        {"plain is not voiced", {"ガ"}, Wide(1), "ｶ", {false, 0}},
        {"voiced mark at the end of the text", {"*ガ"}, Wide(1), "ｱｶﾞ", {true, 0}},
        {"a lone mark is the spacing mark", {"゛"}, Wide(1), "ﾞ", {true, 0}},
        {"punctuation", {"「ー」。、・"}, Wide(1), "｢ｰ｣｡､･", {true, 0}},
        {"? is one folded character", {"?"}, Wide(1), "ｶﾞ", {true, 0}},
        {"? is one double-byte character", {"?"}, Wide(1), "ガ", {true, 0}},
        {"?? is two characters", {"??"}, Wide(1), "ｶﾞ", {false, 0}},
        {"* takes whole characters", {"*A"}, Wide(1), "ア", {false, 0}},
        {"full-width star is a wildcard", {"東＊"}, Wide(1), "東京", {true, 0}},
        {"width kept without the option", {"ABC"}, Job(1), "ＡＢＣ", {false, 0}},
        {"? is one byte without the option", {"?"}, Job(1), "ガ", {false, 0}},
        {"width and case", {"ｎｔｔ"}, Wide(0), "NTT", {true, 0}},
        {"width and case, full-width capitals", {"ntt"}, Wide(0), "ＮＴＴ", {true, 0}},
        {"width without case", {"ｎｔｔ"}, Wide(1), "NTT", {false, 0}},
        {"exclusion folded", {"ｶ*", 1, 1, "カタ"}, Wide(1), "ｶﾀ", {false, 1}},
        {"exclusion is whole-text", {"ガ*", 1, 1, "ガ"}, Wide(1), "ｶﾞｶﾞ", {true, 0}},
        {"exclusion with ? over a voiced katakana", {"ガ*", 1, 1, "ガ?"}, Wide(1), "ｶﾞｶﾞ", {false, 1}},
        {"keyword class unchanged: half-width katakana", {"#カナ#"}, Wide(1), "ｶ", {true, 0}},
        {"keyword class unchanged: full-width letters", {"@英数字@"}, Wide(1), "Ａ", {true, 0}},
        {"keyword class unchanged: no ASCII digit", {"#数字#"}, Wide(1), "１", {false, 0}},
        {"keyword under case and width", {"@全角大文字@"}, Wide(0), "ａ", {true, 0}},
        {"keyword hit, folded exclusion", {"#カナ#", 1, 1, "カ"}, Wide(1), "ｶ", {false, 1}},
    };
    // The same four paths as in the case-by-case test, each checked against the same outcome.
    for (const auto& c : cases) {
        SearchList list;
        list.Append(Make(c.condition));
        const std::string text = Sjis(c.text);
        EXPECT_EQ(PerCall(list.At(0), c.job, text), c.outcome) << c.title;
        EXPECT_EQ(Compiled(list, 0, c.job, text), c.outcome) << c.title;
        EXPECT_EQ(AnyPerCall(list, c.job, text), c.outcome) << c.title;
        EXPECT_EQ(AnyCompiled(list, c.job, text), c.outcome) << c.title;
    }
}

// The folding reference: both sides folded first (widths, then case), then
// compared character by character, "*" and "?" taking whole characters.
std::string FoldedText(const std::string& text, int UppChk)
{
    // Width is folded before case, so full-width small letters are first made narrow and only then
    // upper-cased.
    std::string folded = cp932::FoldWidth(text);
    // UppChk 0 means case is ignored, so both sides are compared in capitals.
    if (UppChk == 0)
        cp932::UpperInPlace(folded);
    return folded;
}

// Splits the folded text at the lengths CharLength gives, so a double-byte character is one
// element. A lone "*" or "?" then stands as its own element, ready for CoversWhole.
std::vector<std::string> FoldedCharacters(const std::string& text, int UppChk)
{
    const std::string folded = FoldedText(text, UppChk);
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < folded.size();) {
        const std::size_t length = cp932::CharLength(folded, at);
        characters.push_back(folded.substr(at, length));
        at += length;
    }
    return characters;
}

// Whole-text wildcard match over character lists, by recursion. An empty pattern covers only an
// empty text. A "*" either matches nothing or takes one text character and stays. A "?" or an
// equal character takes one element from each side. Example: {"*","A"} against {"ア"}: "*" takes ア,
// leaving {"A"} against nothing, which fails; so "*A" never hits ア.
bool CoversWhole(std::span<const std::string> pattern, std::span<const std::string> text)
{
    if (pattern.empty())
        return text.empty();
    if (pattern[0] == "*")
        return CoversWhole(pattern.subspan(1), text) || (!text.empty() && CoversWhole(pattern, text.subspan(1)));
    return !text.empty() && (pattern[0] == "?" || pattern[0] == text[0]) && CoversWhole(pattern.subspan(1), text.subspan(1));
}

// The reference that each random case is checked against. If wildcards are on and the folded
// pattern holds "*" or "?", the whole folded text must be covered. Otherwise the folded pattern's
// bytes must start at a character boundary of the folded text.
bool FoldBothSidesFirst(const std::string& patternText, int WildMode, const std::string& text, int UppChk)
{
    const std::vector<std::string> p = FoldedCharacters(patternText, UppChk);
    const std::vector<std::string> t = FoldedCharacters(text, UppChk);
    // Wildcards are told by their bytes, as a search string's are.
    if (WildMode != 0 && FoldedText(patternText, UppChk).find_first_of("*?") != std::string::npos)
        return CoversWhole(p, t);
    // Contains: the pattern's bytes from the start of some character of the text.
    const std::string pattern = FoldedText(patternText, UppChk);
    // The text is dropped one whole character at a time, so starts_with is tried only at character
    // starts.
    std::string rest = FoldedText(text, UppChk);
    for (const std::string& character : t) {
        if (rest.starts_with(pattern))
            return true;
        rest.erase(0, character.size());
    }
    // After the loop the rest is empty, so only an empty pattern gets here with a hit. Example: an
    // empty pattern and an empty text give no characters, the loop never runs, and "" starts with
    // "", which matches the "empty search string hits empty text" case.
    return rest.starts_with(pattern);
}

TEST(ConditionMatch, WidthFoldingAgreesWithFoldingBothSidesFirst)
{
    // The pieces mix half-width kana and lone voicing marks, full-width and ASCII letters, both
    // spaces, both stars, "?", both long-vowel marks and one lone byte. Random patterns and texts
    // built from them reach the folding edge cases.
    RandomText pieces(27, {Sjis("ｶ"), Sjis("ﾞ"), Sjis("ﾟ"), Sjis("ﾊ"), Sjis("ガ"), Sjis("カ"), Sjis("パ"), Sjis("ア"),
                           Sjis("Ａ"), Sjis("ａ"), "A", "a", Sjis("　"), " ", Sjis("＊"), "*", "?", Sjis("ｰ"), Sjis("ー"),
                           "\x82"});
    int hits = 0;
    for (int round = 0; round < 20000; ++round) {
        SearchList list;
        auto condition = std::make_unique<CSearchInf>();
        condition->SearchString = pieces.Text(0, 4);
        // No exclusions are set, so the expected skipped count is always 0.
        condition->WildMode = pieces.Between(0, 1);
        list.Append(std::move(condition));
        // Chooses the case mode at random as well, so both folding orders get exercised.
        const JobSettings job = Wide(pieces.Between(0, 1));
        const std::string text = pieces.Text(0, 6);
        const bool expected = FoldBothSidesFirst(list.At(0).SearchString, list.At(0).WildMode, text, job.UppChk);
        // ASSERT stops at the first disagreement and prints both strings in hex.
        ASSERT_EQ(PerCall(list.At(0), job, text), (Outcome{expected, 0}))
            << "pattern " << cp932::test::Hex(list.At(0).SearchString) << " text " << cp932::test::Hex(text);
        ASSERT_EQ(Compiled(list, 0, job, text), (Outcome{expected, 0}))
            << "pattern " << cp932::test::Hex(list.At(0).SearchString) << " text " << cp932::test::Hex(text);
        hits += expected;
    }
    // A floor on the number of hits over 20000 rounds. Without it, agreement could come almost
    // wholly from misses.
    EXPECT_GT(hits, 2000);
}

// Every case searches "xab" with case kept. excludedHit finds "ab", but "*x*" covers the whole
// text, so the hit is cancelled and the search moves on. "cancelled then hit" thus gives {true,
// 1}. The order matters: once plainHit hits first, the later exclusion is never reached, giving
// {true, 0}. Disabled conditions neither hit nor count.
TEST(ConditionMatch, AllConditionsInListOrderGoOnAfterACancelledHit)
{
    const ConditionFields excludedHit{"ab", 1, 1, "*x*"};
    const ConditionFields plainHit{"b"};
    const ConditionFields miss{"zz"};
    const ConditionFields disabledHit{"a", 1, 0, "", 1};
    const ConditionFields disabledOtherValue{"a", 1, 0, "", 2};
    const struct {
        const char* title;
        std::vector<ConditionFields> conditions;
        Outcome outcome;
    } cases[] = {
        {"cancelled then hit", {excludedHit, plainHit}, {true, 1}},
        {"hit stops before a cancel", {plainHit, excludedHit}, {true, 0}},
        {"two cancels", {excludedHit, excludedHit, miss}, {false, 2}},
        {"disabled conditions are skipped", {disabledHit, disabledOtherValue, miss}, {false, 0}},
        {"cancel, disabled, miss", {excludedHit, disabledHit, miss}, {false, 1}},
        {"no conditions", {}, {false, 0}},
    };
    for (const auto& c : cases) {
        SearchList list;
        for (const ConditionFields& fields : c.conditions)
            list.Append(Make(fields));
        // The conditions are compared in list order, so the same list must give the same outcome
        // on both paths.
        EXPECT_EQ(AnyPerCall(list, Job(1), "xab"), c.outcome) << c.title;
        EXPECT_EQ(AnyCompiled(list, Job(1), "xab"), c.outcome) << c.title;
    }
}

// The compiled single-condition match also refuses a disabled condition, even when its string
// alone would hit.
TEST(ConditionMatch, ADisabledConditionAloneNeverHits)
{
    SearchList list;
    list.Append(Make({"a", 1, 0, "", 1}));
    EXPECT_EQ(Compiled(list, 0, Job(1), "a"), (Outcome{false, 0}));
}

// Even when the condition misses, ignoring case leaves the caller's string upper-cased, full-width
// letters included. This is why the per-call helpers take the text by value.
TEST(ConditionMatch, IgnoringCaseUpperCasesTheCallersCopy)
{
    SearchList list;
    list.Append(Make({"x"}));
    std::string copy = Sjis("abcａ");
    std::int64_t skipped = 0;
    Match(list.At(0), copy, Job(0), skipped);
    EXPECT_EQ(copy, Sjis("ABCＡ"));
}
