// The terminal side of lodestrel-cli: the progress line (drawn only when
// standard error is a terminal), the replies taken for Yes, and control
// characters in file names kept from acting on the terminal.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/lodestrel-cli/TerminalProgress.h"
#include "app/lodestrel-cli/TerminalPrompter.h"
#include "app/lodestrel-cli/TerminalText.h"
#include "tests/app/CliTest.h"

namespace clitest {
namespace {

// Case is ignored and blanks and a carriage return around the reply are dropped, as " yes\r"
// shows; a reply with anything beyond the word, such as "yess" or "y y", is refused, and so is an
// empty one.
TEST(TerminalReply, IsYesOnlyForYOrYesOrHai)
{
    for (const char* reply : {"y", "Y", "yes", "YES", " yes\r", "はい"})
        EXPECT_TRUE(IsYesReply(reply)) << reply;
    for (const char* reply : {"", "n", "no", "yess", "y y", "いいえ", "1"})
        EXPECT_FALSE(IsYesReply(reply)) << reply;
}

// The fixture stands at file 2 of 5, record position 501 of 1000 and 7 hits; the tests read
// LineText directly rather than a drawn line.
class ProgressLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_progress.SetFileInfo(Sjis("/data/名前がとても長いファイル.csv"), 2, 5);
        m_progress.SetRecordTotal(1000);
        m_progress.SetRecordPos(501);
        m_progress.SetHitCount(7);
    }

    // Declared before m_progress, which is built with a reference to it; members are initialised
    // in declaration order. In Off mode nothing is drawn.
    StatusLine m_line{StatusLineMode::Off};
    TerminalProgress m_progress{m_line};
};

TEST_F(ProgressLine, ShowsFileNumberRecordsHitsAndPercent)
{
    // The directory part "/data/" is dropped from the name, and position 501 shows as 500 records
    // read, so 500 of 1000 gives 50%.
    EXPECT_EQ(m_progress.LineText(200), "[2/5] 名前がとても長いファイル.csv  500/1000 records  7 hits  50%");
}

TEST_F(ProgressLine, ShortensTheNameOnACharacterBoundaryToFitTheWidth)
{
    // The line with an empty name is all ASCII, so its byte size equals its columns and each extra
    // unit of width is room for the name.
    const std::string fixed = "[2/5]   500/1000 records  7 hits  50%";
    // Room for seven columns: two full-width characters and "..."; with eight
    // the third character would still not fit whole.
    for (int room : {7, 8})
        EXPECT_EQ(m_progress.LineText(static_cast<int>(fixed.size()) + room),
                  "[2/5] 名前...  500/1000 records  7 hits  50%")
            << room;
}

TEST_F(ProgressLine, CountsTheRecordsReadSoFar)
{
    m_progress.SetRecordPos(1001);  // past the last record: the file is done
    EXPECT_EQ(m_progress.LineText(200), "[2/5] 名前がとても長いファイル.csv  1000/1000 records  7 hits  100%");
    // A new file starts again at 0/0 records, and a total of zero gives 0% rather than a division;
    // the hit count of 7 carries over from the earlier file.
    m_progress.SetFileInfo(Sjis("empty.txt"), 3, 5);
    EXPECT_EQ(m_progress.LineText(200), "[3/5] empty.txt  0/0 records  7 hits  0%");
}

TEST_F(ProgressLine, NamesTheEncodingOfEachFileUntilTheNextFileStarts)
{
    const std::pair<platform::TextEncoding, const char*> cases[] = {
        {platform::TextEncoding::Cp932, "Shift_JIS"}, {platform::TextEncoding::Utf8, "UTF-8"},
        {platform::TextEncoding::Utf16LE, "UTF-16LE"}, {platform::TextEncoding::Utf16BE, "UTF-16BE"}};
    for (const auto& [encoding, name] : cases) {
        // The encoding appears in parentheses after the name, and the next SetFileInfo drops it
        // again.
        m_progress.SetFileEncoding(encoding);
        EXPECT_EQ(m_progress.LineText(200),
                  "[2/5] 名前がとても長いファイル.csv (" + std::string(name) + ")  500/1000 records  7 hits  50%");
    }
    m_progress.SetFileInfo(Sjis("next.txt"), 3, 5);
    EXPECT_EQ(m_progress.LineText(200), "[3/5] next.txt  0/0 records  7 hits  0%");
}

TEST_F(ProgressLine, ShowsControlCharactersOfTheNameAsQuestionMarks)
{
    // Only the name after the last slash is shown; ESC, newline, tab and DEL each become '?',
    // because the progress line keeps no line breaks.
    m_progress.SetFileInfo(Sjis("/data/a\x1b[2J\nb\tc\x7f.csv"), 1, 1);
    EXPECT_EQ(m_progress.LineText(200), "[1/1] a?[2J?b?c?.csv  0/0 records  7 hits  0%");
}

