// Running a short query program: its output when it ends well, nothing when
// it cannot start, fails or runs over its time.
#include "platform/system/CommandOutput.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using platform::CommandOutput;

TEST(CommandOutput, GivesWhatTheProgramWroteWhenItEndsWithStatusZero)
{
    EXPECT_EQ(CommandOutput({"printf", "%s\\n", "firefox-esr.desktop"}, 5s), "firefox-esr.desktop\n");
    EXPECT_EQ(CommandOutput({"true"}, 5s), "");
}

TEST(CommandOutput, GivesNothingWhenTheProgramIsMissingOrFails)
{
    EXPECT_EQ(CommandOutput({"lodestrel-no-such-program"}, 5s), std::nullopt);
    EXPECT_EQ(CommandOutput({"sh", "-c", "echo half; exit 3"}, 5s), std::nullopt);
    EXPECT_EQ(CommandOutput({}, 5s), std::nullopt);
}

TEST(CommandOutput, AProgramThatRunsOverItsTimeIsStoppedAndGivesNothing)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CommandOutput({"sleep", "30"}, 200ms), std::nullopt);
    // Far below the program's own 30 seconds: it was killed, not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(CommandOutput, TheProgramReadsNothingFromOurStandardInput)
{
    // cat of /dev/null ends at once instead of waiting for the test's input.
    EXPECT_EQ(CommandOutput({"cat"}, 5s), "");
}

}  // namespace
