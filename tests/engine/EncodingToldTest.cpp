// What a run tells of its sources' encodings: the progress display hears
// each file's encoding, and a file read as UTF-8 that holds bytes invalid in
// UTF-8 is told once per file and run, naming the first line that holds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunHarness.h"
#include "TempTree.h"
#include "engine/Messages.h"
#include "platform/text/TextEncoding.h"

namespace {

using platform::TextEncoding;

// Valid UTF-8 lines beyond the first 64 KiB that decide a file's encoding.
std::string LongUtf8Start()
{
    // Appending whole lines until the text is longer than EncodingSampleBytes puts everything
    // added after it outside the sample, so a case can place its bytes where only reading the full
    // file reaches them.
    std::string lines;
    while (lines.size() <= platform::EncodingSampleBytes)
        lines += "東京都,港区,芝公園\r\n";
    return lines;
}

// Only LF is counted, so after LongUtf8Start the next line is number LinesOf + 1, and an
// unterminated last line adds nothing to the count.
std::int64_t LinesOf(const std::string& text)
{
    return static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\n'));
}

struct InvalidCase {
    const char* name;
    std::string bytes;
    // This value is copied into the job's EncodingMode as is, as one of the JobSettings encoding
    // constants.
    int EncodingMode;
    std::int64_t toldLine;  // 0: nothing told
};

std::vector<InvalidCase> InvalidCases()
{
    const std::string start = LongUtf8Start();
    const std::int64_t after = LinesOf(start);
    return {
        {"ValidUtf8", "東京\nx\n", JobSettings::AutomaticEncoding, 0},
        {"InvalidAfterTheSample", start + "ok\n東\xE4\xBA,\x80\nbad \xFF\n", JobSettings::AutomaticEncoding, after + 2},
        {"ForcedUtf8WithCodePage932", "abc\n\x93\x8C\x8B\x9E\n", JobSettings::Utf8Encoding, 2},
        {"LastLineWithoutEnd", start + "\xC3", JobSettings::AutomaticEncoding, after + 1},
        {"Cp932IsNotUtf8", "abc\n\x93\x8C\x8B\x9E\n", JobSettings::AutomaticEncoding, 0},
        {"Utf16IsAlwaysWellFormed", std::string("\xFF\xFE" "a\0\x00\xD8\n\0", 8), JobSettings::AutomaticEncoding, 0},
    };
}

class InvalidUtf8 : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidUtf8, IsToldOncePerFileAndRunWithItsFirstLine)
{
    const InvalidCase& c = GetParam();
    // Each case runs once in file mode, where only a.txt is the source, and once in directory
    // mode, where both files under d are read.
    for (const int DirMode : {JobSettings::FileMode, JobSettings::DirectoryMode}) {
        SCOPED_TRACE(DirMode);
        TempTree tree;
        RunHarness run;
        run.job.ScrOFF = 0;
        run.Add("x");
        run.job.DirMode = DirMode;
        run.job.EncodingMode = c.EncodingMode;
        run.job.SourceFile = tree.Write("d/a.txt", c.bytes);
        // b.txt holds the same bytes, so directory mode must tell it with the same line, while
        // file mode writes it but must not tell it.
        const std::string second = tree.Write("d/b.txt", c.bytes);
        run.job.SearchDir = tree.Path("d");
        run.job.ResultFile = tree.Path("result.txt");
        ASSERT_EQ(run.Run().check, RunCheck::Passed);

        std::vector<std::string> expected;
        // A toldLine of 0 expects no such prompt at all, as for the code page 932 bytes read
        // automatically and for the UTF-16 case.
        if (c.toldLine > 0) {
            expected.push_back(msg::InvalidUtf8(tree.Path("d/a.txt"), c.toldLine));
            if (DirMode == JobSettings::DirectoryMode)
                expected.push_back(msg::InvalidUtf8(second, c.toldLine));
        }
        // Comparing the whole vector checks that each file is told exactly once, a.txt before
        // b.txt, and that no other prompt has this wording.
        std::vector<std::string> told;
        for (const std::string& text : run.Prompts())
            if (text.find(Sjis("UTF-8として正しくないバイト")) != std::string::npos)
                told.push_back(text);
        EXPECT_EQ(told, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, InvalidUtf8, testing::ValuesIn(InvalidCases()),
                         [](const testing::TestParamInfo<InvalidCase>& info) { return std::string(info.param.name); });

TEST(EncodingTold, TheProgressHearsEachFilesEncodingAfterItsName)
{
    TempTree tree;
    // There is one file per encoding: code page 932, plain UTF-8, and text after the UTF-16LE and
    // UTF-16BE byte-order marks, with explicit lengths so the NUL bytes are kept.
    tree.Write("d/1.txt", Sjis("東京\n"));
    tree.Write("d/2.txt", "東京\n");
    tree.Write("d/3.txt", std::string("\xFF\xFE" "x\0\n\0", 6));
    tree.Write("d/4.txt", std::string("\xFE\xFF\0x\0\n", 6));
    RunHarness run;
    run.job.ScrOFF = 0;
    run.Add("x");
    run.job.DirMode = JobSettings::DirectoryMode;
    run.job.SearchDir = tree.Path("d");
    run.job.ResultFile = tree.Path("result.txt");
    ASSERT_EQ(run.Run().check, RunCheck::Passed);
    // The encodings are expected in the order of the file names, one for each file the progress
    // heard.
    EXPECT_EQ(run.progress.files.size(), 4u);
    EXPECT_EQ(run.progress.encodings, (std::vector<TextEncoding>{TextEncoding::Cp932, TextEncoding::Utf8,
                                                                 TextEncoding::Utf16LE, TextEncoding::Utf16BE}));
}

TEST(EncodingTold, EachEncodingHasTheNameTheProgramShows)
{
    EXPECT_EQ(platform::EncodingName(TextEncoding::Cp932), "Shift_JIS");
    EXPECT_EQ(platform::EncodingName(TextEncoding::Utf8), "UTF-8");
    EXPECT_EQ(platform::EncodingName(TextEncoding::Utf16LE), "UTF-16LE");
    EXPECT_EQ(platform::EncodingName(TextEncoding::Utf16BE), "UTF-16BE");
}

}  // namespace
