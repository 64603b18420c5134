/*
 * Checks how a field delimiter is chosen from the job's file kind, and how one is detected from
 * the first lines of text, either from lines in memory or from an open RecordReader. TempFile
 * writes exact bytes to a uniquely named temporary file that is removed when it goes out of scope.
 * Detect turns lines into views for the in-memory DetectDelimiter. The file-based tests also check
 * that detection leaves the reader at the first record again, and that reading lines as their
 * UTF-8 view changes which bytes count as a delimiter.
 */
#include "engine/FieldDelimiter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "Sjis.h"
#include "platform/files/RecordReader.h"
#include "settings/JobSettings.h"

namespace {

// A file with the given bytes, removed at the end of the test.
class TempFile {
public:
    explicit TempFile(std::string_view bytes)
    {
        // mkstemp replaces the X's with a unique name and creates the file. The descriptor is
        // closed at once because the bytes go through a binary ofstream, which keeps CR, NUL and
        // Ctrl-Z bytes exactly as given.
        std::string pattern = (std::filesystem::temp_directory_path() / "lodestrel-delimiter-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0)
            ::close(fd);
        m_path = pattern;
        std::ofstream(m_path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Copying is deleted so that only one object ever removes the file.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() { std::filesystem::remove(m_path); }

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

std::optional<char> Detect(const std::vector<std::string>& lines)
{
    // The views point into lines, which outlives the DetectDelimiter call.
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    return DetectDelimiter(views);
}

}  // namespace

TEST(FieldDelimiter, EachFileKindHasItsDelimiter)
{
    const struct {
        int FileKind;
        std::string EtcDelim;
        std::optional<char> detected;
        char delimiter;
    } cases[] = {
        {0, "|", '\t', '\t'},
        {0, "|", '|', '|'},
        {0, "|", std::nullopt, NoDelimiter},
        {1, ";", '\t', ','},  // detection plays no part outside kind 0
        {2, ";", std::nullopt, '\t'},
        {3, ";", ',', NoDelimiter},
        {4, ";", '\t', ';'},
        {4, ";x", std::nullopt, ';'},  // the first byte only
        {4, "", std::nullopt, NoDelimiter},  // the byte 0 would match nothing
        {5, ";", ',', NoDelimiter},
        {-1, ";", ',', NoDelimiter},
    };
    for (const auto& c : cases) {
        // A fresh JobSettings for each case leaves every other setting at its default, so only
        // FileKind and EtcDelim decide the result.
        JobSettings job;
        job.FileKind = c.FileKind;
        job.EtcDelim = c.EtcDelim;
        EXPECT_EQ(ChooseFieldDelimiter(job, c.detected), c.delimiter) << "FileKind " << c.FileKind;
    }
}

TEST(FieldDelimiter, TheFirstLineWithACandidateDecidesTabBeforeCommaBeforeBar)
{
    const struct {
        const char* title;
        std::vector<std::string> lines;
        std::optional<char> delimiter;
    } cases[] = {
        {"comma", {"a,b"}, ','},
        {"tab wins in its line", {"a,b\tc|d"}, '\t'},
        {"comma wins over bar", {"a|b,c"}, ','},
        {"bar", {"a|b"}, '|'},
        {"first line decides", {"a|b", "a\tb"}, '|'},
        {"empty first line, bar then comma", {"", "a|b,c"}, ','},
        {"empty first line, comma then bar", {"", "a,b|c"}, ','},
        {"nothing", {"abc", "def"}, std::nullopt},
        {"no lines", {}, std::nullopt},
        {"eleventh line decides", {"", "", "", "", "", "", "", "", "", "x", "a\tb"}, '\t'},
        {"twelfth line is not read", {"", "", "", "", "", "", "", "", "", "", "x", "a\tb"}, std::nullopt},
        // ポ is 0x83 0x7C: its second byte is no bar.
        {"second byte 0x7C", {Sjis("ポ"), Sjis("ポ,ポ")}, ','},
        {"only second bytes 0x7C", {Sjis("ポポ")}, std::nullopt},
    };
    // In the line-limit cases, nine empty lines and x put the tab line eleventh, so it is found.
    // One more empty line pushes it to twelfth, and nothing is found.
    for (const auto& c : cases)
        EXPECT_EQ(Detect(c.lines), c.delimiter) << c.title;
}

TEST(FieldDelimiter, DetectionOnAnOpenFileReadsItsFirstLinesAndGoesBackToTheStart)
{
    const struct {
        const char* title;
        std::string bytes;
        std::optional<char> delimiter;
    } cases[] = {
        {"empty first line, bar then comma", "\r\na|b,c\r\nx\ty\r\n", ','},
        {"tab in the last line, no line end", "abc\nx\ty", '\t'},
        {"eleventh line decides", std::string(10, '\n') + "a|b\n", '|'},
        {"twelfth line is not read", std::string(11, '\n') + "a|b\n", std::nullopt},
        {"empty file", "", std::nullopt},
        {"Ctrl-Z ends the file", "abc\n\x1a" "a,b\n", std::nullopt},
    };
    for (const auto& c : cases) {
        const TempFile file(c.bytes);
        platform::RecordReader reader;
        // Open is expected to return false when it opens the file.
        ASSERT_FALSE(reader.Open(file.Path())) << c.title;
        std::string_view skipped;
        reader.Next(skipped);  // detection starts at the start wherever the reader is
        EXPECT_EQ(DetectDelimiter(reader), c.delimiter) << c.title;

        std::string first;
        // The first record is the bytes up to the first LF, minus a trailing CR. So the CR LF case
        // expects an empty first record, and an empty file expects Next to fail.
        std::string expectedFirst = c.bytes.substr(0, c.bytes.find('\n'));
        if (!expectedFirst.empty() && expectedFirst.back() == '\r')
            expectedFirst.pop_back();
        if (c.bytes.empty())
            EXPECT_FALSE(reader.Next(first)) << c.title;
        else
            EXPECT_TRUE(reader.Next(first) && first == expectedFirst) << c.title;
    }
}

TEST(FieldDelimiter, TheLinesOfAUtf8FileAreLookedAtAsTheirView)
{
    // ポ ends in a byte of the lead-byte range (E3 83 9D): read as code page
    // 932 bytes, the comma after it would be its second byte.
    const TempFile file("\xE3\x83\x9D,x\n");
    platform::RecordReader reader;
    ASSERT_FALSE(reader.Open(file.Path()));
    EXPECT_EQ(DetectDelimiter(reader, true), ',');
    // Both calls share one reader, which works only because detection goes back to the first line
    // each time.
    EXPECT_EQ(DetectDelimiter(reader), std::nullopt);
}

TEST(FieldDelimiter, AFileThatIsNotOpenDecidesNothing)
{
    platform::RecordReader reader;
    // A reader that was never opened gives no delimiter rather than an error.
    EXPECT_EQ(DetectDelimiter(reader), std::nullopt);
}
