// End-to-end: what lodestrel-cli writes for each output form, search mode and
// condition option, compared byte for byte with the result file.

#include <gtest/gtest.h>

#include "tests/app/CliTest.h"

namespace clitest {
namespace {

// A CSV file with a header, an empty line, a comment line, a quoted first field
// that only looks like a comment, and a last line without a line end.
constexpr std::string_view People =
    "ID,名前,都市\r\n"
    "1,山田,東京\r\n"
    "\r\n"
    "#2,鈴木,東京\r\n"
    "3,佐藤,大阪\r\n"
    "\"#4\",田中,東京\r\n"
    "5,ｶﾀｶﾅ,東京";

// Name is printed beside a failing comparison, args go before the options every case shares, and
// expected is the whole content of out.txt.
struct FormCase {
    const char* name;
    std::vector<std::string> args;
    std::string expected;
};

class OutputForms : public CliTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(OutputForms, WritesTheHitsOfEachFormByteForByte)
{
    WriteText("people.csv", People);
    std::vector<std::string> args = GetParam().args;
    // Every case searches people.csv for 東京 and writes to out.txt, so only the options given in
    // front differ from case to case.
    args.insert(args.end(), {"-e", "東京", "-o", "out.txt", "people.csv"});
    CliResult result = Run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("out.txt"), GetParam().expected) << GetParam().name;
}

// Without --comment the line #2 is a record and hits. With --comment "#" it is skipped, but "#4"
// stays because its first byte is a quote. Tag numbers count every line, so the header and the
// empty line put 山田 at 2, 田中 at 6 and ｶﾀｶﾅ at 7. The last line gets CR LF though the source has
// none. --field alone gives field output, with "#4" unquoted. With --comment "@" the # lines are
// records, and --keep-quotes writes "#4" as it stands.
INSTANTIATE_TEST_SUITE_P(
    Cli, OutputForms,
    ::testing::Values(
        FormCase{"LineWithoutComments", {},
                 CrLfLines({"1,山田,東京", "#2,鈴木,東京", "\"#4\",田中,東京", "5,ｶﾀｶﾅ,東京"})},
        FormCase{"LineSkippingHashComments", {"--comment", "#"},
                 CrLfLines({"1,山田,東京", "\"#4\",田中,東京", "5,ｶﾀｶﾅ,東京"})},
        FormCase{"TagJumpNumbersAreLineNumbers", {"--comment", "#", "--output", "tag"},
                 CrLfLines({"people.csv(2):1,山田,東京", "people.csv(6):\"#4\",田中,東京",
                            "people.csv(7):5,ｶﾀｶﾅ,東京"})},
        FormCase{"FieldTwo", {"--comment", "#", "--output", "field", "--field", "2"},
                 CrLfLines({"山田", "田中", "ｶﾀｶﾅ"})},
        FormCase{"FieldAloneMeansFieldOutput", {"--field=1"},
                 CrLfLines({"1", "#2", "#4", "5"})},
        FormCase{"FieldOutputDefaultsToFieldOne", {"--output", "field", "--comment", "@", "--keep-quotes"},
                 CrLfLines({"1", "#2", "\"#4\"", "5"})}),
    CaseName());

TEST_F(CliTest, FieldsAreTestedInTheOrderListed)
{
    // x* hits both fields; its exclusion cancels field 1 only. Testing field 2
    // first finds a hit at once; testing field 1 first counts one cancelled hit.
    WriteText("pairs.csv", "x1,x2\r\n");
    // x* hits both fields; --exclude x1 cancels only a hit on the value x1.
    const std::vector<std::string> condition{"-e", "x*", "--exclude", "x1", "-o", "out.txt", "pairs.csv"};
    struct Order {
        const char* fields;
        int skips;
    };
    // skips is the cancelled-hit count the summary must show. "2,1" hits on x2 at once; "1,2"
    // cancels the x1 hit, then hits on x2.
    for (Order order : {Order{"2,1", 0}, Order{"1,2", 1}}) {
        std::vector<std::string> args{"--fields", order.fields};
        args.insert(args.end(), condition.begin(), condition.end());
        CliResult result = Run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Read("out.txt"), CrLfLines({"x1,x2"})) << order.fields;
        // The record is written once in either order; only the cancelled count tells the two
        // orders apart.
        EXPECT_EQ(WithoutTimes(result.out), SummaryText(1, 1, "out.txt", order.skips)) << order.fields;
    }
}

