// End-to-end: the command line itself, the input errors the run refuses, and
// the exit status of every way a run ends.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/system/VersionBlock.h"
#include "tests/app/CliTest.h"

namespace clitest {
namespace {

TEST_F(CliTest, HelpListsTheOptionsAndTheExitStatuses)
{
    CliResult result = Run({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.out.starts_with("Usage: lodestrel-cli [OPTION]... SOURCE-FILE\n")) << result.out;
    for (const char* expected : {"--result FILE", "--by-condition", "--all-conditions", "--ignore-width", "--settings", "\n  0 ", "\n  1 ", "\n  2 ",
                                 "\n  3 ", "\n  4 ", "\n  130 ", "\n  141 ", "\n  143 ",
                                 "given alone it implies --kind other", "given alone it implies --output field"})
        EXPECT_NE(result.out.find(expected), std::string::npos) << expected;
    EXPECT_EQ(result.err, "");
}

// Reads the version block embedded in the built binary itself, so the expected line and the notice
// come from the same file that ran, not from text typed into the test; checking FileVersion
// against the project version first also ties that block to the build's version.
TEST_F(CliTest, VersionNamesTheProgramTheVersionOfItsVersionBlockAndTheNotice)
{
    CliResult result = Run({"--version"});
    EXPECT_EQ(result.status, 0);
    const platform::VersionTexts block = platform::ReadVersionBlock(LODESTREL_CLI_PATH);
    EXPECT_EQ(block.FileVersion, LODESTREL_PROJECT_VERSION);
    EXPECT_EQ(result.out, "lodestrel-cli " LODESTREL_PROJECT_VERSION "\n" + block.LegalCopyright + "\n");
}

// One command line that must be refused while its options are being checked; name labels the
// instance, args are passed as they stand, and message need only appear somewhere in the error.
struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;  // part of the one-line error
};

// Joins the CliTest helpers (Run, WriteText, Path) with the case list, so each RefusalCase runs as
// its own test in a fresh fixture.
class RefusedCommandLines : public CliTest, public ::testing::WithParamInterface<RefusalCase> {};

// s.txt is written first so that no case can be refused just because its source is missing. Each
// refusal must name itself with the program's prefix, point to --help, print nothing on standard
// output and leave out.txt uncreated, which shows the command line is judged before any result
// file is opened.
TEST_P(RefusedCommandLines, EndWithStatusTwoBeforeAnythingIsWritten)
{
    WriteText("s.txt", "東京\r\n");
    CliResult result = Run(GetParam().args);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.starts_with("lodestrel-cli: ")) << result.err;
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Try 'lodestrel-cli --help'"), std::string::npos);
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(std::filesystem::exists(Path("out.txt")));
}

// Most cases carry an otherwise runnable job (-e a -o out.txt s.txt) so that the named fault is
// the only one. The --jobs cases probe both ends of its range of 1 to 1024 (0, -2 and 1025 fail,
// and so does 2x, whose trailing text keeps it from being read as 2), and -j0 shows a short
// option's value joined to it. After -- the word - is no longer an option, yet it still means
// standard input and is still refused.
INSTANTIATE_TEST_SUITE_P(
    Cli, RefusedCommandLines,
    ::testing::Values(
        RefusalCase{"UnknownLongOption", {"--bogus", "s.txt"}, "unknown option '--bogus'"},
        RefusalCase{"UnknownShortOption", {"-x", "s.txt"}, "unknown option '-x'"},
        RefusalCase{"MissingValue", {"s.txt", "-e"}, "option '-e' needs a value"},
        RefusalCase{"ValueForAFlag", {"--yes=1", "s.txt"}, "option '--yes' takes no value"},
        RefusalCase{"UnknownKind", {"--kind", "xml", "-e", "a", "-o", "out.txt", "s.txt"}, "invalid argument 'xml' for '--kind'"},
        RefusalCase{"UnknownOutput", {"--output", "json", "-e", "a", "-o", "out.txt", "s.txt"}, "for '--output'"},
        RefusalCase{"UnknownComment", {"--comment", "%", "-e", "a", "-o", "out.txt", "s.txt"}, "for '--comment'"},
        RefusalCase{"FieldNotANumber", {"--field", "two", "-e", "a", "-o", "out.txt", "s.txt"}, "takes a field number"},
        RefusalCase{"FieldWithLineOutput", {"--output", "line", "--field", "2", "-e", "a", "-o", "out.txt", "s.txt"},
                    "--field goes with --output field"},
        RefusalCase{"DelimiterWithCsv", {"--kind", "csv", "--delimiter", ";", "-e", "a", "-o", "out.txt", "s.txt"},
                    "--delimiter goes with --kind other"},
        RefusalCase{"AllConditionsGroupedByCondition",
                    {"--all-conditions", "--by-condition", "-e", "a", "-e", "b", "-o", "out.txt", "s.txt"},
                    "--by-condition and --all-conditions cannot be used together"},
        RefusalCase{"DelimiterOfTwoBytes", {"--delimiter", "ab", "-e", "a", "-o", "out.txt", "s.txt"}, "one single-byte character"},
        RefusalCase{"DelimiterOfADoubleByteCharacter", {"--delimiter", "東", "-e", "a", "-o", "out.txt", "s.txt"}, "one single-byte character"},
        RefusalCase{"ExcludeBeforeCondition", {"--exclude", "x", "-e", "a", "-o", "out.txt", "s.txt"}, "must follow the condition"},
        RefusalCase{"ExcludeTwice", {"-e", "a", "--exclude", "x", "--exclude", "y", "-o", "out.txt", "s.txt"}, "given twice"},
        RefusalCase{"EmptyExclude", {"-e", "a", "--exclude", "", "-o", "out.txt", "s.txt"}, "exclusion strings of '--exclude' are empty"},
        RefusalCase{"EmptyCondition", {"-e", "", "-o", "out.txt", "s.txt"}, "the condition of '-e' is empty"},
        RefusalCase{"NoSource", {"-e", "a", "-o", "out.txt"}, "no SOURCE-FILE or --dir given"},
        RefusalCase{"TwoSources", {"-e", "a", "-o", "out.txt", "s.txt", "t.txt"}, "more than one SOURCE-FILE"},
        RefusalCase{"StandardInputAsSource", {"-e", "a", "-o", "out.txt", "-"},
                    "standard input ('-') cannot be the SOURCE-FILE: a source is read twice"},
        RefusalCase{"StandardInputAsSourceAfterDashes", {"-e", "a", "-o", "out.txt", "--", "-"},
                    "standard input ('-') cannot be the SOURCE-FILE"},
        RefusalCase{"JobsNotANumber", {"--jobs", "many", "-e", "a", "-o", "out.txt", "--dir", "."},
                    "'--jobs' takes a number of threads from 1 to 1024, not 'many'"},
        RefusalCase{"NoJobs", {"-j0", "-e", "a", "-o", "out.txt", "--dir", "."}, "'-j' takes a number of threads"},
        RefusalCase{"NegativeJobs", {"--jobs=-2", "-e", "a", "-o", "out.txt", "--dir", "."}, "not '-2'"},
        RefusalCase{"TooManyJobs", {"--jobs", "1025", "-e", "a", "-o", "out.txt", "--dir", "."}, "not '1025'"},
        RefusalCase{"JobsWithTrailingText", {"--jobs", "2x", "-e", "a", "-o", "out.txt", "--dir", "."}, "not '2x'"},
        RefusalCase{"SourceAndDir", {"-e", "a", "-o", "out.txt", "--dir", ".", "s.txt"}, "either a SOURCE-FILE or --dir"},
        RefusalCase{"PatternWithSource", {"-e", "a", "-o", "out.txt", "--pattern", "*.txt", "s.txt"}, "go with --dir"},
        // Text without a code page 932 form: an emoji, an accented letter, a name.
        RefusalCase{"EmojiCondition", {"-e", "東京😀", "-o", "out.txt", "s.txt"}, "the condition of -e '東京😀' cannot be used"},
        RefusalCase{"AccentedCondition", {"-e", "café", "-o", "out.txt", "s.txt"}, "no code page 932 (Shift_JIS) form"},
        RefusalCase{"EmojiResultName", {"-e", "a", "-o", "out😀.txt", "s.txt"}, "the result file name 'out😀.txt'"},
        RefusalCase{"EmojiSourceName", {"-e", "a", "-o", "out.txt", "s😀.txt"}, "the source file name 's😀.txt'"},
        RefusalCase{"SourceNameNotUtf8", {"-e", "a", "-o", "out.txt", "s\xff.txt"}, "or is not UTF-8"},
        // Only search text takes an input method's look-alike symbols; a name must be found as it is.
        RefusalCase{"LookAlikeInASourceName", {"-e", "a", "-o", "out.txt", "s〜.txt"}, "the source file name 's〜.txt'"},
        RefusalCase{"YenSignCondition", {"-e", "¥100", "-o", "out.txt", "s.txt"}, "the condition of -e '¥100'"}),
    CaseName());

// Unlike RefusalCase, message here is the program's whole error line without its prefix, and the
// test compares it exactly.
struct InputErrorCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;  // the program's own message, whole
};

