// End-to-end: the program's standard streams. A closed one never receives the
// result file, and the result never receives the program's messages.

#include <gtest/gtest.h>

#include <csignal>

#include "tests/app/CliTest.h"

namespace clitest {
namespace {

struct ClosedCase {
    const char* name;
    std::vector<int> closed;
};

class ClosedStandardStreams : public CliTest, public ::testing::WithParamInterface<ClosedCase> {};

// The uneven field counts are told on standard error and the summary goes to
// standard output; neither may end up in the result file.
TEST_P(ClosedStandardStreams, NeverCarryTheProgramsOutputIntoTheResult)
{
    WriteText("s.csv", "東京,1,2\r\n大阪,1\r\n");
    CliLaunch launch = LaunchOf({"-e", "東京", "-o", "out.txt", "s.csv"});
    launch.closedDescriptors = GetParam().closed;
    const CliResult result = RunCli(launch);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(Read("out.txt"), CrLfLines({"東京,1,2"}));
}

INSTANTIATE_TEST_SUITE_P(Cli, ClosedStandardStreams,
                         ::testing::Values(ClosedCase{"Input", {0}}, ClosedCase{"Output", {1}},
                                           ClosedCase{"Error", {2}}, ClosedCase{"All", {0, 1, 2}}),
                         CaseName());

// A reader that stops reading early (-o - | head) is no error of the run:
// no message, no summary, and the end by SIGPIPE that a shell expects.
TEST_F(CliTest, ABrokenPipeOnStandardOutputEndsTheRunQuietlyBySigpipe)
{
    std::string records;
    for (int number = 1; number <= 100000; ++number)
        records += Sjis("東京," + std::to_string(number)) + "\n";
    WriteBytes("s.csv", records);
    CliLaunch launch = LaunchOf({"-e", "東京", "-o", "-", "s.csv"});
    launch.outputStream = OutputStream::PipeWithoutReader;
    const CliResult result = RunCli(launch);
    EXPECT_EQ(result.status, -SIGPIPE);
    EXPECT_EQ(result.err, "");
}

TEST_F(CliTest, ASummaryThatCannotBeWrittenIsReportedAndEndsWithStatusFour)
{
    WriteText("s.txt", "東京\r\n");
    CliLaunch launch = LaunchOf({"-e", "東京", "-o", "out.txt", "s.txt"});
    launch.outputStream = OutputStream::File;
    launch.outputFile = "/dev/full";
    const CliResult result = RunCli(launch);
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.err,
              "lodestrel-cli: the summary could not be written to standard output: No space left on device\n");
    EXPECT_EQ(Read("out.txt"), CrLfLines({"東京"}));
}

}  // namespace
}  // namespace clitest