TEST_F(CliTest, FieldSearchLooksOnlyAtTheFieldsListed)
{
    // 東京 is in field 1 of the first record and in field 2 of the second, so only the second may be
    // written.
    WriteText("pairs.csv", "東京,大阪\r\n大阪,東京\r\n");
    CliResult result = Run({"--fields", "2", "-e", "東京", "-o", "out.txt", "pairs.csv"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("out.txt"), CrLfLines({"大阪,東京"}));
}

struct OrderCase {
    const char* name;
    std::vector<std::string> args;
    std::string expected;
};

class HitOrder : public CliTest, public ::testing::WithParamInterface<OrderCase> {};

// Conditions A, B (disabled in the condition file) and C over four records.
TEST_P(HitOrder, FollowsGroupingAndFirstHitOptions)
{
    // AC holds both A and C, so it hits twice when hits are grouped by condition.
    WriteText("data.txt", "A1\r\nC1\r\nA2\r\nAC\r\n");
    WriteText("conditions.txt", "0,A,0,\r\n1,B,0,\r\n0,C,0,\r\n");
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"-c", "conditions.txt", "-o", "out.txt", "data.txt"});
    CliResult result = Run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("out.txt"), GetParam().expected) << GetParam().name;
}

// By default each record is written once, in file order, even AC. --by-condition writes A's hits
// A1, A2, AC, then C's C1, AC, and B adds nothing. --first-only keeps A1 only. With both options
// it keeps the first hit of A and of C.
INSTANTIATE_TEST_SUITE_P(
    Cli, HitOrder,
    ::testing::Values(OrderCase{"RecordOrderEachRecordOnce", {}, CrLfLines({"A1", "C1", "A2", "AC"})},
                      OrderCase{"GroupedByConditionDisabledOneWritesNothing", {"--by-condition"},
                                CrLfLines({"A1", "A2", "AC", "C1", "AC"})},
                      OrderCase{"FirstHitOfTheFile", {"--first-only"}, CrLfLines({"A1"})},
                      OrderCase{"FirstHitOfEachCondition", {"--first-only", "--by-condition"},
                                CrLfLines({"A1", "C1"})}),
    CaseName());

TEST_F(CliTest, ExclusionsCancelHitsAndAreCountedInTheSummary)
{
    WriteText("addresses.txt", "東京都港区\r\n東京都新宿区\r\n大阪府\r\n");
    // The exclusion list is split at the comma. *港* cancels 港区, *渋谷* matches nothing and 大阪府 never
    // hits, giving one hit and one cancelled.
    CliResult excluded = Run({"-e", "東京", "--exclude", "*港*,*渋谷*", "-o", "out.txt", "addresses.txt"});
    EXPECT_EQ(excluded.status, 0) << excluded.err;
    EXPECT_EQ(Read("out.txt"), CrLfLines({"東京都新宿区"}));
    EXPECT_EQ(WithoutTimes(excluded.out), SummaryText(1, 1, "out.txt", 1));

    // --no-exclusions ignores the --exclude given, so both 東京 lines are written and none is
    // counted as cancelled.
    CliResult unused =
        Run({"-e", "東京", "--exclude", "*港*", "--no-exclusions", "-o", "out.txt", "addresses.txt"});
    EXPECT_EQ(unused.status, 0) << unused.err;
    EXPECT_EQ(Read("out.txt"), CrLfLines({"東京都港区", "東京都新宿区"}));
    EXPECT_EQ(WithoutTimes(unused.out), SummaryText(1, 2, "out.txt", 0));
}