class InputErrors : public CliTest, public ::testing::WithParamInterface<InputErrorCase> {};

// s.csv has one record of two fields, which is where the 2 in the --field 3 message comes from.
// The whole of standard error is compared, so a second line, such as a warning, would fail the
// case.
TEST_P(InputErrors, ShowTheProgramsMessageAndEndWithStatusTwo)
{
    WriteText("s.csv", "東京,大阪\r\n");
    CliResult result = Run(GetParam().args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, std::string("lodestrel-cli: ") + GetParam().message + "\n");
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(std::filesystem::exists(Path("out.txt")));
}

// The four BeforeTheSurvey cases name missing.csv. Had the check run after the source was
// surveyed, the output would have been "missing.csv does not exist" instead, so the expected
// message proves that the check came first.
INSTANTIATE_TEST_SUITE_P(
    Cli, InputErrors,
    ::testing::Values(
        InputErrorCase{"MissingSource", {"-e", "a", "-o", "out.txt", "missing.csv"}, "missing.csv does not exist. Please check the name."},
        // Each check names the option that gives what is missing or wrong.
        InputErrorCase{"NoConditions", {"-o", "out.txt", "s.csv"}, "no condition given (-e or -c)"},
        InputErrorCase{"NoDirectory", {"-e", "a", "-o", "out.txt", "--dir", ""}, "no directory given (--dir DIR)"},
        InputErrorCase{"NoPattern", {"-e", "a", "-o", "out.txt", "--dir", ".", "--pattern", ""},
                       "no file name pattern given (--pattern GLOB)"},
        InputErrorCase{"OutputFieldBeyondTheFields", {"--field", "3", "-e", "a", "-o", "out.txt", "s.csv"},
                       "the output field (--field 3) is beyond the 2 fields of s.csv"},
        InputErrorCase{"OutputFieldZero", {"--field", "0", "-e", "a", "-o", "out.txt", "s.csv"},
                       "the output field (--field) must be 1 or more, not 0"},
        InputErrorCase{"FieldsOfAPlainTextFile", {"--kind", "text", "--fields", "1", "-e", "a", "-o", "out.txt", "s.csv"},
                       "--fields cannot be used with --kind text: its records have no fields"},
        InputErrorCase{"SearchFieldZero", {"--fields", "0", "-e", "a", "-o", "out.txt", "s.csv"},
                       "the field numbers of --fields '0' must be numbers from 1, separated by commas"},
        InputErrorCase{"SearchFieldsEmpty", {"--fields", "", "-e", "a", "-o", "out.txt", "s.csv"},
                       "no field numbers given (--fields LIST, e.g. 2,5)"},
        InputErrorCase{"ResultIsTheSource", {"-e", "a", "-o", "s.csv", "s.csv"},
                       "the result file (-o s.csv) is the source file; writing it would destroy the source"},
        InputErrorCase{"ResultInAMissingFolder", {"-e", "a", "-o", "nofolder/out.txt", "s.csv"},
                       "Cannot open the file nofolder/out.txt (No such file or directory)."},
        InputErrorCase{"ResultIsAFolder", {"-e", "a", "-o", ".", "s.csv"},
                       "Cannot open the file . (Is a directory)."},
        InputErrorCase{"DirectoryThatDoesNotExist", {"-e", "a", "-o", "out.txt", "--dir", "nodir"},
                       "cannot read the directory 'nodir': No such file or directory"},
        InputErrorCase{"DirectoryThatIsAFile", {"-e", "a", "-o", "out.txt", "--dir", "s.csv"},
                       "cannot read the directory 's.csv': Not a directory"},
        // The checks that need no file come before the source is surveyed (and
        // found missing): a job that cannot run fails before a long survey.
        InputErrorCase{"NoConditionsBeforeTheSurvey", {"-o", "out.txt", "missing.csv"},
                       "no condition given (-e or -c)"},
        InputErrorCase{"BadFieldsBeforeTheSurvey", {"--fields", "0", "-e", "a", "-o", "out.txt", "missing.csv"},
                       "the field numbers of --fields '0' must be numbers from 1, separated by commas"},
        InputErrorCase{"FieldsOfTextBeforeTheSurvey",
                       {"--kind", "text", "--fields", "1", "-e", "a", "-o", "out.txt", "missing.csv"},
                       "--fields cannot be used with --kind text: its records have no fields"},
        InputErrorCase{"OutputFieldZeroBeforeTheSurvey", {"--field", "0", "-e", "a", "-o", "out.txt", "missing.csv"},
                       "the output field (--field) must be 1 or more, not 0"}),
    CaseName());

