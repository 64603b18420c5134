// The result's encoding: as the source (file mode: the source's own, UTF-8
// for UTF-16; directory mode: code page 932), code page 932 or UTF-8. Hits,
// fields and the file names of tag-jump lines are converted; a character that
// code page 932 lacks becomes "?" and its hit is counted and told in the
// summary. Fixtures are written in UTF-8 and turned into each encoding here.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "RunHarness.h"
#include "TempTree.h"
#include "engine/Messages.h"
#include "engine/ResultEncoding.h"
#include "platform/text/Convert.h"

namespace {

using platform::TextEncoding;

// UTF-16LE bytes of text, with a byte-order mark.
std::string Utf16LE(std::u16string_view text)
{
    // Writes the byte-order mark, then each unit low byte first. A character outside the basic
    // plane is already two units in the u16string, so it takes four bytes.
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

enum class Source { Cp932, Utf8, Utf16LE };

// Two records whose second has a character without a code page 932 form in
// the twins that can hold one; the code page 932 file has "?" there already.
std::string SourceBytes(Source source)
{
    // The code page 932 source already holds "?" there, so no Cp932 case counts a replaced hit.
    switch (source) {
    case Source::Cp932: return Sjis("東京,1\r\n大阪,?\r\n");
    case Source::Utf8: return "東京,1\r\n大阪,😀\r\n";
    case Source::Utf16LE: return Utf16LE(u"東京,1\r\n大阪,😀\r\n");
    }
    return {};
}

// One run's settings and what it must write; only the second record holds the condition, so each
// result is one line.
struct ResultCase {
    const char* name;
    Source source;
    int DirMode;
    int ResultEncoding;
    int PickMode;
    std::string expectedUtf8;      // the hit line, in UTF-8; "{path}" stands for the source's path
    // Chooses whether the written bytes are compared with the UTF-8 text itself or with its Sjis
    // conversion.
    TextEncoding expectedEncoding;  // of the result's bytes
    // 1 when the hit lost a character; it also decides whether the summary must end with the
    // lost-character line.
    std::int64_t replacedHits;
};

// Directory mode with SourceResultEncoding writes code page 932 even for a UTF-8 source;
// FieldOutput writes only field 2, the KeyCol set by the test.
const ResultCase kCases[] = {
    {"Cp932SourceAsSource", Source::Cp932, 0, JobSettings::SourceResultEncoding, JobSettings::LineOutput,
     "大阪,?\r\n", TextEncoding::Cp932, 0},
    {"Cp932SourceIntoUtf8", Source::Cp932, 0, JobSettings::Utf8Result, JobSettings::LineOutput, "大阪,?\r\n",
     TextEncoding::Utf8, 0},
    {"Utf8SourceAsSource", Source::Utf8, 0, JobSettings::SourceResultEncoding, JobSettings::LineOutput,
     "大阪,😀\r\n", TextEncoding::Utf8, 0},
    {"Utf8SourceIntoCp932", Source::Utf8, 0, JobSettings::Cp932Result, JobSettings::LineOutput, "大阪,?\r\n",
     TextEncoding::Cp932, 1},
    {"Utf16SourceAsSourceIsUtf8", Source::Utf16LE, 0, JobSettings::SourceResultEncoding, JobSettings::LineOutput,
     "大阪,😀\r\n", TextEncoding::Utf8, 0},
    {"Utf16SourceIntoCp932", Source::Utf16LE, 0, JobSettings::Cp932Result, JobSettings::LineOutput, "大阪,?\r\n",
     TextEncoding::Cp932, 1},
    {"Utf8SourceInADirectoryAsSourceIsCp932", Source::Utf8, 1, JobSettings::SourceResultEncoding,
     JobSettings::LineOutput, "大阪,?\r\n", TextEncoding::Cp932, 1},
    {"Cp932SourceInADirectoryIntoUtf8", Source::Cp932, 1, JobSettings::Utf8Result, JobSettings::LineOutput,
     "大阪,?\r\n", TextEncoding::Utf8, 0},
    {"TagJumpOfACp932SourceIntoUtf8", Source::Cp932, 0, JobSettings::Utf8Result, JobSettings::TagJumpOutput,
     "{path}(2):大阪,?\r\n", TextEncoding::Utf8, 0},
    {"TagJumpOfAUtf8SourceAsSource", Source::Utf8, 0, JobSettings::SourceResultEncoding,
     JobSettings::TagJumpOutput, "{path}(2):大阪,😀\r\n", TextEncoding::Utf8, 0},
    {"TagJumpOfAUtf8SourceIntoCp932", Source::Utf8, 0, JobSettings::Cp932Result, JobSettings::TagJumpOutput,
     "{path}(2):大阪,?\r\n", TextEncoding::Cp932, 1},
    {"FieldOfAUtf8SourceIntoCp932", Source::Utf8, 0, JobSettings::Cp932Result, JobSettings::FieldOutput,
     "?\r\n", TextEncoding::Cp932, 1},
    {"FieldOfAUtf16SourceAsSource", Source::Utf16LE, 0, JobSettings::SourceResultEncoding,
     JobSettings::FieldOutput, "😀\r\n", TextEncoding::Utf8, 0},
};

class ResultEncodings : public testing::TestWithParam<ResultCase> {};

TEST_P(ResultEncodings, HitsAreWrittenInTheResultsEncodingAndLostCharactersCounted)
{
    const ResultCase& c = GetParam();
    TempTree tree;
    const std::string utf8Path = tree.Write("データ/東京大阪.csv", SourceBytes(c.source));
    RunHarness run;
    run.job.ScrOFF = 0;
    run.Add("大阪");
    // SourceFile and SearchDir are both set, so DirMode alone chooses between the file and
    // directory runs.
    run.job.DirMode = c.DirMode;
    run.job.SourceFile = Sjis(utf8Path);
    run.job.SearchDir = Sjis(tree.Path("データ"));
    run.job.SearchFile = "*.csv";
    run.job.ResultEncoding = c.ResultEncoding;
    run.job.PickMode = c.PickMode;
    run.job.KeyCol = 2;
    run.job.ResultFile = tree.Path("result.txt");

    const RunOutcome outcome = run.Run();
    ASSERT_EQ(outcome.check, RunCheck::Passed);
    EXPECT_EQ(outcome.replacedHits, c.replacedHits);

    std::string expected = c.expectedUtf8;
    // 6 is the length of "{path}"; the path is replaced before any conversion, so in a Cp932 case
    // it is converted along with the line.
    if (const std::size_t place = expected.find("{path}"); place != std::string::npos)
        expected.replace(place, 6, utf8Path);
    const std::string written = TempTree::Read(run.job.ResultFile);
    EXPECT_EQ(written, c.expectedEncoding == TextEncoding::Utf8 ? expected : Sjis(expected));

    // The summary is the last prompt; it must end with the lost-character line exactly when the
    // case expects a replaced hit, and a failure shows it in UTF-8.
    const std::string summary = run.Prompts().back();
    const std::string lostLine = Sjis("Shift_JISで表せない文字を含む 1 件は、その文字を「?」にして出力しました。");
    EXPECT_EQ(summary.ends_with("\n" + lostLine), c.replacedHits == 1) << cp932::ToUtf8Lossy(summary);
}

INSTANTIATE_TEST_SUITE_P(EveryEncoding, ResultEncodings, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

TEST(ResultEncodingChoice, AsTheSourceFollowsTheFileInFileModeAndIsCodePage932InADirectory)
{
    JobSettings job;
    const TextEncoding sources[] = {TextEncoding::Cp932, TextEncoding::Utf8, TextEncoding::Utf16LE,
                                    TextEncoding::Utf16BE};
    // Both UTF-16 byte orders give UTF-8 when the result follows the source.
    const TextEncoding asSource[] = {TextEncoding::Cp932, TextEncoding::Utf8, TextEncoding::Utf8, TextEncoding::Utf8};
    for (int n = 0; n < 4; ++n) {
        job.DirMode = JobSettings::FileMode;
        job.ResultEncoding = JobSettings::SourceResultEncoding;
        EXPECT_EQ(ResultEncodingFor(job, sources[n]), asSource[n]) << n;
        job.ResultEncoding = JobSettings::Cp932Result;
        EXPECT_EQ(ResultEncodingFor(job, sources[n]), TextEncoding::Cp932) << n;
        job.ResultEncoding = JobSettings::Utf8Result;
        EXPECT_EQ(ResultEncodingFor(job, sources[n]), TextEncoding::Utf8) << n;
        // In directory mode SourceResultEncoding gives code page 932 whatever the source.
        job.DirMode = JobSettings::DirectoryMode;
        job.ResultEncoding = JobSettings::SourceResultEncoding;
        EXPECT_EQ(ResultEncodingFor(job, sources[n]), TextEncoding::Cp932) << n;
    }
}

TEST(ResultEncodingChoice, EveryHitWithALostCharacterCountsOnceInTheSummary)
{
    TempTree tree;
    RunHarness run;
    run.job.ScrOFF = 0;
    run.Add("x");
    // Every record hits "x". The first loses two characters but counts once; "é" is lost; the
    // full-width "ａ" has a code page 932 form and stays. So 2.
    run.job.SourceFile = tree.Write("s.txt", "x😀😀\nx\nxé\nxａ\n");
    run.job.ResultEncoding = JobSettings::Cp932Result;
    run.job.ResultFile = tree.Path("result.txt");
    const RunOutcome outcome = run.Run();
    EXPECT_EQ(outcome.replacedHits, 2);
    EXPECT_EQ(TempTree::Read(run.job.ResultFile), Sjis("x??\r\nx\r\nx?\r\nxａ\r\n"));
    EXPECT_TRUE(run.Prompts().back().ends_with(
        Sjis("\nShift_JISで表せない文字を含む 2 件は、その文字を「?」にして出力しました。")));
}

}  // namespace
