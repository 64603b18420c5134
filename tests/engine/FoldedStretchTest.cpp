// A stretch folded for the candidate search: its text is the folded records,
// line for line, and every byte of it leads back to the start of its record,
// whatever the order of the lookups. Stretches run over several of the
// pieces folded one at a time, with long lines, katakana and marks on both
// sides of a line end, lead bytes alone at a line's end and as second bytes,
// folded wholly or only where the fold is ASCII.

#include "engine/FoldedStretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "RandomText.h"
#include "Sjis.h"
#include "platform/text/CaseFold.h"
#include "platform/text/LeadByte.h"
#include "platform/text/WidthFold.h"

namespace {

struct Line {
    std::size_t begin;
    std::string bytes;
};

std::vector<Line> Lines(std::string_view stretch)
{
    std::vector<Line> lines;
    for (std::size_t at = 0; at <= stretch.size();) {
        const std::size_t end = std::min(stretch.find('\n', at), stretch.size());
        lines.push_back({at, std::string(stretch.substr(at, end - at))});
        at = end + 1;
    }
    return lines;
}

// text folded, character by character: with ToAscii a character is folded
// only when its fold is one ASCII byte.
std::string Folded(std::string_view text, FoldedStretch::Widths widths, bool foldCase)
{
    std::string folded = cp932::FoldWidth(text);
    if (widths == FoldedStretch::Widths::ToAscii) {
        folded.clear();
        for (std::size_t at = 0; at < text.size(); at += cp932::CharLength(text, at)) {
            const std::string_view character = text.substr(at, cp932::CharLength(text, at));
            const std::string alone = cp932::FoldWidth(character);
            const bool toAscii = alone.size() == 1 && static_cast<unsigned char>(alone[0]) < 0x80;
            folded += toAscii ? alone : std::string(character);
        }
    }
    if (foldCase)
        cp932::UpperInPlace(folded);
    return folded;
}

TEST(FoldedStretch, HoldsTheFoldedRecordsAndLeadsBackToEachRecordsStart)
{
    RandomText pieces(2027, {Sjis("ｶ"), Sjis("ﾞ"), Sjis("ﾟ"), Sjis("ﾊ"), Sjis("ガ"), Sjis("Ａ"), Sjis("ａ"), Sjis("　"),
                             Sjis("１"), Sjis("＂"), Sjis("表"), Sjis("漢"), "\x88\x82", "\x81", "a", "1", ",", "\r",
                             "\x82", "\x82\n", "\n", "\n"});
    FoldedStretch folded;  // reused, as a search's working memory is
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string stretch = pieces.Text(1, round % 3 == 0 ? 6000 : 300);
        if (pieces.OneIn(3))
            std::erase(stretch, '\n');  // one line over several pieces
        const bool foldCase = pieces.OneIn(2);
        const auto widths = pieces.OneIn(2) ? FoldedStretch::Widths::All : FoldedStretch::Widths::ToAscii;
        folded.Fold(stretch, widths, foldCase);

        const std::vector<Line> lines = Lines(stretch);
        std::string expected;
        std::vector<std::size_t> lineOf;  // by offset of the folded text
        for (std::size_t n = 0; n < lines.size(); ++n) {
            if (n > 0) {
                expected += '\n';
                lineOf.push_back(n - 1);
            }
            const std::string bytes = Folded(lines[n].bytes, widths, foldCase);
            expected += bytes;
            lineOf.insert(lineOf.end(), bytes.size(), n);
        }
        ASSERT_EQ(folded.Text(), expected);

        std::vector<std::size_t> offsets(expected.size());
        std::iota(offsets.begin(), offsets.end(), std::size_t{0});
        if (pieces.OneIn(2))
            std::shuffle(offsets.begin(), offsets.end(), std::mt19937(static_cast<unsigned>(round)));
        for (const std::size_t offset : offsets) {
            if (expected[offset] != '\n') {
                ASSERT_EQ(folded.RecordStart(offset), lines[lineOf[offset]].begin) << "offset " << offset;
            }
        }
    }
}

}  // namespace
