// Condition files given with -c and written with --save-conditions, end to end.

#include <gtest/gtest.h>

#include "tests/app/CliTest.h"

namespace clitest {
namespace {

// Five data records give three hits: DEFx is left out by the exclusion *x*, and JKL's condition is
// disabled. The summary counts one file, three hits and one record skipped.
TEST_F(CliTest, ConditionFileLinesOfOneThreeAndFourFieldsBecomeConditions)
{
    WriteText("conditions.txt",
              "ABC\r\n"           // one field: enabled, no exclusion
              "\r\n"              // skipped
              "DEF,1,*x*\r\n"     // three fields: exclusion on
              "0,GHI,0,\r\n"      // four fields as the window writes them
              "1,JKL,0,\n"        // disabled; LF alone ends a line too
              "ABC,1,ABC");       // same search string as line 1: dropped
    WriteText("data.txt", "ABC\r\nDEF\r\nDEFx\r\nGHI\r\nJKL\r\n");
    CliResult result = Run({"-c", "conditions.txt", "-o", "out.txt", "data.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("out.txt"), CrLfLines({"ABC", "DEF", "GHI"}));
    EXPECT_EQ(WithoutTimes(result.out), SummaryText(1, 3, "out.txt", 1));
}

TEST_F(CliTest, AQuotedCommaDoesNotDivideAConditionFileLine)
{
    // The exclusion strings are the five characters "x,y" with their quotes,
    // which the exclusion list then cuts into "x and y".
    WriteText("conditions.txt", "*,1,\"x,y\"\r\n");
    // Of the four records, the first begins with a quote and the third ends with one. Those two
    // equal the exclusion strings, so the search * writes only x and y.
    WriteText("data.txt", "\"x\r\nx\r\ny\"\r\ny\r\n");
    CliResult result = Run({"-c", "conditions.txt", "-o", "out.txt", "data.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("out.txt"), CrLfLines({"x", "y"}));
}

TEST_F(CliTest, ConditionFileConditionsComeBeforeThoseOfCondition)
{
    WriteText("conditions.txt", "A\r\n");
    WriteText("data.txt", "B\r\nA\r\n");
    // -e B comes first on the command line and B comes first in the data, yet with --by-condition
    // the file's condition A leads the result.
    CliResult result = Run({"-e", "B", "-c", "conditions.txt", "--by-condition", "-o", "out.txt", "data.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("out.txt"), CrLfLines({"A", "B"}));
}

TEST_F(CliTest, ConditionFileConditionsKeepTheirWildcards)
{
    // The * in a*c stays a wildcard: it matches abc and also the literal star in a*c, so both
    // records are written.
    WriteText("conditions.txt", "0,a*c,0,\r\n");
    WriteText("data.txt", "abc\r\na*c\r\n");
    Run({"-c", "conditions.txt", "-o", "out.txt", "data.txt"});
    EXPECT_EQ(Read("out.txt"), CrLfLines({"abc", "a*c"}));
}

struct BadFileCase {
    const char* name;
    const char* contents;
    const char* message;
};

class BadConditionFiles : public CliTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadConditionFiles, AreRefusedNamingTheFileAndLine)
{
    WriteText("conditions.txt", GetParam().contents);
    WriteText("data.txt", "A\r\n");
    CliResult result = Run({"-c", "conditions.txt", "-o", "out.txt", "data.txt"});
    // Each refusal exits with status 2, prints exactly the message after the program's prefix, and
    // creates no result file.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, std::string("lodestrel-cli: ") + GetParam().message + "\n");
    EXPECT_FALSE(std::filesystem::exists(Path("out.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Cli, BadConditionFiles,
    ::testing::Values(
        BadFileCase{"TwoFields", "A\r\nB,1\r\n",
                    "conditions.txt(2): A condition line of 2 fields is not supported.\n"
                    "Example: disabled flag,search string,exclusion flag,exclusion strings"},
        BadFileCase{"FiveFieldsWithoutTheFlagsAsWritten", "0,A,1,x\r\n\r\nA,B,C,D,E\r\n",
                    "conditions.txt(3): A condition line of 5 fields is not supported.\n"
                    "Example: disabled flag,search string,exclusion flag,exclusion strings"},
        BadFileCase{"TwoFieldsEvenWithQuotesAsBytes", "A,\"B\r\n",
                    "conditions.txt(1): A condition line of 2 fields is not supported.\n"
                    "Example: disabled flag,search string,exclusion flag,exclusion strings"},
        BadFileCase{"TwoFieldsWithBalancedQuotes", "A\r\nPQR,\"x,y\"\r\n",
                    "conditions.txt(2): A condition line of 2 fields is not supported.\n"
                    "Example: disabled flag,search string,exclusion flag,exclusion strings"},
        BadFileCase{"FiveFieldsWithBalancedQuotes", "\"a,b\",1,x,y,z\r\n",
                    "conditions.txt(1): A condition line of 5 fields is not supported.\n"
                    "Example: disabled flag,search string,exclusion flag,exclusion strings"}),
    CaseName());

TEST_F(CliTest, ConditionsAreReadFromStandardInputForADash)
{
    WriteText("conditions.txt", "0,東京,1,*区\r\n大阪\r\n");
    WriteText("data.txt", "東京都\r\n東京区\r\n大阪市\r\n");
    const CliResult result = RunReading("conditions.txt", {"-c", "-", "-o", "out.txt", "data.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The four-field first line excludes *区, so 東京区 is left out, and the one-field 大阪 matches 大阪市.
    EXPECT_EQ(Read("out.txt"), CrLfLines({"東京都", "大阪市"}));

    const CliResult twice = RunReading("conditions.txt", {"-c", "-", "-o", "out.txt", "-c", "-", "data.txt"});
    // Standard input can feed only one -c -, so naming it twice is refused with status 2.
    EXPECT_EQ(twice.status, 2);
    EXPECT_NE(twice.err.find("standard input can be read only once"), std::string::npos) << twice.err;
}

TEST_F(CliTest, AFaultyLineFromStandardInputIsRefusedNamingIt)
{
    WriteText("conditions.txt", "a,b\r\n");
    WriteText("data.txt", "a\r\n");
    const CliResult result = RunReading("conditions.txt", {"-c", "-", "-o", "out.txt", "data.txt"});
    EXPECT_EQ(result.status, 2);
    // A faulty line from standard input is named as "standard input" with its line number, in
    // place of a file name.
    EXPECT_TRUE(result.err.starts_with("lodestrel-cli: standard input(1): A condition line of 2 fields is not supported.")) << result.err;
}

TEST_F(CliTest, AConditionFileInUtf8IsReadAsUtf8FromAFileAndFromStandardInput)
{
    // Read as code page 932 bytes, the first line would be the condition "0",
    // which every record below holds.
    WriteBytes("conditions.txt", "\xEF\xBB\xBF" "0,大阪府,0,\r\n");
    WriteBytes("bare.txt", "0,大阪府,0,\r\n");
    WriteText("data.txt", "0,東京都\r\n0,大阪府\r\n");
    // The data is in code page 932 and the conditions are UTF-8 bytes. Only the record 0,大阪府 may
    // match, and it must, with or without the byte-order mark and whether it comes from a file or
    // from standard input.
    for (const char* file : {"conditions.txt", "bare.txt"}) {
        SCOPED_TRACE(file);
        const CliResult fromFile = Run({"-c", file, "-o", "out.txt", "data.txt"});
        EXPECT_EQ(fromFile.status, 0) << fromFile.err;
        EXPECT_EQ(Read("out.txt"), CrLfLines({"0,大阪府"}));
        const CliResult fromInput = RunReading(file, {"-c", "-", "-o", "out.txt", "data.txt"});
        EXPECT_EQ(fromInput.status, 0) << fromInput.err;
        EXPECT_EQ(Read("out.txt"), CrLfLines({"0,大阪府"}));
    }
}

TEST_F(CliTest, AUtf8ConditionWithoutACodePage932FormIsRefusedNamingTheLine)
{
    WriteBytes("conditions.txt", "大阪\r\n\xF0\xA0\xAE\xB7野家\r\n");
    WriteText("data.txt", "A\r\n");
    const CliResult result = Run({"-c", "conditions.txt", "-o", "out.txt", "data.txt"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              "lodestrel-cli: conditions.txt: cannot read: line 2 holds a character that Shift_JIS cannot represent\n");
}

TEST_F(CliTest, AMissingConditionFileIsRefused)
{
    WriteText("data.txt", "A\r\n");
    CliResult result = Run({"-c", "none.txt", "-o", "out.txt", "data.txt"});
    EXPECT_EQ(result.status, 2);
    // The message ends with the system's text for the failed open.
    EXPECT_EQ(result.err, "lodestrel-cli: none.txt: cannot open: No such file or directory\n");
}

TEST_F(CliTest, AThousandConditionsAreAcceptedAndOneMoreIsRefused)
{
    std::string lines;
    for (int i = 1; i <= 1000; ++i)
        lines += "c" + std::to_string(i) + "\r\n";
    // There are 1000 distinct conditions plus a duplicate of c1, which is dropped before counting,
    // so the limit is reached but not passed.
    WriteBytes("thousand.txt", lines + "c1\r\n");  // the duplicate adds nothing
    WriteText("data.txt", "c1000\r\n");
    CliResult accepted = Run({"-c", "thousand.txt", "-o", "out.txt", "data.txt"});
    EXPECT_EQ(accepted.status, 0) << accepted.err;
    EXPECT_EQ(Read("out.txt"), CrLfLines({"c1000"}));

    // One more -e makes 1001 distinct conditions, so the run is refused with status 2 before
    // more.txt is created.
    CliResult refused = Run({"-c", "thousand.txt", "-e", "one more", "-o", "more.txt", "data.txt"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "lodestrel-cli: too many conditions: 1001 (at most 1000)\n");
    EXPECT_FALSE(std::filesystem::exists(Path("more.txt")));
}

TEST_F(CliTest, SaveConditionsWritesTheJobsConditionsAsTheWindowDoesAndSearchesNothing)
{
    // The file's lines are ABC; DEF excluding x; a second ABC, dropped along with its exclusion y;
    // and "060*, whose lone quote is kept as text.
    WriteText("conditions.txt", "ABC\r\nDEF,1,x\r\nABC,1,y\r\n\"060*\r\n");
    CliResult saved = Run({"-c", "conditions.txt", "-e", "東京", "--exclude", "*区,*市", "-e", "X",
                           "--save-conditions", "saved.txt"});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "");
    EXPECT_EQ(saved.err, "");
    // Each condition is written in four fields with disabled flag 0: the file's conditions first,
    // in file order, then the -e ones. --exclude gives 東京 its two exclusions, while the later X
    // has none.
    const std::string expected = CrLfLines({"0,ABC,0,", "0,DEF,1,x", "0,\"060*,0,", "0,東京,1,*区,*市", "0,X,0,"});
    EXPECT_EQ(Read("saved.txt"), expected);

    // The saved file reads back as the same conditions.
    CliResult again = Run({"-c", "saved.txt", "--save-conditions", "again.txt"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Read("again.txt"), expected);
}

TEST_F(CliTest, SaveConditionsReportsWhatCannotBeWritten)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // /dev/full fails every write for lack of space, which gives status 4. A folder that does not
    // exist, and a job with no search string, both give status 2.
    const Case cases[] = {
        {{"-e", "A", "--save-conditions", "/dev/full"}, 4,
         "Could not write to the file /dev/full (No space left on device)."},
        {{"-e", "A", "--save-conditions", "no folder/c.txt"}, 2, "Cannot open the file no folder/c.txt."},
        {{"--save-conditions", "empty.txt"}, 2, "There is no search string to write."},
    };
    for (const Case& c : cases) {
        CliResult result = Run(c.args);
        EXPECT_EQ(result.status, c.status) << c.message;
        EXPECT_EQ(result.err, "lodestrel-cli: " + c.message + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(Path("empty.txt")));
}

TEST_F(CliTest, SaveConditionsWritesNothingWhenAConditionWouldNotReadBack)
{
    WriteText("saved.txt", "old\r\n");
    // A comma in a search string could not be read back as one field, so the whole save is refused
    // with status 4, even though A alone could be saved.
    CliResult result = Run({"-e", "A", "-e", "a,1", "--save-conditions", "saved.txt"});
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.err,
              "lodestrel-cli: the search string 'a,1' contains a comma, so it cannot be saved to a file\n");
    // The refusal comes before the file is opened for writing, so its old contents stay.
    EXPECT_EQ(Read("saved.txt"), "old\r\n");
}

TEST_F(CliTest, SaveConditionsRefusesTheOptionsOfARun)
{
    WriteText("s.txt", "A\r\n");
    // A data file, --dir, -o, or - as the target is refused alongside --save-conditions, with
    // status 2 and a message that names the option.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-e", "A", "--save-conditions", "c.txt", "s.txt"},
          std::vector<std::string>{"-e", "A", "--save-conditions", "c.txt", "--dir", "."},
          std::vector<std::string>{"-e", "A", "--save-conditions", "c.txt", "-o", "out.txt"},
          std::vector<std::string>{"-e", "A", "--save-conditions", "-"}}) {
        CliResult result = Run(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.err.starts_with("lodestrel-cli: ")) << result.err;
        EXPECT_NE(result.err.find("--save-conditions"), std::string::npos) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(Path("c.txt")));
    EXPECT_FALSE(std::filesystem::exists(Path("out.txt")));
}

TEST_F(CliTest, HelpDescribesSaveConditions)
{
    CliResult result = Run({"--help"});
    // Only checks that the option, with its FILE argument, appears in the help on standard output.
    EXPECT_NE(result.out.find("--save-conditions FILE"), std::string::npos);
}

}  // namespace
}  // namespace clitest
