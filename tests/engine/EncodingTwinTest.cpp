// A job finds the same records in a code page 932 source and in its twins in
// UTF-8 (with and without a byte-order mark), UTF-16LE and UTF-16BE, on
// randomly generated jobs: the same hit, skip and file counts, and the same
// result once both are in UTF-8. Sources are generated so that they convert
// both ways without loss.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "RandomText.h"
#include "RunHarness.h"
#include "TempTree.h"
#include "engine/Keywords.h"
#include "platform/text/Convert.h"
#include "platform/text/Cp932View.h"
#include "platform/text/TextEncoding.h"

namespace {

enum class Twin { Utf8, Utf8Marked, Utf16LE, Utf16BE };

// UTF-16 in the byte order asked for, with its byte-order mark.
std::string Utf16Bytes(std::string_view utf8, bool bigEndian)
{
    std::string bytes;
    const auto put = [&](char16_t unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    put(0xFEFF);
    for (std::size_t at = 0; at < utf8.size();) {
        const auto first = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
        char32_t character = length == 1 ? first : first & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i)
            character = (character << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        at += length;
        if (character >= 0x10000) {
            put(static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10)));
            put(static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF)));
        } else {
            put(static_cast<char16_t>(character));
        }
    }
    return bytes;
}

std::string TwinBytes(std::string_view utf8, Twin twin)
{
    switch (twin) {
    case Twin::Utf8:
        return std::string(utf8);
    case Twin::Utf8Marked:
        return "\xEF\xBB\xBF" + std::string(utf8);
    case Twin::Utf16LE:
        return Utf16Bytes(utf8, false);
    case Twin::Utf16BE:
        return Utf16Bytes(utf8, true);
    }
    return {};
}

// Characters of both widths and cases, kana, kanji whose second bytes are
// 0x5C and 0x7C, delimiters, quotes, wildcard and comment characters, CR, NUL.
std::vector<std::string> TwinPieces()
{
    std::vector<std::string> pieces;
    for (const char* utf8 : {"ソ", "ポ", "表", "ア", "ａ", "Ａ", "ｚ", "α", "Α", "я", "Я", "ｱ", "山", "東", "ｶ", "ﾞ", "ガ",
                             "＂", "　", "①", "髙", "～", "－"})
        pieces.push_back(*cp932::FromUtf8(utf8));
    for (const char* bytes : {"a", "b", "A", "B", "x", "1", " ", ",", ",", "\t", "|", "\"", "\"\"", "*", "?", "#", "@",
                              "\\", "\r"})
        pieces.push_back(bytes);
    pieces.push_back(std::string(1, '\0'));
    return pieces;
}

class TwinJobs : public RandomText {
public:
    explicit TwinJobs(unsigned seed) : RandomText(seed, TwinPieces()) {}

    std::string Source(std::vector<std::string>& records)
    {
        const int count = OneIn(5) ? Between(100, 250) : Between(0, 40);
        std::string bytes;
        for (int i = 0; i < count; ++i) {
            records.push_back(OneIn(10) ? std::string() : Text(1, 10));
            bytes += records.back() + (OneIn(3) ? "\r\n" : "\n");
        }
        if (OneIn(3))
            bytes += Text(1, 5);
        return bytes;
    }

    std::string PieceOf(const std::vector<std::string>& records)
    {
        if (records.empty() || OneIn(4))
            return Text(1, 3);
        const std::string& record = Pick(records);
        if (record.empty())
            return Text(1, 2);
        // Whole pieces, so that a condition is itself lossless text.
        const int start = Between(0, static_cast<int>(record.size()) - 1);
        return record.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(Between(1, 6)));
    }

    std::unique_ptr<CSearchInf> Condition(const std::vector<std::string>& records)
    {
        auto condition = std::make_unique<CSearchInf>();
        condition->WildMode = Between(0, 1);
        switch (Between(0, 6)) {
        case 0:
            condition->SearchString = std::string(SpecialKeywords[static_cast<std::size_t>(Between(0, 18))].Text);
            break;
        case 1:
            condition->SearchString = "*" + PieceOf(records) + (OneIn(2) ? "*" : "?");
            break;
        default:
            condition->SearchString = PieceOf(records);
            break;
        }
        if (OneIn(3)) {
            condition->SkipUse = 1;
            condition->SkipStr = OneIn(2) ? "*" + PieceOf(records) + "*" : PieceOf(records);
        }
        return condition;
    }

    void Settings(JobSettings& job)
    {
        job.UppChk = Between(0, 1);
        job.DelQuot = Between(0, 1);
        job.FileKind = OneIn(3) ? 1 : Between(0, 4);
        job.EtcDelim = Pick(std::vector<std::string>{"|", ";", "\"", "\x82"});
        job.SearchKind = job.FileKind != 3 && OneIn(2) ? 1 : 0;
        job.SearchCol = Pick(std::vector<std::string>{"1", "2,1", "3", "2"});
        job.PickMode = Between(0, 2);
        job.KeyCol = Between(1, 3);
        job.Coment = Between(0, 4);
        job.ComentChar = ComentCharFor(job.Coment);
        job.ListSeq = OneIn(4) ? 1 : 0;
        job.FindBreak = OneIn(8) ? 1 : 0;
        job.AllCond = OneIn(5) ? 1 : 0;
        job.WidthFold = OneIn(4) ? 1 : 0;
        job.OnMemory = Between(0, 1);
        job.DirMode = OneIn(4) ? 1 : 0;
    }
};