// A pipe would be drained by the count before the search, a device may never
// end: neither is read, and the message says why.
TEST_F(CliTest, ASourceThatIsNotARegularFileIsRefusedWithTheReason)
{
    // Creates a named pipe in the test folder; ASSERT stops the test if it cannot be made, since
    // the first case would then test nothing. Path("") names the test folder itself, which makes
    // the directory case.
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    const std::pair<std::string, std::string> sources[] = {{Path("pipe"), "a pipe (FIFO)"},
                                                           {"/dev/null", "a character device"},
                                                           {Path(""), "a directory"}};
    // Each kind of source is run in turn, and out.txt is checked after each one, so none of the
    // refusals may have created the result before refusing.
    for (const auto& [source, type] : sources) {
        const CliResult result = Run({"-e", "a", "-o", "out.txt", source});
        EXPECT_EQ(result.status, 2) << source;
        // The message gives both the kind of file, as the run found it, and the reason: a source
        // is read twice.
        EXPECT_EQ(result.err, "lodestrel-cli: the source file '" + source + "' is " + type +
                                  ", not a regular file: a source is read twice (counted, then searched)\n");
        EXPECT_FALSE(std::filesystem::exists(Path("out.txt")));
    }
}

// Source and result are the same file. The refused run must not truncate or rewrite it, so
// afterwards it still holds the Shift_JIS bytes of its one line.
TEST_F(CliTest, ARefusedResultLeavesTheSourceUntouched)
{
    WriteText("s.csv", "東京,大阪\r\n");
    Run({"-e", "a", "-o", "s.csv", "s.csv"});
    EXPECT_EQ(Read("s.csv"), Sjis("東京,大阪\r\n"));
}

