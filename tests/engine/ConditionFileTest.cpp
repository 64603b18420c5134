// Condition files: the lines written for conditions, the conditions read from
// lines (by field count, with the readings that rescue lines of commas and
// lone quotes), the lines of a file, and whole lists written and read back.

#include "engine/ConditionFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "Sjis.h"
#include "settings/SearchList.h"
#include "tests/platform/files/TempDir.h"

namespace {

// A condition from its fields in the order of a written line, WildMode last.
CSearchInf Condition(int SearchNotUse, std::string SearchString, int SkipUse, std::string SkipStr, int WildMode = 1)
{
    // WildMode defaults to 1 because every condition read from a line comes back with it set to 1.
    CSearchInf condition;
    condition.SearchNotUse = SearchNotUse;
    condition.WildMode = WildMode;
    condition.SearchString = std::move(SearchString);
    condition.SkipUse = SkipUse;
    condition.SkipStr = std::move(SkipStr);
    return condition;
}

void ExpectSameCondition(const CSearchInf& actual, const CSearchInf& expected, const std::string& context)
{
    EXPECT_EQ(actual.SearchNotUse, expected.SearchNotUse) << context;
    EXPECT_EQ(actual.WildMode, expected.WildMode) << context;
    EXPECT_EQ(actual.SearchString, expected.SearchString) << context;
    EXPECT_EQ(actual.SkipUse, expected.SkipUse) << context;
    EXPECT_EQ(actual.SkipStr, expected.SkipStr) << context;
}

// The four fields are joined by commas and ended with "\n", with no quoting or escaping. WildMode
// is never written, so a condition with WildMode 0 gives the same line as one with 1, and the
// comma inside "y,*z*" goes out as it stands.
TEST(ConditionFileLine, IsTheFourFieldsAsTheyStandWithoutTheWildcardFlag)
{
    struct Case {
        CSearchInf condition;
        std::string line;
    };
    const Case cases[] = {
        {Condition(1, "ABC", 0, ""), "1,ABC,0,\n"},
        {Condition(0, "DEF", 1, "x"), "0,DEF,1,x\n"},
        {Condition(0, "a*", 0, "", 0), "0,a*,0,\n"},
        {Condition(2, "G", 2, "y,*z*"), "2,G,2,y,*z*\n"},
        {Condition(0, "\"060*", 0, ""), "0,\"060*,0,\n"},
        {Condition(0, Sjis("ソ表"), 1, Sjis("能")), Sjis("0,ソ表,1,能\n")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConditionFileLine(c.condition), c.line);
}

struct LineCase {
    const char* name;
    std::string line;
    int fieldCount;  // split at commas outside quotes
    CSearchInf expected;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

// Google Test needs each instantiation's names to be unique and made of letters, digits and
// underscores, which the case names below keep.
std::string CaseName(const ::testing::TestParamInfo<LineCase>& info)
{
    return info.param.name;
}

class ConditionLines : public ::testing::TestWithParam<LineCase> {};

// Every accepted line gives a condition with WildMode 1, along with the field count found by
// splitting at commas outside quotes.
TEST_P(ConditionLines, BecomeConditionsWithTheWildcardFlagOn)
{
    const LineCase& c = GetParam();
    const ConditionLine read = ConditionFromLine(c.line);
    EXPECT_EQ(read.fieldCount, c.fieldCount);
    EXPECT_FALSE(read.refused);
    ASSERT_TRUE(read.condition);
    ExpectSameCondition(*read.condition, c.expected, c.line);
}

// One field is taken whole as the search string, blanks kept. Three fields are search string,
// SkipUse and SkipStr, with SearchNotUse 0. With four fields, flags are read as leading integers
// ("yes" gives 0, " 1 " gives 1, "-3z" gives -3), the search string keeps its blanks, and a
// doubled quote becomes one; a quoted search string keeps its quotes.
INSTANTIATE_TEST_SUITE_P(
    ByFieldCount, ConditionLines,
    ::testing::Values(
        LineCase{"OneField", "ABC", 1, Condition(0, "ABC", 0, "")},
        LineCase{"OneFieldBlanksKept", " AB C ", 1, Condition(0, " AB C ", 0, "")},
        LineCase{"ThreeFields", "ABC,1,x", 3, Condition(0, "ABC", 1, "x")},
        LineCase{"ThreeFieldsQuotesKept", "ABC,1,\"x,y\"", 3, Condition(0, "ABC", 1, "\"x,y\"")},
        LineCase{"FourFieldsDisabled", "1,ABC,0,", 4, Condition(1, "ABC", 0, "")},
        LineCase{"FourFieldsFlagTwoAndBlanks", "2, DEF, 1 ,x*", 4, Condition(2, " DEF", 1, "x*")},
        LineCase{"FourFieldsFlagsAsIntegers", "yes,GHI,-3z,", 4, Condition(0, "GHI", -3, "")},
        LineCase{"FourFieldsDoubledQuoteBecomesOne", "0,a\"\"b,0,", 4, Condition(0, "a\"b", 0, "")},
        LineCase{"FourFieldsQuotedCommaInTheSearchString", "0,\"a,b\",1,x", 4, Condition(0, "\"a,b\"", 1, "x")},
        LineCase{"DoubleByteCharacters", Sjis("表,1,ソ"), 3, Condition(0, Sjis("表"), 1, Sjis("ソ"))}),
    CaseName);

// Past four fields, the rest of the line is joined back into SkipStr with its commas. "0,ABC,1,,"
// thus has 5 fields and SkipStr ",", and a quoted pattern counts as one field, giving 5 for
// "0,A,1,\"x,y\",z".
INSTANTIATE_TEST_SUITE_P(
    ExclusionStringsWithCommas, ConditionLines,
    ::testing::Values(
        LineCase{"TwoPatterns", "0,ABC,1,x,y", 5, Condition(0, "ABC", 1, "x,y")},
        LineCase{"ThreePatternsDisabled", "1,ABC,0,x,y,z", 6, Condition(1, "ABC", 0, "x,y,z")},
        LineCase{"EmptyPatterns", "0,ABC,1,,", 5, Condition(0, "ABC", 1, ",")},
        LineCase{"QuotedPatternStaysOneField", "0,A,1,\"x,y\",z", 5, Condition(0, "A", 1, "\"x,y\",z")},
        LineCase{"DoubleBytePatterns", Sjis("0,表,1,ソ,能"), 5, Condition(0, Sjis("表"), 1, Sjis("ソ,能"))}),
    CaseName);

// A lone quote runs its field to the end of the line, so "0,\"060*,0," counts 2 fields. The line
// is still read as four fields, with the quote and any doubled quotes kept as plain bytes.
// "\"A,1,x" counts one field and is taken whole as the search string.
INSTANTIATE_TEST_SUITE_P(
    LoneQuotes, ConditionLines,
    ::testing::Values(
        LineCase{"InTheSearchString", "0,\"060*,0,", 2, Condition(0, "\"060*", 0, "")},
        LineCase{"InTheSearchStringWithPatterns", "0,\"060*,1,x,y", 2, Condition(0, "\"060*", 1, "x,y")},
        LineCase{"AtTheEndOfThePatterns", "1,A,1,x\"", 4, Condition(1, "A", 1, "x\"")},
        LineCase{"ThatLeavesOneFieldIsReadAsOneField", "\"A,1,x", 1, Condition(0, "\"A,1,x", 0, "")},
        LineCase{"AndDoubledQuotesAsBytes", "0,\"a\"\"b,1,x", 2, Condition(0, "\"a\"\"b", 1, "x")}),
    CaseName);

// Two fields are always refused, quoted or not. These cases show that past four fields,
// "0,A,2,x,y", " 0,A,1,x,y" and "\"0\",A,1,x,y" are refused, though four-field lines read flags as
// integers. The count is reported even for a refused line.
TEST(ConditionLine, IsRefusedWithItsCountWhenNoReadingTakesIt)
{
    struct Case {
        const char* line;
        int fieldCount;
    };
    for (const Case c : {Case{"A,B", 2}, Case{"A,\"B", 2}, Case{"A,B,C,D,E", 5}, Case{"0,A,2,x,y", 5},
                         Case{" 0,A,1,x,y", 5}, Case{"\"0\",A,1,x,y", 5}, Case{"a,b,c,d,e,f", 6},
                         // Balanced quotes: the commas inside them are the author's, never split.
                         Case{"PQR,\"x,y\"", 2}, Case{"\"a,b\",1", 2}, Case{"1,\"a,b,c\"", 2},
                         Case{"x,\"a,b\",y,z,w", 5}}) {
        const ConditionLine read = ConditionFromLine(c.line);
        EXPECT_TRUE(read.refused) << c.line;
        EXPECT_FALSE(read.condition) << c.line;
        EXPECT_EQ(read.fieldCount, c.fieldCount) << c.line;
    }
}

// Includes the empty line, which has no search string either; the file reading passes over such
// lines instead of stopping.
TEST(ConditionLine, WithAnEmptySearchStringGivesNoConditionAndIsNotRefused)
{
    for (const char* line : {"0,,0,", ",1,x", "1,,1,a,b", ""}) {
        const ConditionLine read = ConditionFromLine(line);
        EXPECT_FALSE(read.refused) << line;
        EXPECT_FALSE(read.condition) << line;
    }
}

TEST(UnsupportedFieldCountMessage, NamesTheCountAndShowsTheFormat)
{
    EXPECT_EQ(UnsupportedFieldCountMessage(5),
              Sjis("ファイル項目数(5)は、サポート対象外です。\n"
                   "例：検索条件無効フラグ,検索文字列,除外文字列使用フラグ,除外文字列"));
}

// SetUp stops a test before it runs if the temporary directory could not be made.
class ConditionFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.Valid()); }