// Whether text converts to UTF-8 and back to the same bytes.
bool Lossless(const std::string& text)
{
    const std::optional<std::string> utf8 = cp932::ToUtf8(text);
    return utf8 && cp932::FromUtf8(*utf8) == text;
}

struct Outcome {
    RunOutcome run;
    std::string result;
    std::int64_t hits = 0;
    std::int64_t skips = 0;
};

Outcome RunJob(RunHarness& run)
{
    run.HitCount = run.SkipCount = 0;
    Outcome outcome;
    outcome.run = run.Run();
    outcome.result = TempTree::Read(run.job.ResultFile);
    outcome.hits = run.HitCount;
    outcome.skips = run.SkipCount;
    return outcome;
}

TEST(EncodingTwins, AJobFindsTheSameRecordsInEveryEncodingOfItsSource)
{
    TwinJobs generate(2601);
    int compared = 0;
    std::int64_t hits = 0;
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempTree tree;
        RunHarness run;
        run.job.ScrOFF = 0;
        generate.Settings(run.job);
        std::vector<std::string> records;
        std::vector<std::string> sources;
        const int fileCount = run.job.DirMode == 1 ? generate.Between(1, 3) : 1;
        for (int n = 0; n < fileCount; ++n)
            sources.push_back(generate.Source(records));
        // Many conditions with widths folded now and then: the code page 932
        // source is then searched in its folded text, the UTF-8 twins are not.
        const int conditionCount
            = run.job.WidthFold != 0 && generate.OneIn(2) ? generate.Between(20, 60) : generate.Between(1, 6);
        for (int i = 0; i < conditionCount; ++i)
            run.list.Append(generate.Condition(records));
        bool lossless = true;
        for (const std::string& source : sources)
            lossless = lossless && Lossless(source);
        if (!lossless)
            continue;
        std::vector<std::string> files;
        for (int n = 0; n < fileCount; ++n)
            files.push_back(tree.Write("data/f" + std::to_string(n) + ".txt", sources[static_cast<std::size_t>(n)]));
        run.job.SourceFile = files.front();
        run.job.SearchDir = tree.Path("data");
        run.job.SearchFile = "*.txt";
        run.job.ResultFile = tree.Path("result.txt");

        // The code page 932 source is read as such whatever its bytes look like;
        // its result is written in code page 932 or in UTF-8.
        run.job.EncodingMode = JobSettings::Cp932Encoding;
        run.job.ResultEncoding = generate.OneIn(2) ? JobSettings::Utf8Result : JobSettings::SourceResultEncoding;
        const Outcome expected = RunJob(run);
        if (expected.run.check == RunCheck::OutputFieldOutOfRange)
            continue;
        ASSERT_EQ(expected.run.check, RunCheck::Passed);
        const std::string expectedUtf8 = run.job.ResultEncoding == JobSettings::Utf8Result
                                             ? expected.result
                                             : *cp932::ToUtf8(expected.result);

        for (const Twin twin : {Twin::Utf8, Twin::Utf8Marked, Twin::Utf16LE, Twin::Utf16BE}) {
            SCOPED_TRACE("twin " + std::to_string(static_cast<int>(twin)));
            // In a directory some files may stay in code page 932: each is decided on its own.
            const bool mixed = run.job.DirMode == 1 && generate.OneIn(2);
            for (int n = 0; n < fileCount; ++n) {
                const std::string& source = sources[static_cast<std::size_t>(n)];
                // (only a file whose bytes do not pass for UTF-8)
                const bool keep = mixed && generate.OneIn(2) &&
                                  platform::DecideEncoding(source, platform::SampleEnd::FileEnd).encoding ==
                                      platform::TextEncoding::Cp932;
                tree.Write("data/f" + std::to_string(n) + ".txt", keep ? source : TwinBytes(*cp932::ToUtf8(source), twin));
            }
            // Without a mark, UTF-8 is either decided from the bytes or forced.
            run.job.EncodingMode = twin == Twin::Utf8 && !mixed && generate.OneIn(2) ? JobSettings::Utf8Encoding
                                                                                    : JobSettings::AutomaticEncoding;
            // As the source, the result is UTF-8 in file mode and code page 932 in a directory.
            run.job.ResultEncoding = generate.OneIn(2) ? JobSettings::Utf8Result : JobSettings::SourceResultEncoding;
            const bool cp932Result = run.job.ResultEncoding == JobSettings::SourceResultEncoding && run.job.DirMode == 1;
            const Outcome found = RunJob(run);
            ASSERT_EQ(found.run.check, RunCheck::Passed);
            EXPECT_EQ(found.hits, expected.hits);
            EXPECT_EQ(found.skips, expected.skips);
            EXPECT_EQ(found.run.filesDone, expected.run.filesDone);
            EXPECT_EQ(found.run.replacedHits, 0);
            EXPECT_EQ(cp932Result ? cp932::ToUtf8(found.result).value_or("(no UTF-8 form)") : found.result, expectedUtf8);
        }
        ++compared;
        hits += expected.hits;
    }
    EXPECT_GT(compared, 60);
    EXPECT_GT(hits, 200);
}

