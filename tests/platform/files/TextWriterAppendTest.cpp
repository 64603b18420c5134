// A writer attached to a file opened for appending (the shell's >>) whose
// writing stops part-way (a full disk; here a file-size limit): the file keeps
// what it held before, ends with whole lines, as many as WholeWrites says, and
// bytes that another writer appended meanwhile are never cut away.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "platform/files/TextWriter.h"
#include "tests/platform/files/TempDir.h"

namespace {

using platform::TextWriter;

const std::string Earlier = "earlier contents\r\n";

std::string Line(int number)
{
    return "appended line number " + std::to_string(number);
}

// Runs body in a child process with writes beyond limit bytes refused (and
// SIGXFSZ ignored, so that the write fails instead); the number body returns
// comes back.
long WithFileSizeLimit(rlim_t limit, const std::function<long()>& body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit tight{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &tight);
        const long result = body();
        _exit(::write(channel[1], &result, sizeof result) == sizeof result ? 0 : 1);
    }
    ::close(channel[1]);
    long result = -1;
    if (::read(channel[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result))
        result = -1;
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    return result;
}

// Writes lines through a writer attached to path opened for appending, until
// a write fails; returns the writer's WholeWrites, or -1 when nothing failed.
long AppendUntilFull(const std::string& path, const std::function<void(TextWriter&)>& afterFirstLines = {})
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    TextWriter writer(64);
    writer.Attach(fd, platform::FileHold(), path);
    for (int number = 0; number < 10000; ++number) {
        if (number == 5 && afterFirstLines) {
            writer.Flush();
            afterFirstLines(writer);
        }
        if (writer.Write(Line(number) + "\n"))
            return static_cast<long>(writer.WholeWrites());
    }
    return writer.Flush() ? static_cast<long>(writer.WholeWrites()) : -1;
}

std::string Lines(int count)
{
    std::string lines;
    for (int number = 0; number < count; ++number)
        lines += Line(number) + "\r\n";
    return lines;
}

}  // namespace

TEST(TextWriterAppending, AWriteStoppedMidLineKeepsTheEarlierContentsAndEndsWithTheWholeLinesCounted)
{
    platform::testing::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string path = dir.Write("appended.txt", Earlier);
    constexpr rlim_t Limit = 3000;  // no line ends exactly there
    const long whole = WithFileSizeLimit(Limit, [&] { return AppendUntilFull(path); });
    ASSERT_GT(whole, 0);
    EXPECT_EQ(platform::testing::ReadAll(path), Earlier + Lines(static_cast<int>(whole)));
}

TEST(TextWriterAppending, BytesAnotherWriterAppendedAreNeverCutAway)
{
    platform::testing::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string path = dir.Write("appended.txt", Earlier);
    const std::string other = "another writer's line\r\n";
    constexpr rlim_t Limit = 3000;
    const long whole = WithFileSizeLimit(Limit, [&] {
        return AppendUntilFull(path, [&](TextWriter&) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
            const bool written = ::write(fd, other.data(), other.size()) == static_cast<ssize_t>(other.size());
            ::close(fd);
            if (!written)
                _exit(2);
        });
    });
    ASSERT_GE(whole, 5);
    const std::string contents = platform::testing::ReadAll(path);
    EXPECT_EQ(contents.substr(0, Earlier.size() + Lines(5).size() + other.size()), Earlier + Lines(5) + other);
    // The file no longer ends where the writer's own bytes end, so whose bytes
    // end it cannot be told: nothing is cut, the torn last line stays.
    EXPECT_EQ(contents.size(), Limit);
}
