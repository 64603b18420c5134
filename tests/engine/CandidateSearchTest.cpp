// The candidate search: the records it names and the conditions it marks for
// them, against looking at every record; with letter case kept it names
// exactly the records whose bytes hold a pattern, with case ignored never
// fewer than those whose upper-cased text holds it; in UTF-8 records never
// fewer than those whose code page 932 view, folded, holds it.

#include "engine/CandidateSearch.h"

#include <gtest/gtest.h>

#include "RandomText.h"
#include "Sjis.h"
#include "platform/files/RecordBlock.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Cp932View.h"
#include "platform/text/LeadByte.h"
#include "platform/text/Search.h"
#include "platform/text/WidthFold.h"

namespace {

bool Marked(const CandidateRecords& records, std::size_t index, int condition)
{
    return (records.Marks(index)[static_cast<std::size_t>(condition) / 64] >> (condition % 64) & 1) != 0;
}

// The lines of stretch with their offsets: [begin, end) up to the line end.
std::vector<CandidateRecords::Record> Lines(std::string_view stretch)
{
    std::vector<CandidateRecords::Record> lines;
    for (std::size_t at = 0; at < stretch.size();) {
        const std::size_t end = std::min(stretch.find('\n', at), stretch.size());
        lines.push_back({at, end});
        at = end + 1;
    }
    return lines;
}

// Characters whose second byte is a letter, a backslash or "|", both cases of
// letters single- and double-byte, and bytes that trap byte-wise searches.
RandomText Pieces(unsigned seed)
{
    std::vector<std::string> pieces;
    for (const char* utf8 : {"ソ", "ポ", "ア", "表", "ａ", "Ａ", "ｂ", "Ｂ", "α", "Α", "ⅰ", "Ⅰ", "ｱ"})
        pieces.push_back(Sjis(utf8));
    for (const char* bytes : {"a", "A", "b", "B", "1", ",", "\"", "\\", "|", "\x82", "\r", "\xFA\x40", "\xFA\x4A"})
        pieces.push_back(bytes);
    return RandomText(seed, std::move(pieces));
}

// Patterns of whole characters, as the conditions hand them over.
std::string WholeCharacters(std::string pattern)
{
    std::size_t at = 0;
    while (at < pattern.size() && !(cp932::CharLength(pattern, at) == 1 && cp932::IsLeadByte(static_cast<unsigned char>(pattern[at]))))
        at += cp932::CharLength(pattern, at);
    pattern.resize(at);
    return pattern;
}

TEST(CandidateSearch, NamesEveryRecordThatHoldsAPatternAndMarksItsConditions)
{
    RandomText pieces = Pieces(7);
    // Each round compiles a search, which is slow under the sanitizers: few
    // rounds, each with many lines.
    for (int round = 0; round < 80; ++round) {
        const CaseMatching caseMatching = round % 2 == 0 ? CaseMatching::Exact : CaseMatching::Folded;
        std::vector<WatchedPattern> patterns;
        const int conditionCount = pieces.Between(1, 40);
        for (int condition = 0; condition < conditionCount; ++condition) {
            if (pieces.Between(0, 3) == 0)
                continue;  // not every condition is watched
            std::string pattern = WholeCharacters(pieces.Text(1, 3));
            if (caseMatching == CaseMatching::Folded)
                cp932::UpperInPlace(pattern);
            if (!pattern.empty() && pattern.find('\n') == std::string::npos)
                patterns.push_back({condition, pattern});
        }
        std::string stretch;
        for (int line = pieces.Between(1, 120); line > 0; --line)
            stretch += pieces.Text(0, 15) + (pieces.Between(0, 2) == 0 ? "\r\n" : "\n");
        if (pieces.Between(0, 2) == 0)
            stretch += pieces.Text(1, 5);

        const CandidateSearch search(patterns, conditionCount, caseMatching);
        ASSERT_TRUE(search.Ready());
        CandidateRecords records;
        search.Find(stretch, records);

        std::size_t named = 0;
        for (const CandidateRecords::Record& line : Lines(stretch)) {
            const std::string_view bytes = std::string_view(stretch).substr(line.begin, line.end - line.begin);
            std::string folded(bytes);
            cp932::UpperInPlace(folded);
            const bool isNamed = named < records.size() && records.At(named).begin == line.begin;
            for (const WatchedPattern& pattern : patterns) {
                const bool holds = caseMatching == CaseMatching::Exact
                                       ? bytes.find(pattern.bytes) != std::string_view::npos
                                       : cp932::Find(folded, pattern.bytes) != std::string_view::npos;
                if (caseMatching == CaseMatching::Exact || holds) {
                    ASSERT_EQ(isNamed && Marked(records, named, pattern.condition), holds)
                        << "round " << round << " line at " << line.begin << " condition " << pattern.condition;
                }
            }
            if (isNamed) {
                EXPECT_EQ(records.At(named).end, line.end);
                ++named;
            }
        }
        EXPECT_EQ(named, records.size()) << "round " << round << ": a named record is no line of the stretch";
    }
}

// Searched for every spelling or in the folded stretch, a folded pattern is
// found in every record whose folded text holds it. Stretches run over
// several of the pieces the stretch is folded in; from twenty patterns on the
// stretch is folded (fully, or with patterns of ASCII alone only what folds to
// ASCII), and up to a hundred and twenty take the search of large sets.
TEST(CandidateSearch, WithWidthsFoldedNamesEveryRecordWhoseFoldedTextHoldsAPattern)
{
    RandomText pieces(27, {Sjis("ｶ"), Sjis("ﾞ"), Sjis("ﾊ"), Sjis("ﾟ"), Sjis("ガ"), Sjis("カ"), Sjis("パ"), Sjis("Ａ"),
                           Sjis("ａ"), "A", "a", Sjis("　"), " ", Sjis("｡"), Sjis("。"), Sjis("ア"), "\x82", "\n",
                           Sjis("ｱ"), Sjis("１"), "1", Sjis("＂"), "\x82\n"});
    // Pieces whose fold is ASCII, for sets of ASCII patterns.
    RandomText asciiPieces(72, {Sjis("Ａ"), Sjis("ａ"), "A", "a", Sjis("　"), " ", Sjis("１"), "1", Sjis("＂")});
    for (int round = 0; round < 160; ++round) {
        const CaseMatching caseMatching = round % 2 == 0 ? CaseMatching::Exact : CaseMatching::Folded;
        const WidthMatching widthMatching = round % 4 < 2 ? WidthMatching::Folded : WidthMatching::FoldedText;
        const auto fold = [&](std::string_view text) {
            std::string folded = cp932::FoldWidth(text);
            if (caseMatching == CaseMatching::Folded)
                cp932::UpperInPlace(folded);
            return folded;
        };
        std::vector<WatchedPattern> patterns;
        const int conditionCount = round % 8 < 4 ? pieces.Between(1, 19) : pieces.Between(50, 120);
        RandomText& patternPieces = round % 16 >= 12 ? asciiPieces : pieces;
        for (int condition = 0; condition < conditionCount; ++condition) {
            const std::string pattern = WholeCharacters(fold(patternPieces.Text(1, 3)));
            if (!pattern.empty() && pattern.find('\n') == std::string::npos)
                patterns.push_back({condition, pattern});
        }
        const std::string stretch = pieces.Text(0, round % 3 == 0 ? 5000 : 400);
        const CandidateSearch search(patterns, conditionCount, caseMatching, widthMatching);
        ASSERT_TRUE(search.Ready());
        CandidateRecords records;
        search.Find(stretch, records);
        std::size_t named = 0;
        for (const CandidateRecords::Record& line : Lines(stretch)) {
            const std::string folded = fold(std::string_view(stretch).substr(line.begin, line.end - line.begin));
            const bool isNamed = named < records.size() && records.At(named).begin == line.begin;
            for (const WatchedPattern& pattern : patterns) {
                if (cp932::Find(folded, pattern.bytes) != std::string_view::npos) {
                    ASSERT_TRUE(isNamed && Marked(records, named, pattern.condition))
                        << "round " << round << " line at " << line.begin << " condition " << pattern.condition;
                }
            }
            if (isNamed) {
                EXPECT_EQ(records.At(named).end, line.end);
                ++named;
            }
        }
        EXPECT_EQ(named, records.size()) << "round " << round << ": a named record is no line of the stretch";
    }
}

TEST(CandidateSearch, InUtf8RecordsNamesEveryRecordWhoseViewHoldsAPattern)
{
    // The records: characters of both widths and cases, with a mark, signs
    // of the code page's extensions, characters without a view, broken bytes.
    RandomText text(28, {"ソ", "ポ", "表", "ａ", "Ａ", "ｂ", "Ｂ", "α", "Α", "ⅰ", "Ⅰ", "ｶ", "ﾞ", "ガ", "カ", "　", "≒",
                         "a", "A", "b", "B", "1", " ", ",", "\"", "\\", "|", "\r", "\xF0\x9F\x98\x80", "\xE3\x81",
                         "\x82", "\n"});
    // The patterns, in code page 932: also codes that no character's view holds
    // (the second codes of ⅰ and ≒).
    RandomText patternText(29, {Sjis("ポ"), Sjis("表"), Sjis("ａ"), Sjis("Ａ"), Sjis("Ｂ"), Sjis("Α"), Sjis("ｶ"),
                                Sjis("ﾞ"), Sjis("ガ"), Sjis("　"), Sjis("ⅰ"), "\xFA\x40", "\xEE\xEF", Sjis("≒"),
                                "\x87\x90", "a", "A", "B", "1", " ", ",", "\\", "|"});
    for (int round = 0; round < 80; ++round) {
        const CaseMatching caseMatching = round % 2 == 0 ? CaseMatching::Exact : CaseMatching::Folded;
        const WidthMatching widthMatching = round % 4 < 2 ? WidthMatching::Exact : WidthMatching::Folded;
        const auto fold = [&](std::string_view bytes) {
            std::string folded(widthMatching == WidthMatching::Folded ? cp932::FoldWidth(bytes) : std::string(bytes));
            if (caseMatching == CaseMatching::Folded)
                cp932::UpperInPlace(folded);
            return folded;
        };
        std::vector<WatchedPattern> patterns;
        const int conditionCount = patternText.Between(1, 20);
        for (int condition = 0; condition < conditionCount; ++condition) {
            const std::string pattern = WholeCharacters(fold(patternText.Text(1, 3)));
            if (!pattern.empty())
                patterns.push_back({condition, pattern});
        }
        const std::string stretch = text.Text(0, 400);
        const CandidateSearch search(patterns, conditionCount, caseMatching, widthMatching, RecordBytes::Utf8);
        ASSERT_TRUE(search.Ready());
        CandidateRecords records;
        search.Find(stretch, records);
        std::size_t named = 0;
        for (const CandidateRecords::Record& line : Lines(stretch)) {
            std::string view;
            cp932::AppendView(std::string_view(stretch).substr(line.begin, line.end - line.begin), view);
            const std::string folded = fold(view);
            const bool isNamed = named < records.size() && records.At(named).begin == line.begin;
            for (const WatchedPattern& pattern : patterns) {
                if (cp932::Find(folded, pattern.bytes) != std::string_view::npos) {
                    ASSERT_TRUE(isNamed && Marked(records, named, pattern.condition))
                        << "round " << round << " line at " << line.begin << " condition " << pattern.condition;
                }
            }
            named += isNamed;
        }
    }
}

TEST(CandidateSearch, FindsEverySpellingThatUpperCasesToAPattern)
{
    // Full-width letters, Greek, and the small Roman numeral one in both of
    // its codes, whose capitals have other lead bytes.
    const std::vector<WatchedPattern> patterns{{0, Sjis("ＡＢ")}, {1, Sjis("Α")}, {2, "\x87\x54"}, {3, "AB"}};
    const CandidateSearch search(patterns, 4, CaseMatching::Folded);
    ASSERT_TRUE(search.Ready());
    const std::string stretch = Sjis("ａｂ\nα\n") + "\xEE\xEF\n\xFA\x40\nab\naB\nx\n";
    CandidateRecords records;
    search.Find(stretch, records);
    ASSERT_EQ(records.size(), 6u);
    const int expected[] = {0, 1, 2, 2, 3, 3};
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_TRUE(Marked(records, i, expected[i])) << i;
}

TEST(CandidateSearch, APatternNoUpperCasedTextCanHoldIsNeverFound)
{
    // A small letter never survives upper-casing: no spelling of it is searched for.
    const std::vector<WatchedPattern> patterns{{0, "a"}};
    const CandidateSearch search(patterns, 1, CaseMatching::Folded);
    ASSERT_TRUE(search.Ready());
    CandidateRecords records;
    search.Find("a\nA\n", records);
    EXPECT_EQ(records.size(), 0u);
}

TEST(CandidateSearch, WatchesAThousandPatternsInOneSearch)
{
    std::vector<WatchedPattern> patterns;
    for (int condition = 0; condition < 1000; ++condition)
        patterns.push_back({condition, std::to_string(100000 + condition * 7)});
    const CandidateSearch search(patterns, 1000, CaseMatching::Exact);
    ASSERT_TRUE(search.Ready());
    CandidateRecords records;
    search.Find("x,100000\ny\nz,106993,100007\n", records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(Marked(records, 0, 0));
    EXPECT_TRUE(Marked(records, 1, 999));
    EXPECT_TRUE(Marked(records, 1, 1));
    EXPECT_FALSE(Marked(records, 1, 2));
}

TEST(CandidateSearch, FindsAPatternNearTheEndWhereverTheStretchLiesInMemory)
{
    // Two short patterns (lead and trail bytes of code page 932 among them),
    // one of them in each position near the end of a stretch of a few hundred
    // bytes, the stretch at each offset of a buffer.
    const std::vector<WatchedPattern> patterns{{0, "\xFA\x40"}, {1, "B\x81\x40"}};
    const CandidateSearch search(patterns, 2, CaseMatching::Exact);
    ASSERT_TRUE(search.Ready());
    const std::size_t length = 170;
    std::string buffer(length + 64, 'x');
    CandidateRecords records;
    for (std::size_t at = length - 40; at + 2 <= length; ++at) {
        std::string stretch(length, 'x');
        stretch[length / 2] = '\n';
        stretch.replace(at, 2, "\xFA\x40");
        for (std::size_t offset = 0; offset < 64; ++offset) {
            buffer.replace(offset, length, stretch);
            search.Find(std::string_view(buffer).substr(offset, length), records);
            ASSERT_EQ(records.size(), 1u) << "pattern at " << at << ", stretch at offset " << offset;
            EXPECT_EQ(records.At(0).begin, length / 2 + 1);
            EXPECT_TRUE(Marked(records, 0, 0));
        }
    }
}

}  // namespace