TEST(TerminalText, ShowsControlCharactersAsQuestionMarks)
{
    using namespace std::literals;
    struct Case {
        std::string_view text;
        std::string_view kept;      // LineBreaks::Kept
        std::string_view replaced;  // LineBreaks::Replaced
    };
    // The "sv" literal keeps the embedded NUL inside the view; a plain literal would end it at
    // "nul". UTF-8 two-byte controls become a single '?'.
    const Case cases[] = {
        {"plain 東京.csv", "plain 東京.csv", "plain 東京.csv"},
        {"a\x1b]0;title\x07" "b", "a?]0;title?b", "a?]0;title?b"},
        {"line\nnext\tcell", "line\nnext\tcell", "line?next?cell"},
        {"nul\0cr\rbs\bdel\x7f"sv, "nul?cr?bs?del?", "nul?cr?bs?del?"},
        // U+009B, the one-character form of ESC [, and U+0085; U+00A0 is no control.
        {"x\xc2\x9b" "2Jy\xc2\x85z\xc2\xa0", "x?2Jy?z\xc2\xa0", "x?2Jy?z\xc2\xa0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownOnTerminal(c.text, LineBreaks::Kept), c.kept) << c.text;
        EXPECT_EQ(ShownOnTerminal(c.text, LineBreaks::Replaced), c.replaced) << c.text;
    }
}

// A name from a directory walk that holds an escape sequence reaches the
// terminal in the progress line and in a message; neither may act on it.
TEST_F(CliTest, FileNamesFromAWalkCannotSendEscapeSequencesToTheTerminal)
{
    // The name carries an escape that would set the window title and another that would clear the
    // screen.
    const std::string hostile = "x\x1b]0;owned\x07\x1b[2J.txt";
    std::filesystem::create_directories(Path("d"));
    WriteText("d/y\x1b[2J.txt", "東京\r\n");
    // A dangling link cannot be read, so the run reports it by name in a message and ends with
    // status 3, while the readable file appears in the progress line.
    std::filesystem::create_symlink(Path("nowhere"), Path("d/" + hostile));
    CliLaunch launch = LaunchOf({"-e", "東京", "-o", "out.txt", "--dir", "d"});
    launch.errorStream = ErrorStream::Terminal;
    const CliResult result = RunCli(launch);
    EXPECT_EQ(result.status, 3);
    std::string withoutLineControl = result.err;
    // Erase-to-end-of-line is what the progress line itself writes; once it is removed, any ESC or
    // BEL left could only come from a name.
    for (std::size_t at; (at = withoutLineControl.find("\x1b[K")) != std::string::npos;)
        withoutLineControl.erase(at, 3);
    EXPECT_EQ(withoutLineControl.find('\x1b'), std::string::npos) << result.err;
    EXPECT_EQ(withoutLineControl.find('\x07'), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("x?]0;owned??[2J.txt."), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("] y?[2J.txt  "), std::string::npos) << result.err;

    // Written to a pipe, not a terminal, the name stays as it is.
    const CliResult piped = Run({"-e", "東京", "-o", "out.txt", "--dir", "d"});
    // Standard error is a pipe here, so no progress line is drawn and the message names the full
    // path unchanged.
    EXPECT_NE(piped.err.find("/d/" + hostile + ".\n"), std::string::npos) << piped.err;
}

TEST_F(ProgressLine, CountsBeyondThirtyTwoBitsAreShownWhole)
{
    // Totals above 32 bits and a hit count of 2^31 are printed whole; position 4,500,000,001 means
    // 4,500,000,000 records read, which is 75% of 6,000,000,000.
    m_progress.SetRecordTotal(6'000'000'000);
    m_progress.SetRecordPos(4'500'000'001);
    m_progress.SetHitCount(2'147'483'648);
    EXPECT_EQ(m_progress.LineText(200),
              "[2/5] 名前がとても長いファイル.csv  4500000000/6000000000 records  2147483648 hits  75%");
}

TEST_F(ProgressLine, ShowsHowFarASurveyHasReadUntilTheScanOfAFileBegins)
{
    // Bytes read over total bytes gives the percent: 3,000,000,000 of 4,000,000,000 is 75%, and 0
    // of 0 shows 0%. The scan line that follows keeps the fixture's 7 hits.
    m_progress.ShowReading(Sjis("/data/大きい.csv"), 523'000, 3'000'000'000, 4'000'000'000);
    EXPECT_EQ(m_progress.LineText(200), "reading 大きい.csv  523000 records  75% read");
    const std::string fixed = "reading   523000 records  75% read";
    EXPECT_EQ(m_progress.LineText(static_cast<int>(fixed.size()) + 7), "reading 大き...  523000 records  75% read");
    m_progress.ShowReading(Sjis("empty.csv"), 0, 0, 0);
    EXPECT_EQ(m_progress.LineText(200), "reading empty.csv  0 records  0% read");
    m_progress.SetFileInfo(Sjis("/data/大きい.csv"), 3, 5);
    m_progress.SetRecordTotal(523'000);
    EXPECT_EQ(m_progress.LineText(200), "[3/5] 大きい.csv  0/523000 records  7 hits  0%");
}

TEST_F(CliTest, TheProgressLineShowsTheReadingThenTheScanAndIsClearedBeforeTheSummary)
{
    WriteText("s.txt", "東京\r\n大阪\r\n");
    // Standard error is a terminal, so the progress line is drawn.
    CliResult result = RunCli(CliLaunch{{"-e", "東京", "-o", "out.txt", "s.txt"},
                                        Path(""),
                                        {"XDG_CONFIG_HOME=" + Path("config")},
                                        ErrorStream::Terminal});
    EXPECT_EQ(result.status, 0);
    // First the reading of the source by the survey, then its scan, named with its encoding.
    const std::size_t reading = result.err.find("\rreading s.txt  2 records  100% read\x1b[K");
    const std::size_t scan = result.err.find("\r[1/1] s.txt (Shift_JIS)  0/2 records  0 hits  0%\x1b[K");
    ASSERT_NE(reading, std::string::npos) << result.err;
    EXPECT_NE(scan, std::string::npos) << result.err;
    EXPECT_LT(reading, scan) << result.err;
    // The last write clears the line, so the summary on standard output is not left beside a
    // half-drawn progress line.
    EXPECT_TRUE(result.err.ends_with("\r\x1b[K")) << result.err;
    EXPECT_EQ(WithoutTimes(result.out), SummaryText(1, 1, "out.txt", 0));
}

}  // namespace
}  // namespace clitest
