// End-to-end: records that must match every condition (--all-conditions) and
// matching with widths folded (--ignore-width), on small files and on the
// postal code file KEN_ALL.CSV; the sources' encoding (--encoding).

#include <gtest/gtest.h>

#include "tests/app/PostalCodes.h"

namespace clitest {
namespace {

// Worked trace with fields 2 and 3 and the two conditions. Record 1 hits only 東京, since 港区 is not
// 北区 or a longer name starting with it. Record 2 hits only 北区*, since its second field is 大阪.
// Records 3 and 4 hit both conditions, so they are the only ones kept under --all-conditions.
TEST_F(CliTest, AllConditionsWritesOnlyTheRecordsEveryConditionMatchesOnceInRecordOrder)
{
    WriteText("s.csv", "1,東京,港区\r\n2,大阪,北区\r\n3,東京,北区\r\n4,東京,北区本町\r\n");
    // Writing each kept record once, and not once per condition, is what the next check proves,
    // since records 3 and 4 each match two conditions.
    CliResult result = Run({"--all-conditions", "--fields", "2,3", "-e", "北区*", "-e", "東京", "-o", "out.txt", "s.csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("out.txt"), CrLfLines({"3,東京,北区", "4,東京,北区本町"}));

    // Without the option either condition is enough.
    result = Run({"--fields", "2,3", "-e", "北区*", "-e", "東京", "-o", "out.txt", "s.csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Records 3 and 4 still appear once each although both conditions hit them, and all four keep
    // their source order.
    EXPECT_EQ(Read("out.txt"), CrLfLines({"1,東京,港区", "2,大阪,北区", "3,東京,北区", "4,東京,北区本町"}));
}

// Record 1 spells ガス in half-width katakana with a separate voiced mark, and record 3 has カス
// without that mark, so width folding must join ｶﾞ into ガ and still keep カ apart from ガ.
TEST_F(CliTest, IgnoreWidthFindsEitherWidthAndWritesTheRecordsAsTheyStand)
{
    WriteText("s.csv", "1,ｶﾞｽ,ＮＴＴ\r\n2,ガス,ntt\r\n3,カス,NTT\r\n");
    CliResult result = Run({"--ignore-width", "-e", "ガス", "-o", "out.txt", "s.csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The written record keeps its half-width bytes: folding takes part in matching only, never in
    // what is written.
    EXPECT_EQ(Read("out.txt"), CrLfLines({"1,ｶﾞｽ,ＮＴＴ", "2,ガス,ntt"}));

    // Searching only field 3, the full-width lower-case ｎｔｔ with -i added finds all three
    // spellings: full-width upper case ＮＴＴ, ASCII lower case ntt and ASCII upper case NTT.
    result = Run({"--ignore-width", "-i", "--fields", "3", "-e", "ｎｔｔ", "-o", "out.txt", "s.csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("out.txt"), CrLfLines({"1,ｶﾞｽ,ＮＴＴ", "2,ガス,ntt", "3,カス,NTT"}));

    // With no option, only the identical full-width spelling in record 2 matches.
    result = Run({"-e", "ガス", "-o", "out.txt", "s.csv"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("out.txt"), CrLfLines({"2,ガス,ntt"}));
}

// Status 1 goes with an empty result, as in a run that finds nothing, while status 0 means hits
// were written.
TEST_F(CliTest, EncodingDecidesHowEachSourceIsReadAndAutoDecidesByTheFile)
{
    // UTF-8 without a mark: 東京 is found as a character, never as bytes.
    const std::string utf8 = "1,東京,港区\r\n2,京都,東山区\r\n";
    // WriteBytes stores the UTF-8 bytes untouched, so the file really is UTF-8 and carries no
    // byte-order mark for detection to lean on.
    WriteBytes("s.csv", utf8);
    struct Case {
        std::vector<std::string> options;
        int status;
        std::string result;
    };
    // The default, with no option, must behave exactly like auto. Forcing cp932 reads the UTF-8
    // bytes as Shift_JIS, so 東京 is never found.
    const Case cases[] = {
        {{}, 0, "1,東京,港区\r\n"},
        {{"--encoding", "auto"}, 0, "1,東京,港区\r\n"},
        {{"--encoding", "utf-8"}, 0, "1,東京,港区\r\n"},
        {{"--encoding", "cp932"}, 1, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.options;
        // The shared arguments go after each case's options, so the cases differ only in
        // --encoding.
        for (const char* argument : {"-e", "東京", "-o", "out.txt", "s.csv"})
            arguments.push_back(argument);
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(Read("out.txt"), c.result);
    }
    // An encoding name outside the accepted set is refused; only a nonzero status is checked.
    EXPECT_NE(Run({"--encoding", "latin1", "-e", "a", "-o", "out.txt", "s.csv"}).status, 0);
}

// By default a UTF-8 source gives a UTF-8 result and a Shift_JIS source a Shift_JIS one. In the
// tag form the file name is converted together with the hit text.
TEST_F(CliTest, ResultEncodingConvertsTheHitsAndTheirFileNamesAndWarnsOfLostCharacters)
{
    WriteBytes("データ.csv", "1,東京,😀\r\n2,京都,東山区\r\n");
    WriteText("sjis.csv", "1,東京,港区\r\n");
    // The same loss is told twice: lostLine is looked for inside the summary on standard output,
    // and warning must be the whole of standard error.
    const std::string lostLine
        = "Hits holding characters that Shift_JIS cannot represent: 1; each such character was written as \"?\".";
    const std::string warning = "lodestrel-cli: warning: hits holding characters that code page 932 (Shift_JIS) "
                                "cannot represent: 1; each such character was written to the result as '?'\n";
    struct Case {
        std::vector<std::string> options;
        const char* source;
        std::string result;
        bool lost;
    };
    // Only the cp932 case loses a character, since 😀 has no Shift_JIS form and becomes "?". The
    // last case also checks that the option is accepted in its --result-encoding=utf-8 form.
    const Case cases[] = {
        {{}, "データ.csv", "データ.csv(1):1,東京,😀\r\n", false},
        {{"--result-encoding", "source"}, "データ.csv", "データ.csv(1):1,東京,😀\r\n", false},
        {{"--result-encoding", "utf-8"}, "データ.csv", "データ.csv(1):1,東京,😀\r\n", false},
        {{"--result-encoding", "cp932"}, "データ.csv", Sjis("データ.csv(1):1,東京,?\r\n"), true},
        {{}, "sjis.csv", Sjis("sjis.csv(1):1,東京,港区\r\n"), false},
        {{"--result-encoding=utf-8"}, "sjis.csv", "sjis.csv(1):1,東京,港区\r\n", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.options;
        for (const char* argument : {"-e", "東京", "--output", "tag", "-o", "out.txt", c.source})
            arguments.push_back(argument);
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Read("out.txt"), c.result);
        EXPECT_EQ(result.out.find(lostLine) != std::string::npos, c.lost) << result.out;
        // Runs that lose nothing must leave standard error empty.
        EXPECT_EQ(result.err, c.lost ? warning : "");
    }
    // An unsupported result encoding is a usage error with status 2.
    EXPECT_EQ(Run({"--result-encoding", "utf-16", "-e", "a", "-o", "out.txt", "sjis.csv"}).status, 2);
}

TEST_F(CliTest, AUtf8SourceWithInvalidBytesPastTheSampleIsToldOnceWithItsFirstLine)
{
    std::string text;
    int lines = 0;
    while (text.size() <= 64 * 1024) {
        text += "東京都,港区\n";
        ++lines;
    }
    // Two lines hold invalid bytes, but the expected standard error names only the first one, and
    // names it once.
    WriteBytes("s.csv", text + "x,\xFF\n\xFE,y\n");
    const CliResult result = Run({"-e", "港区", "-o", "out.txt", "s.csv"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "lodestrel-cli: The file s.csv holds bytes that are not valid UTF-8 on line " +
                              std::to_string(lines + 1) + "; those bytes match no search string.\n");
}

// The count is taken straight from the records as a cross-check. The prefix starts with a quote
// because the raw field keeps its quoting. Requiring more than 100 hits guards against a data file
// that would make the test pass vacuously.
TEST_F(PostalCodes, AFullWidthConditionWithWidthsFoldedFindsTheHalfWidthKatakanaOfField5)
{
    int count = 0;
    for (const std::string& record : m_records)
        count += RawField(record, 5).starts_with("\"" + Sjis("ｻｯﾎﾟﾛｼ")) ? 1 : 0;
    ASSERT_GT(count, 100);
    CliResult result = Search({"--fields", "5", "-e", "ｻｯﾎﾟﾛｼ*"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string halfWidth = Read("out.txt");
    EXPECT_NE(result.out.find(HitsInSummary(count)), std::string::npos) << result.out;

    // The full-width condition with widths folded must write the very same bytes as the half-width
    // search.
    result = Search({"--ignore-width", "--fields", "5", "-e", "サッポロシ*"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("out.txt"), halfWidth);

    // Without the option the full-width condition finds nothing there.
    result = Search({"--fields", "5", "-e", "サッポロシ*"});
    EXPECT_EQ(result.status, 1) << result.err;
}

TEST_F(PostalCodes, PostalCodesOfOneCityAreFoundByTwoConditionsThatMustBothMatch)
{
    // Both prefixes include the opening quote of the raw field.
    const std::string code = "\"06";
    const std::string city = "\"" + Sjis("札幌市");
    std::string expected;
    int count = 0;
    for (const std::string& record : m_records) {
        if (RawField(record, 3).starts_with(code) && RawField(record, 8).starts_with(city)) {
            expected += record + "\r\n";
            ++count;
        }
    }
    // The expected 300 hits come from scanning the records directly, in file order and with CRLF
    // endings, so the output comparison also checks record order.
    EXPECT_EQ(count, 300);
    // Each of the two options must give the same records and the same count in the summary.
    for (const char* memory : {"--yes", "--no-memory"}) {
        const CliResult result = Search({memory, "--all-conditions", "--fields", "3,8", "-e", "06*", "-e", "札幌市*"});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Read("out.txt"), expected) << memory;
        EXPECT_NE(result.out.find(HitsInSummary(count)), std::string::npos) << result.out;
    }
}

}  // namespace
}  // namespace clitest