// /dev/full can be opened for writing, but every write to it fails with "No space left on device".
// The failure therefore comes while the hit is written, not at the open, and it ends with status 4
// rather than the 2 of a file that cannot be opened.
TEST_F(CliTest, AFailedWriteIsReportedAndEndsWithStatusFour)
{
    WriteText("s.txt", "東京\r\n");
    CliResult result = Run({"-e", "東京", "-o", "/dev/full", "s.txt"});
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.err, "lodestrel-cli: Could not write to the file /dev/full (No space left on device).\n");
    // The hit never reached the file, so the summary does not count it.
    EXPECT_EQ(WithoutTimes(result.out), SummaryText(1, 0, "/dev/full", 0));
}

// Status 0 and status 1 both mean a run that finished; only the hit count sets them apart, and in
// neither case does anything reach standard error.
TEST_F(CliTest, ACompleteRunEndsWithStatusZeroWhenItFoundHitsAndOneWhenItFoundNone)
{
    WriteText("s.txt", "東京\r\n");
    CliResult result = Run({"-e", "東京", "-o", "out.txt", "s.txt"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(Read("out.txt"), CrLfLines({"東京"}));
    EXPECT_EQ(result.err, "");

    // The same out.txt is used again. Reading it back empty shows that a run without hits still
    // rewrites the result file, so the earlier hit does not survive.
    result = Run({"-e", "大阪", "-o", "out.txt", "s.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(Read("out.txt"), "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(WithoutTimes(result.out), SummaryText(1, 0, "out.txt", 0));
}

// Each hex escape is closed by splitting the string literal, because "\x60" "20" written as one
// literal would read the digits as part of the escape.
TEST_F(CliTest, ConditionsTypedWithAnInputMethodsLookAlikeSymbolsFindTheCodePagesCharacters)
{
    // 〜 and − as input methods type them (U+301C, U+2212); the file holds ～ and － (0x8160, 0x817C).
    WriteBytes("s.txt", "10\x81\x60" "20\r\n10\x81\x60" "30\r\nA\x81\x7C" "1\r\n");
    CliResult result = Run({"-e", "10〜*", "--exclude", "*〜30", "-e", "A−1", "-o", "out.txt", "s.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("out.txt"), "10\x81\x60" "20\r\nA\x81\x7C" "1\r\n");
}

TEST_F(CliTest, OptionsMayBeBundledAndJoinedToTheirValues)
{
    WriteText("s.txt", "ABC\r\nabc\r\n");
    // In -iyeabc the flags i and y are bundled, and e takes the rest of the word, abc, as its
    // value; -oout.txt joins a value to its option; and -- ends the options before the source.
    CliResult result = Run({"-iyeabc", "-oout.txt", "--output=tag", "--", "s.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Tag output writes file(line):text. Both ABC and abc match -e abc, which comes from the
    // bundled -i.
    EXPECT_EQ(Read("out.txt"), CrLfLines({"s.txt(1):ABC", "s.txt(2):abc"}));
}

// The records have 3 and 2 fields. The uneven counts are only a warning on standard error: the run
// still ends with status 0, and its summary still goes to standard output.
TEST_F(CliTest, UnevenFieldCountsAreToldOnStandardError)
{
    WriteText("s.csv", "a,b,c\r\na,b\r\n");
    CliResult result = Run({"-e", "a", "-o", "out.txt", "s.csv"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "lodestrel-cli: The records have differing numbers of fields: at least 2, at most 3.\n");
    EXPECT_EQ(WithoutTimes(result.out), SummaryText(1, 2, "out.txt", 0));
}

}  // namespace
}  // namespace clitest