TEST_F(CliTest, CaseIsDistinguishedUnlessIgnoreCaseIsGiven)
{
    WriteText("words.txt", "abc\r\nABC\r\nＡｂｃ\r\nａｂｃ\r\n");
    // Without -i, abc finds only abc and ａｂｃ finds only ａｂｃ; with -i, ABC and Ａｂｃ are found too.
    Run({"-e", "abc", "-e", "ａｂｃ", "-o", "sensitive.txt", "words.txt"});
    EXPECT_EQ(Read("sensitive.txt"), CrLfLines({"abc", "ａｂｃ"}));
    Run({"-i", "-e", "abc", "-e", "ａｂｃ", "-o", "ignored.txt", "words.txt"});
    EXPECT_EQ(Read("ignored.txt"), CrLfLines({"abc", "ABC", "Ａｂｃ", "ａｂｃ"}));
}

TEST_F(CliTest, WildcardsCanBeSwitchedOff)
{
    WriteText("stars.txt", "a*c\r\nabc\r\n");
    // '*' matches the b of abc as well as itself, so both lines hit; with --no-wildcards only the
    // literal a*c does.
    Run({"-e", "a*c", "-o", "wild.txt", "stars.txt"});
    EXPECT_EQ(Read("wild.txt"), CrLfLines({"a*c", "abc"}));
    Run({"--no-wildcards", "-e", "a*c", "-o", "plain.txt", "stars.txt"});
    EXPECT_EQ(Read("plain.txt"), CrLfLines({"a*c"}));
}

struct KindCase {
    const char* name;
    std::vector<std::string> args;
    std::string expected;
};

class FileKinds : public CliTest, public ::testing::WithParamInterface<KindCase> {};

// Each record holds 東京 at the start of its second field for one delimiter
// only: ';' (record 1), TAB (record 2), comma (record 3).
TEST_P(FileKinds, SplitTheRecordsAtTheirDelimiter)
{
    // Each line holds ';', a TAB and a comma, so its second field differs with the delimiter
    // chosen.
    WriteText("mixed.txt", "x;東京\ty,z\r\nx;y\t東京,z\r\nx;y\tz,東京\r\n");
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"--fields", "2", "-e", "東京*", "-o", "out.txt", "mixed.txt"});
    CliResult result = Run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("out.txt"), GetParam().expected) << GetParam().name;
}

// --delimiter alone works like --kind other. With no kind, tab is chosen even though every line
// also has commas, so record 2 is written.
INSTANTIATE_TEST_SUITE_P(
    Cli, FileKinds,
    ::testing::Values(KindCase{"OtherWithSemicolon", {"--kind", "other", "--delimiter", ";"},
                               CrLfLines({"x;東京\ty,z"})},
                      KindCase{"DelimiterAloneMeansOther", {"--delimiter", ";"}, CrLfLines({"x;東京\ty,z"})},
                      KindCase{"Tab", {"--kind", "tab"}, CrLfLines({"x;y\t東京,z"})},
                      KindCase{"Csv", {"--kind", "csv"}, CrLfLines({"x;y\tz,東京"})},
                      KindCase{"AutoTakesTabBeforeComma", {}, CrLfLines({"x;y\t東京,z"})}),
    CaseName());

TEST_F(CliTest, DashWritesTheResultToStandardOutputAndTheSummaryToStandardError)
{
    WriteText("people.csv", People);
    // With -o - the hits go to standard output and the summary moves to standard error, naming the
    // result "standard output".
    CliResult result = Run({"-e", "大阪", "-o", "-", "people.csv"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, CrLfLines({"3,佐藤,大阪"}));
    EXPECT_EQ(WithoutTimes(result.err), SummaryText(1, 1, "standard output", 0));
}

// When the result is a file, the summary of the four 東京 hits goes to standard output and standard
// error stays empty.
TEST_F(CliTest, SummaryGoesToStandardOutputByteForByte)
{
    WriteText("people.csv", People);
    CliResult result = Run({"-e", "東京", "-o", "out.txt", "people.csv"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(WithoutTimes(result.out), SummaryText(1, 4, "out.txt", 0));
    EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace clitest
