// End-to-end: a source that another program shortens while lodestrel-cli
// searches it ends with the file's read error and exit status 3 (a source
// could not be read), held in memory or read from disk, and the result holds
// only the file's own records, never zeros read past the new end. A SIGBUS
// that another program sends ends lodestrel-cli as it ends any program that
// does not handle it; it is not taken for a fault of the mapped source.
//
// The result is a FIFO that the test reads: once the program has written more
// than the FIFO and its own buffer hold, it waits for the test, so the
// change always comes while the run is in progress (as in CancelTest).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "tests/app/CliTest.h"

namespace clitest {
namespace {

constexpr int RecordTotal = 200000;
constexpr off_t ShortenedTo = 1'000'050;  // within a record, and well past where the run waits

// Everything written into fd until its writer closes it.
std::string ReadToEnd(int fd)
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

class SourceChanged : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        for (int number = 1; number <= RecordTotal; ++number) {
            const std::string record = "record," + std::to_string(1000000 + number) + ",abcdefgh";
            m_records += record + "\n";
            m_allHits += record + "\r\n";
        }
        ASSERT_EQ(::mkfifo(Path("result.fifo").c_str(), 0600), 0);
    }
    void TearDown() override { ::close(m_fifo); }

    // Starts a run over the whole source of every record as a hit ("*"; the
    // second condition makes the search run ahead of the scan) and waits
    // until it has begun writing.
    std::unique_ptr<CliProcess> StartRun(const std::vector<std::string>& options,
                                         const std::vector<std::string>& environment = {})
    {
        WriteBytes("source.csv", m_records);
        // Opened without waiting for a writer, so that the program's open finds a reader.
        ::close(m_fifo);
        m_fifo = ::open(Path("result.fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(m_fifo, 0);
        std::vector<std::string> args{"-e", "*", "-e", "東京都", "-o", "result.fifo", "source.csv"};
        args.insert(args.begin(), options.begin(), options.end());
        auto process = std::make_unique<CliProcess>(LaunchOf(args, environment));
        pollfd ready{m_fifo, POLLIN, 0};
        EXPECT_EQ(::poll(&ready, 1, -1), 1);
        ::fcntl(m_fifo, F_SETFL, ::fcntl(m_fifo, F_GETFL) & ~O_NONBLOCK);
        return process;
    }

    int m_fifo = -1;
    std::string m_records;
    std::string m_allHits;  // every record, as the result holds it
};

TEST_F(SourceChanged, AShortenedSourceEndsWithItsReadErrorAndStatusThreeInBothMemoryModes)
{
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, std::vector<std::string>{"--no-memory"}}) {
        SCOPED_TRACE(options.empty() ? "in memory" : "from disk");
        const std::unique_ptr<CliProcess> process = StartRun(options);
        ASSERT_TRUE(process->Started());
        ASSERT_EQ(::truncate(Path("source.csv").c_str(), ShortenedTo), 0);
        const std::string written = ReadToEnd(m_fifo);
        const CliResult result = process->Finish();

        EXPECT_EQ(result.status, 3) << result.err;
        EXPECT_EQ(result.err,
                  "lodestrel-cli: Error reading the file source.csv (the file was shortened while it was being "
                  "read).\n");
        EXPECT_EQ(written.find('\0'), std::string::npos) << "zeros read past the new end were written";
        EXPECT_TRUE(m_allHits.starts_with(written)) << "the result holds other than the file's records, in order";
        EXPECT_LT(written.size(), m_allHits.size());
        const auto hits = static_cast<int>(std::count(written.begin(), written.end(), '\n'));
        EXPECT_EQ(WithoutTimes(result.out), SummaryText(1, hits, "result.fifo", 0));
    }
}

TEST_F(SourceChanged, ASigbusSentByAnotherProgramEndsTheRunAsItWouldEndAnyProgram)
{
    // A sanitizer's runtime takes SIGBUS for its own reports unless told not
    // to; told so, the program starts with the default action, as it does
    // without one.
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    const std::string withoutTakingSigbus = std::string("ASAN_OPTIONS=") +
                                            (sanitizerOptions ? std::string(sanitizerOptions) + ":" : "") +
                                            "handle_sigbus=0";
    const std::unique_ptr<CliProcess> process = StartRun({}, {withoutTakingSigbus});
    ASSERT_TRUE(process->Started());
    process->Signal(SIGBUS);
    ReadToEnd(m_fifo);
    EXPECT_EQ(process->Finish().status, -SIGBUS);
}

}  // namespace
}  // namespace clitest
