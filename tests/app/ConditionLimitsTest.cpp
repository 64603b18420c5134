// End-to-end: condition input is bounded. A line or a file beyond the limits
// (ConditionFile.h), from a file or from a stream that never ends, is refused
// at once, naming it, before anything is searched or created.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/app/CliTest.h"

namespace clitest {
namespace {

struct LimitCase {
    const char* name;
    std::string shell;    // writes the conditions to its standard output
    std::string message;  // after "lodestrel-cli: "
};

class ConditionLimits : public CliTest, public ::testing::WithParamInterface<LimitCase> {};

// The conditions come through a pipe (-c -), as `yes | lodestrel-cli -c -`.
TEST_P(ConditionLimits, RefuseAStreamBeyondThemNamingIt)
{
    WriteText("s.txt", "y\r\n");
    CliLaunch launch = LaunchOf({"-c", GetParam().shell + " | \"$0\" -c - -o out.txt s.txt", LODESTREL_CLI_PATH});
    launch.program = "/bin/sh";
    const CliResult result = RunCli(launch);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "lodestrel-cli: standard input: cannot read: " + GetParam().message + "\n");
    EXPECT_FALSE(std::filesystem::exists(Path("out.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ConditionLimits,
    ::testing::Values(LimitCase{"EndlessShortLines", "yes", "more than 1000000 lines of conditions"},
                      LimitCase{"EndlessLongLines", "yes \"$(printf '%0200d' 0)\"", "more than 64 MiB of conditions"},
                      LimitCase{"AnEndlessLine", "tr '\\0' , < /dev/zero", "line 1 is longer than 64 KiB"},
                      LimitCase{"ALongLineAfterShortOnes", "{ printf 'a\\nb\\n'; head -c 70000 /dev/zero | tr '\\0' ,; }",
                                "line 3 is longer than 64 KiB"}),
    CaseName());

TEST_F(CliTest, ConditionFilesBeyondTheLimitsAreRefusedNamingTheFileAndLine)
{
    WriteText("s.txt", "a\r\n");
    WriteBytes("long.txt", "a\r\n\r\n" + std::string(64 * 1024 + 1, 'x') + "\r\n");
    WriteBytes("large.txt", "");
    std::filesystem::resize_file(Path("large.txt"), (std::uintmax_t{64} << 20) + 1);
    const std::pair<const char*, const char*> cases[] = {
        {"long.txt", "long.txt: cannot read: line 3 is longer than 64 KiB"},
        {"large.txt", "large.txt: cannot read: more than 64 MiB of conditions"},
    };
    for (const auto& [file, message] : cases) {
        const CliResult result = Run({"-c", file, "-o", "out.txt", "s.txt"});
        EXPECT_EQ(result.status, 2) << file;
        EXPECT_EQ(result.err, std::string("lodestrel-cli: ") + message + "\n");
        EXPECT_FALSE(std::filesystem::exists(Path("out.txt")));
    }
    // A line of exactly 64 KiB is a condition like any other.
    WriteBytes("longest.txt", std::string(64 * 1024, 'x') + "\r\n");
    const CliResult accepted = Run({"-c", "longest.txt", "-e", "a", "-o", "out.txt", "s.txt"});
    EXPECT_EQ(accepted.status, 0) << accepted.err;
}

}  // namespace
}  // namespace clitest
