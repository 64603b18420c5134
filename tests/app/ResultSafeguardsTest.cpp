// End-to-end: a result never destroys what the run reads or what the file
// held before: a result that is a condition file is refused, and a result
// appended to a disk that fills keeps the earlier contents and ends with
// whole lines, as many as the summary counts.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tests/app/CliTest.h"

namespace clitest {
namespace {

constexpr const char* Conditions = "東京\r\n";

struct SameFileCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;                    // standard input, relative to the folder; empty: /dev/null
    OutputStream output = OutputStream::Pipe;  // AppendedFile: standard output appends to c.txt
    const char* message;
};

class ConditionFileAsResult : public CliTest, public ::testing::WithParamInterface<SameFileCase> {};

TEST_P(ConditionFileAsResult, IsRefusedAndTheConditionFileStaysAsItWas)
{
    WriteText("c.txt", Conditions);
    WriteText("s.txt", "東京\r\n");
    std::filesystem::create_symlink("c.txt", Path("link.txt"));
    CliLaunch launch = LaunchOf(GetParam().args);
    if (!GetParam().input.empty())
        launch.inputFile = Path(GetParam().input);
    launch.outputStream = GetParam().output;
    launch.outputFile = Path("c.txt");
    const CliResult result = RunCli(launch);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, std::string("lodestrel-cli: ") + GetParam().message + "\n");
    EXPECT_EQ(Read("c.txt"), Sjis(Conditions));
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ConditionFileAsResult,
    ::testing::Values(
        SameFileCase{"ByTheSameName", {"-c", "c.txt", "-o", "c.txt", "s.txt"}, "", OutputStream::Pipe,
                     "the result file (-o c.txt) is the condition file (-c c.txt); "
                     "writing it would destroy the conditions"},
        SameFileCase{"ThroughALink", {"-e", "x", "-c", "c.txt", "-o", "link.txt", "s.txt"}, "", OutputStream::Pipe,
                     "the result file (-o link.txt) is the condition file (-c c.txt); "
                     "writing it would destroy the conditions"},
        SameFileCase{"ReadFromStandardInput", {"-c", "-", "-o", "c.txt", "s.txt"}, "c.txt", OutputStream::Pipe,
                     "the result file (-o c.txt) is the file the conditions are read from (standard input, -c -); "
                     "writing it would destroy the conditions"},
        SameFileCase{"AppendedToByStandardOutput", {"-c", "c.txt", "-o", "-", "s.txt"}, "",
                     OutputStream::AppendedFile,
                     "the result (standard output, -o -) is the condition file (-c c.txt); "
                     "writing it would destroy the conditions"}),
    CaseName());

// Standard input and output on one device (a terminal, /dev/null) are no
// condition file named as the result.
TEST_F(CliTest, StandardInputAndOutputOnOneDeviceAreNotTakenForTheSameFile)
{
    WriteText("s.txt", "東京\r\n");
    CliLaunch launch = LaunchOf({"-c", "-", "-e", "東京", "-o", "-", "s.txt"});
    launch.inputFile = "/dev/null";
    launch.outputStream = OutputStream::File;
    launch.outputFile = "/dev/null";
    const CliResult result = RunCli(launch);
    EXPECT_EQ(result.status, 0) << result.err;
}

// The shell appends the hits (-o - >> file) to a file on a small file system
// that fills up part-way. Mounting one needs a mount namespace of its own,
// which only root may make; elsewhere the test is skipped (the writer's own
// test shows the same with a file-size limit).
TEST_F(CliTest, HitsAppendedToAFullDiskKeepTheEarlierContentsAndEndWithWholeLinesAsCounted)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    std::string records;
    for (int number = 1; number <= 4000; ++number)
        records += Sjis("東京都の住所、番号 " + std::to_string(number)) + "\r\n";
    WriteBytes("s.txt", records);
    std::filesystem::create_directory(Path("small"));
    std::filesystem::create_directory(Path("kept"));
    // 9 bytes, so that the file system does not fill up just after a whole
    // line (every line here is 22 to 25 bytes long).
    const std::string earlier = "earlier\r\n";
    const std::string script =
        "mount -t tmpfs -o size=64k tmpfs small || exit 99\n"
        "printf 'earlier\\r\\n' > small/r.txt\n"
        "\"$0\" -e 東京 -o - s.txt >> small/r.txt\n"
        "echo $? > kept/status\n"
        "cp small/r.txt kept/r.txt\n";
    CliLaunch launch = LaunchOf({"-m", "--propagation", "private", "sh", "-c", script, LODESTREL_CLI_PATH});
    launch.program = "/usr/bin/unshare";
    const CliResult result = RunCli(launch);
    if (!std::filesystem::exists(Path("kept/status")))
        GTEST_SKIP() << "no small file system could be mounted here: " << result.err;
    EXPECT_EQ(Read("kept/status"), "4\n");
    const std::string written = Read("kept/r.txt");
    ASSERT_TRUE(written.starts_with(earlier)) << written.substr(0, 40);
    const std::string appended = written.substr(earlier.size());
    EXPECT_TRUE(records.starts_with(appended)) << "the appended hits are not whole lines of the source";
    EXPECT_TRUE(appended.empty() || appended.ends_with("\r\n")) << "the last line is torn";
    const auto lines = std::count(appended.begin(), appended.end(), '\n');
    EXPECT_GT(lines, 0);
    EXPECT_LT(lines, 4000);
    const std::string counted = HitsInSummary(lines) + "to standard output)";
    EXPECT_NE(result.err.find(counted), std::string::npos) << result.err;
}

}  // namespace
}  // namespace clitest