TEST(EncodingTwins, AConditionHoldingTheViewsByteForNoFormFindsEveryRecordWhoseViewHoldsIt)
{
    // The search on UTF-8 bytes cannot name the characters that byte stands
    // for (an emoji, a broken byte): such a condition is tried on every record.
    TempTree tree;
    const std::string noForm(1, cp932::NoFormByte);
    const std::string source = "a\xF0\x9F\x98\x80" "b\nab\nc\xE3\x81\nd\n";
    struct Case {
        std::string condition;
        std::string result;
    };
    const Case cases[] = {
        {noForm, "a\xF0\x9F\x98\x80" "b\r\nc\xE3\x81\r\n"},
        {"a" + noForm, "a\xF0\x9F\x98\x80" "b\r\n"},
        {noForm + noForm, "c\xE3\x81\r\n"},
    };
    for (const Case& c : cases) {
        for (const int onMemory : {0, 1}) {
            RunHarness run;
            run.job.ScrOFF = 0;
            run.job.OnMemory = onMemory;
            auto condition = std::make_unique<CSearchInf>();
            condition->SearchString = c.condition;
            run.list.Append(std::move(condition));
            run.job.SourceFile = tree.Write("utf8.txt", source);
            run.job.ResultFile = tree.Path("result.txt");
            run.job.EncodingMode = JobSettings::Utf8Encoding;
            const Outcome outcome = RunJob(run);
            EXPECT_EQ(outcome.result, c.result) << c.condition.size() << " memory " << onMemory;
        }
    }
}

TEST(EncodingTwins, TheAuthorsCatalogueInUtf8GivesTheRecordsOfItsCodePage932Twin)
{
    const std::string folder = LODESTREL_CORPORA_DIR "/aozora_catalog_csv/";
    if (!std::ifstream(folder + "list_person_all.utf8.csv"))
        GTEST_SKIP() << "no corpus at " << folder;
    TempTree tree;
    Outcome outcomes[2];
    const char* names[] = {"list_person_all.csv", "list_person_all.utf8.csv"};
    for (int n = 0; n < 2; ++n) {
        RunHarness run;
        run.job.ScrOFF = 0;
        run.Add("夏目");
        run.job.SourceFile = folder + names[n];
        run.job.ResultFile = tree.Path("result.txt");
        outcomes[n] = RunJob(run);
    }
    EXPECT_EQ(outcomes[0].hits, 112);
    EXPECT_EQ(outcomes[1].hits, 112);
    // The twin spells a few signs of the titles with code points that code
    // page 932 lacks (U+2014, U+2212): the hits are the same records, their
    // author and work (the first three fields) the same in the view.
    const auto keys = [](const std::string& result) {
        std::vector<std::string> found;
        for (std::size_t at = 0; at < result.size(); at = result.find('\n', at) + 1) {
            std::size_t end = at;
            for (int comma = 0; comma < 3; ++comma)
                end = result.find(',', end) + 1;
            found.push_back(result.substr(at, end - at));
        }
        return found;
    };
    std::string view;
    cp932::AppendView(outcomes[1].result, view);
    const std::vector<std::string> expected = keys(outcomes[0].result);
    EXPECT_EQ(expected.size(), 112u);
    EXPECT_EQ(keys(view), expected);
}

}  // namespace