    platform::testing::TempDir dir;
};

// Lines are numbered from 1 counting empty ones, which are then dropped. CRLF or LF ends a line,
// while a lone CR stays inside its text ("A\rB"). A 0x1A byte ends the reading, so "C" is never
// seen, and an empty file gives no lines and no error.
TEST_F(ConditionFileOnDisk, LinesAreNumberedAsInTheFileWithoutTheEmptyOnes)
{
    struct Case {
        std::string bytes;
        std::vector<std::pair<int, std::string>> lines;
    };
    const Case cases[] = {
        {"A\r\n\r\nB\nC", {{1, "A"}, {3, "B"}, {4, "C"}}},
        {"A\rB\r\n\r\n", {{1, "A\rB"}}},
        {"A\r\nB\x1A" "C\r\n", {{1, "A"}, {2, "B"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const ConditionFileLines read = ReadConditionFileLines(dir.Write("lines.txt", c.bytes));
        EXPECT_FALSE(read.error);
        std::vector<std::pair<int, std::string>> lines;
        for (const ConditionFileLineAt& line : read.lines)
            lines.emplace_back(line.number, line.text);
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
}

// The error from ConditionsFromLines names the path held in the read error with the system's text
// for the code, not the name "missing.txt" passed to it.
TEST_F(ConditionFileOnDisk, AFileThatCannotBeOpenedIsReportedByName)
{
    const std::string path = dir / "missing.txt";
    const ConditionFileLines read = ReadConditionFileLines(path);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->code, ENOENT);
    EXPECT_EQ(ReadFailureMessage(*read.error), path + Sjis(" ファイルがオープン出来ません。"));
    EXPECT_EQ(ConditionsFromLines(read, "missing.txt").error, path + ": cannot open: No such file or directory");
}

TEST_F(ConditionFileOnDisk, ReadingStopsAtTheFirstRefusedLineNamingItsNumber)
{
    const ConditionFileLines read = ReadConditionFileLines(dir.Write("c.txt", "A\r\n\r\nB,1\r\nC\r\n"));
    const ConditionFileContents contents = ConditionsFromLines(read, "c.txt");
    EXPECT_EQ(contents.error, "c.txt(3): " + UnsupportedFieldCountMessage(2));
}

TEST_F(ConditionFileOnDisk, ReadingKeepsDuplicatesAndPassesOverLinesWithoutASearchString)
{
    const ConditionFileLines read = ReadConditionFileLines(dir.Write("c.txt", "A\r\n0,,1,x\r\nA,1,x\r\na\r\n"));
    const ConditionFileContents contents = ConditionsFromLines(read, "c.txt");
    EXPECT_EQ(contents.error, "");
    ASSERT_EQ(contents.conditions.size(), 3u);
    ExpectSameCondition(contents.conditions[1], Condition(0, "A", 1, "x"), "second");
    ExpectSameCondition(contents.conditions[2], Condition(0, "a", 0, ""), "third");
}

// UTF-16 with a byte-order mark, from UTF-8 text.
std::string Utf16WithMark(std::string_view utf8, bool bigEndian)
{
    // The byte-order mark comes first: FE FF for big-endian, FF FE for little-endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const std::u16string text = [&] {
        std::u16string units;
        for (std::size_t at = 0; at < utf8.size();) {
            const auto byte = static_cast<unsigned char>(utf8[at]);
            // The lead byte gives the sequence length: below 0x80 one byte, below 0xE0 two, below
            // 0xF0 three, otherwise four. Continuation bytes are not checked, so the input must be
            // well-formed UTF-8.
            const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
            // Keeps the lead byte's payload bits: 0xFF >> 3 = 0x1F for two bytes, 0xFF >> 4 = 0x0F
            // for three, 0xFF >> 5 = 0x07 for four.
            char32_t character = length == 1 ? byte : byte & (0xFF >> (length + 1));
            for (std::size_t i = 1; i < length; ++i)
                character = character << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
            // A character above the BMP becomes a surrogate pair. For example, U+1F600 minus
            // 0x10000 is 0xF600; 0xF600 >> 10 = 0x3D gives D83D, and 0xF600 & 0x3FF = 0x200 gives
            // DE00.
            if (character >= 0x10000) {
                units += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
                units += static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
            } else {
                units += static_cast<char16_t>(character);
            }
            at += length;
        }
        return units;
    }();
    for (char16_t unit : text) {
        // Each 16-bit unit is split into its high and low byte, then placed in the order the
        // endianness asks for.
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// The conditions a file gives, with the error that refused it.
ConditionFileContents ReadFile(const std::string& path)
{
    // Always passes the name "c.txt", whatever the path, so error texts from files written under
    // different names can compare equal.
    return ConditionsFromLines(ReadConditionFileLines(path), "c.txt");
}

void ExpectSameConditions(const ConditionFileContents& actual, const ConditionFileContents& expected,
                          const std::string& context)
{
    EXPECT_EQ(actual.error, expected.error) << context;
    // ASSERT ends the check before the loop could index past the shorter vector.
    ASSERT_EQ(actual.conditions.size(), expected.conditions.size()) << context;
    for (std::size_t i = 0; i < actual.conditions.size(); ++i)
        ExpectSameCondition(actual.conditions[i], expected.conditions[i], context);
}

// The code page 932 form is read first and becomes the reference. Each UTF-8 and UTF-16 form of
// the same text must then give identical conditions and the same empty error; the last line ends
// in LF alone.
TEST_F(ConditionFileOnDisk, AFileInUtf8OrUtf16GivesTheConditionsOfItsCodePage932Twin)
{
    // 𠮷 has no code page 932 form and is not in this text; the half-width
    // katakana and the 0x5C second byte of ソ are where the encodings differ most.
    const std::string text = "0,大阪府,0,\r\n\r\n1,ｶﾅ表ソ,1,*能*\r\nabc\r\n0,Ａ＊,0,\n";
    const ConditionFileContents twin = ReadFile(dir.Write("sjis.txt", Sjis(text)));
    ASSERT_EQ(twin.error, "");
    ASSERT_EQ(twin.conditions.size(), 4u);
    EXPECT_EQ(twin.conditions[0].SearchString, Sjis("大阪府"));
    const std::pair<const char*, std::string> files[] = {
        {"UTF-8 without a mark", text},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + text},
        {"UTF-16LE", Utf16WithMark(text, false)},
        {"UTF-16BE", Utf16WithMark(text, true)},
    };
    for (const auto& [what, bytes] : files)
        ExpectSameConditions(ReadFile(dir.Write("c.txt", bytes)), twin, what);
}

TEST_F(ConditionFileOnDisk, AFileInUtf8WithACharacterCodePage932LacksIsRefusedNamingTheLine)
{
    const std::string text = "0,大阪,0,\r\n0,\xF0\xA0\xAE\xB7野家,0,\r\n0,京都,0,\r\n";
    for (const std::string& bytes : {text, Utf16WithMark(text, false)}) {
        const std::string path = dir.Write("c.txt", bytes);
        const ConditionFileLines read = ReadConditionFileLines(path);
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->code, EILSEQ);
        EXPECT_TRUE(read.lines.empty());
        EXPECT_EQ(ConditionsFromLines(read, "c.txt").error,
                  path + ": cannot read: line 2 holds a character that Shift_JIS cannot represent");
    }
}

TEST_F(ConditionFileOnDisk, AFileValidInUtf8OnlyAtItsStartIsRefusedWhereItStopsBeingUtf8)
{
    // The start decides UTF-8; the code page 932 line past the sample is no UTF-8.
    std::string text = "0,大阪,0,\r\n";
    for (int line = 2; line <= 2001; ++line)
        text += std::string(40, 'x') + "\r\n";
    text += Sjis("京都") + "\r\n";
    const ConditionFileLines read = ReadConditionFileLines(dir.Write("c.txt", text));
    ASSERT_TRUE(read.error);
    EXPECT_NE(read.error->reason.find("line 2002 "), std::string::npos) << read.error->reason;
}

// Every kind of condition a user makes, written and read back whole. The
// lines of several kinds are refused by the field counts alone (2 fields for
// a lone quote, 5 and more for exclusion strings with commas).
TEST_F(ConditionFileOnDisk, EveryKindOfConditionSurvivesARoundTrip)
{
    // Each kind is written as a line and read back. Counted by ConditionFromLine, the lines give
    // 4, 5 or 6 fields, and 2 for the search strings starting with a lone quote.
    const std::vector<CSearchInf> kinds = {
        Condition(0, "plain", 0, ""),
        Condition(1, "disabled", 0, ""),
        Condition(0, "no wildcards*", 0, "", 0),
        Condition(0, "one", 1, "*x*"),
        Condition(0, "three", 1, "x*,*y,z"),
        Condition(1, "disabled three", 1, "a,b,c"),
        Condition(0, "unused patterns", 0, "p,q"),
        Condition(0, "\"balanced\"", 1, "\"a,b\",c"),
        Condition(0, "\"060*", 0, ""),
        Condition(0, "\"070*", 1, "x,y,z"),
        Condition(0, "lone in patterns", 1, "a\",b,c"),
        Condition(0, Sjis("東京都*"), 1, Sjis("*表*,ソ?,能")),
        Condition(0, Sjis("@第１水準@"), 0, ""),
    };
    SearchList list;
    for (const CSearchInf& kind : kinds)
        list.Append(std::make_unique<CSearchInf>(kind));
    EXPECT_FALSE(FindUnsavableCondition(list));
    const std::string path = dir / "round.txt";
    // A FileResult converts to false on success and holds the failure otherwise.
    ASSERT_FALSE(WriteConditionFile(path, list));
    // Written lines end in CRLF: "0,plain,0,\r\n" is 12 bytes and "1,disabled,0,\r\n" 15, so 27
    // bytes cover the first two lines.
    EXPECT_EQ(platform::testing::ReadAll(path).substr(0, 27), "0,plain,0,\r\n1,disabled,0,\r\n");

    const ConditionFileLines read = ReadConditionFileLines(path);
    std::vector<int> fieldCounts;
    for (const ConditionFileLineAt& line : read.lines)
        fieldCounts.push_back(ConditionFromLine(line.text).fieldCount);
    EXPECT_EQ(fieldCounts, (std::vector<int>{4, 4, 4, 4, 6, 6, 5, 5, 2, 2, 4, 6, 4}));

    const ConditionFileContents contents = ConditionsFromLines(read, "round.txt");
    EXPECT_EQ(contents.error, "");
    ASSERT_EQ(contents.conditions.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        CSearchInf expected = kinds[i];
        // A file carries no WildMode and reading sets 1, so even "no wildcards*" comes back with
        // wildcards on.
        expected.WildMode = 1;
        ExpectSameCondition(contents.conditions[i], expected, kinds[i].SearchString);
    }
}

// A plain first condition makes the search go past index 0; the report must name the offending
// search string. The NotReadBack cases are an LF in SkipStr, a 0x1A byte in the search string, and
// SearchNotUse 2 with commas in SkipStr. SkipUse 3 with a single pattern is still savable.
TEST(UnsavableCondition, IsOneWhoseLineWouldNotReadBackAsItself)
{
    using Reason = UnsavableCondition::Reason;
    struct Case {
        CSearchInf condition;
        std::optional<Reason> reason;  // nullopt: the condition reads back
    };
    const Case cases[] = {
        {Condition(0, "a,1", 0, ""), Reason::CommaInSearchString},
        {Condition(1, "a,b", 1, "x"), Reason::CommaInSearchString},
        {Condition(0, "\"a", 0, "\"b"), Reason::DoubleQuotes},
        {Condition(0, "a\"\"b", 0, ""), Reason::DoubleQuotes},
        {Condition(0, "ab", 1, "x\ny"), Reason::NotReadBack},
        {Condition(0, "ab\x1A", 0, ""), Reason::NotReadBack},
        {Condition(2, "ab", 1, "x,y"), Reason::NotReadBack},
        {Condition(0, "\"a,b\"", 1, "x,y"), std::nullopt},
        {Condition(0, "\"060*", 1, "x,y"), std::nullopt},
        {Condition(2, "ab", 3, "x"), std::nullopt},
        {Condition(0, Sjis("表ソ"), 1, Sjis("*能*,x")), std::nullopt},
    };
    for (const Case& c : cases) {
        SearchList list;
        list.Append(std::make_unique<CSearchInf>(Condition(0, "first", 0, "")));
        list.Append(std::make_unique<CSearchInf>(c.condition));
        const std::optional<UnsavableCondition> unsavable = FindUnsavableCondition(list);
        ASSERT_EQ(unsavable.has_value(), c.reason.has_value()) << c.condition.SearchString;
        if (!unsavable)
            continue;
        EXPECT_EQ(unsavable->reason, *c.reason) << c.condition.SearchString;
        EXPECT_EQ(unsavable->searchString, c.condition.SearchString);
    }
}

TEST(UnsavableCondition, MessagesNameTheSearchStringAndTheReason)
{
    using Reason = UnsavableCondition::Reason;
    EXPECT_EQ(UnsavableConditionMessage({"a,1", Reason::CommaInSearchString}),
              Sjis("検索文字列(a,1)はカンマを含むため、ファイルに保存できません。"));
    EXPECT_EQ(UnsavableConditionMessage({"\"a", Reason::DoubleQuotes}),
              Sjis("検索文字列(\"a)は二重引用符(\")の位置により同じ条件に読み戻せないため、ファイルに保存できません。"));
    EXPECT_EQ(UnsavableConditionMessage({Sjis("表"), Reason::NotReadBack}),
              Sjis("検索文字列(表)は同じ条件に読み戻せないため、ファイルに保存できません。"));
}

// The old content is longer than the new line, so an exact comparison also proves no tail of it is
// left.
TEST_F(ConditionFileOnDisk, WritingReplacesAnExistingFileWhole)
{
    const std::string path = dir.Write("old.txt", "0,an old and long line,0,\r\n0,another,0,\r\n");
    SearchList list;
    list.Append(std::make_unique<CSearchInf>(Condition(0, "new", 1, "x")));
    EXPECT_FALSE(WriteConditionFile(path, list));
    EXPECT_EQ(platform::testing::ReadAll(path), "0,new,1,x\r\n");
}

// The first write fails at opening, since the folder does not exist. On Linux, /dev/full opens but
// every write fails with ENOSPC, so the second failure is reported as a write with the system's
// text in parentheses.
TEST_F(ConditionFileOnDisk, AFileThatCannotBeCreatedOrWrittenIsReportedWithTheReason)
{
    SearchList list;
    list.Append(std::make_unique<CSearchInf>(Condition(0, "A", 0, "")));
    const std::string notCreated = dir / "no folder/c.txt";
    const platform::FileResult open = WriteConditionFile(notCreated, list);
    ASSERT_TRUE(open);
    EXPECT_EQ(WriteFailureMessage(*open), notCreated + Sjis(" ファイルがオープン出来ません。"));

    const platform::FileResult full = WriteConditionFile("/dev/full", list);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->operation, platform::FileOperation::Write);
    EXPECT_EQ(WriteFailureMessage(*full), Sjis("/dev/full ファイルに書き込めませんでした。(No space left on device)"));
}

}  // namespace
