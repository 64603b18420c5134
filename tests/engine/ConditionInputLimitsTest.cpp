// Condition input is bounded: a line longer than 64 KiB, more than 64 MiB or
// more than a million lines end the reading with a read error naming the limit
// (and the line), and memory running out while reading is a read error too,
// never an exception out of the reading.

#include "engine/ConditionFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/RecordReader.h"
#include "tests/platform/files/TempDir.h"

namespace {

class ConditionInputLimits : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.Valid()); }
    // The reason of the read error, or "" when the file was read whole.
    static std::string Refusal(const ConditionFileLines& read)
    {
        if (!read.error)
            return "";
        EXPECT_EQ(read.error->operation, platform::FileOperation::Read);
        return read.error->reason;
    }

    platform::testing::TempDir dir;
};

}  // namespace

TEST_F(ConditionInputLimits, ALineOfTheLimitIsReadAndALongerOneIsRefusedNamingItsNumber)
{
    const std::string longest(ConditionLineLimit, 'x');
    const ConditionFileLines read = ReadConditionFileLines(dir.Write("ok.txt", "a\r\n" + longest + "\r\n"));
    EXPECT_EQ(Refusal(read), "");
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[1].text, longest);

    for (const char* end : {"\r\n", "\n", ""}) {
        const std::string path = dir.Write("long.txt", "a\r\n\r\n" + longest + "x" + end + "b\r\n");
        const ConditionFileLines refused = ReadConditionFileLines(path);
        EXPECT_EQ(Refusal(refused), "line 3 is longer than 64 KiB");
        EXPECT_EQ(refused.error->code, EFBIG);
        EXPECT_EQ(refused.error->path, path);
    }
}

// A reader made by the caller may allow longer records; the limit holds all the same.
TEST_F(ConditionInputLimits, TheLineLimitHoldsWhateverTheReadersOwnLimit)
{
    const std::string path = dir.Write("long.txt", "a\n" + std::string(ConditionLineLimit + 1, ',') + "\n");
    platform::RecordReader reader;
    ASSERT_FALSE(reader.Open(path));
    EXPECT_EQ(Refusal(ReadConditionFileLines(reader, path)), "line 2 is longer than 64 KiB");
}

TEST_F(ConditionInputLimits, AFileLargerThanTheLimitIsRefusedBeforeAnyLineIsRead)
{
    const std::string path = dir.Write("large.txt", "a\r\n");
    std::filesystem::resize_file(path, ConditionFileSizeLimit + 1);
    const ConditionFileLines read = ReadConditionFileLines(path);
    EXPECT_EQ(Refusal(read), "more than 64 MiB of conditions");
    EXPECT_TRUE(read.lines.empty());
}

TEST_F(ConditionInputLimits, MoreThanAMillionLinesAreRefused)
{
    std::string lines;
    for (int number = 0; number < ConditionFileLineLimit; ++number)
        lines += number % 2 == 0 ? "y\n" : "\n";
    const std::string path = dir.Write("many.txt", lines);
    EXPECT_EQ(Refusal(ReadConditionFileLines(path)), "");
    std::ofstream(path, std::ios::app) << "y\n";
    EXPECT_EQ(Refusal(ReadConditionFileLines(path)), "more than 1000000 lines of conditions");
}

#if !defined(__SANITIZE_ADDRESS__)
// Memory runs out while the lines are kept (a process with little room left
// reads a file well within the limits): the reading ends with a read error,
// the lines read so far let go, instead of an exception ending the program.
TEST_F(ConditionInputLimits, MemoryRunningOutWhileReadingIsAReadError)
{
    std::string lines;
    for (int number = 0; number < 900000; ++number)
        lines += "condition " + std::to_string(number) + "\n";
    const std::string path = dir.Write("conditions.txt", lines);
    const pid_t child = fork();
    if (child == 0) {
        std::ifstream statm("/proc/self/statm");
        unsigned long pages = 0;
        statm >> pages;
        const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + 8 * 1024 * 1024;
        const rlimit tight{limit, limit};
        if (setrlimit(RLIMIT_AS, &tight) != 0)
            _exit(99);
        const ConditionFileLines read = ReadConditionFileLines(path);
        _exit(read.error && read.error->code == ENOMEM && read.lines.empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the reading ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif
