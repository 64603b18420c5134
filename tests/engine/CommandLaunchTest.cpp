// The companion command line and its launch.

#include "engine/CommandLaunch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "RecordingPrompter.h"
#include "Sjis.h"
#include "TempTree.h"

namespace fs = std::filesystem;

namespace {

// An executable script in tree that writes "<argument count>|<first argument>"
// to the file "args" of tree.
std::string MakeArgumentRecorder(const TempTree& tree)
{
    // The blank in the program's name checks that the launch starts a program whose path holds a
    // space, since the command line leaves the program unquoted.
    const std::string program = tree.Path("my viewer");
    // The script writes to "tmp" and then moves it to "args", so "args" only appears once it is
    // complete; RecordedArguments waits for that file to exist.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"" << tree.Path("tmp") << "\"\nmv \""
                           << tree.Path("tmp") << "\" \"" << tree.Path("args") << "\"\n";
    // Sets owner read, write and execute, so that the launch can run the script.
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

// What the recorder wrote, once it has written it.
std::string RecordedArguments(const TempTree& tree)
{
    // Polls every 10 ms, for at most 500 rounds (about 5 seconds), because the launched program
    // runs on its own and its file comes later.
    for (int i = 0; i < 500 && !fs::exists(tree.Path("args")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return TempTree::Read(tree.Path("args"));
}

TEST(CompanionCommandLine, IsTheProgramAsStoredABlankAndTheQuotedFile)
{
    EXPECT_EQ(CompanionCommandLine("C:\\Tools\\view.exe", "D:\\out\\hits.txt"),
              "C:\\Tools\\view.exe \"D:\\out\\hits.txt\"");
    EXPECT_EQ(CompanionCommandLine("/opt/my tools/view", "/data/a b.txt"), "/opt/my tools/view \"/data/a b.txt\"");
}

TEST(CompanionCommandLine, GivesAFileNameBeginningWithADashAsAPathNotAnOption)
{
    // Only a relative name that starts with a dash gets "./" in front; a dash later in the name,
    // or an absolute path, leaves it as given.
    EXPECT_EQ(CompanionCommandLine("view", "-n.txt"), "view \"./-n.txt\"");
    EXPECT_EQ(CompanionCommandLine("view", "--help"), "view \"./--help\"");
    EXPECT_EQ(CompanionCommandLine("view", "a-b.txt"), "view \"a-b.txt\"");
    EXPECT_EQ(CompanionCommandLine("view", "/data/-n.txt"), "view \"/data/-n.txt\"");
}

TEST(LaunchCommand, StartsTheProgramWithTheFileAsItsOneArgumentAndSaysNothing)
{
    TempTree tree;
    ASSERT_TRUE(tree.Valid());
    const std::string program = MakeArgumentRecorder(tree);
    RecordingPrompter prompter;
    // The name holds shell syntax. The recorder must get it as one argument ("1|"), and "pwned"
    // must not exist, so no shell expands the line.
    const std::string hostile = "a $(touch " + tree.Path("pwned") + "); b.txt";
    EXPECT_EQ(LaunchCommand(CompanionCommandLine(program, hostile), prompter), 0);
    EXPECT_EQ(RecordedArguments(tree), "1|" + hostile + "\n");
    EXPECT_FALSE(fs::exists(tree.Path("pwned")));
    EXPECT_TRUE(prompter.prompts.empty());
}

TEST(LaunchCommand, ARelativeFileNameBeginningWithADashReachesTheProgramAsAPath)
{
    TempTree tree;
    ASSERT_TRUE(tree.Valid());
    RecordingPrompter prompter;
    EXPECT_EQ(LaunchCommand(CompanionCommandLine(MakeArgumentRecorder(tree), "-rf.txt"), prompter), 0);
    EXPECT_EQ(RecordedArguments(tree), "1|./-rf.txt\n");
}

TEST(LaunchCommand, AMissingProgramIsToldWithTheCommandLineAndTheSystemsCode)
{
    RecordingPrompter prompter;
    const std::string line = CompanionCommandLine("/nonexistent/viewer", "a.txt");
    // The 2 in parentheses is the system's error code for a missing file (ENOENT on POSIX).
    EXPECT_EQ(LaunchCommand(line, prompter), 1);
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].text, Sjis("/nonexistent/viewer \"a.txt\"は起動できませんでした。(2)"));
    EXPECT_EQ(prompter.prompts[0].icon, platform::MessageIcon::Stop);
    EXPECT_EQ(prompter.prompts[0].buttons, platform::MessageButtons::Ok);
}

}  // namespace
