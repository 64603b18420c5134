// Folding a stretch of records for the candidate search, and finding the
// record of a folded byte.

#include "engine/FoldedStretch.h"

#include <algorithm>
#include <cstring>

#include "platform/text/CaseFold.h"
#include "platform/text/WidthFold.h"

namespace {

// The stretch is folded in pieces of whole lines of about this size, each
// start noted in both texts: a lookup walks the lines of at most one piece.
constexpr std::size_t PieceBytes = 2048;

// The offset of the first line end at or after from, or text's size.
std::size_t LineEnd(std::string_view text, std::size_t from)
{
    const void* found = std::memchr(text.data() + from, '\n', text.size() - from);
    return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : text.size();
}

}  // namespace

void FoldedStretch::Fold(std::string_view stretch, Widths widths, bool foldCase)
{
    m_stretch = stretch;
    // Folding at most doubles a text (a half-width katakana takes two bytes).
    if (m_text.size() < 2 * stretch.size())
        m_text.resize(2 * stretch.size());
    m_size = 0;
    m_pieces.clear();
    for (std::size_t at = 0; at < stretch.size();) {
        const std::size_t end = std::min(LineEnd(stretch, std::min(at + PieceBytes, stretch.size())) + 1, stretch.size());
        m_pieces.push_back(LineStart{at, m_size});
        const std::string_view piece = stretch.substr(at, end - at);
        char* const out = m_text.data() + m_size;
        m_size += widths == Widths::All ? cp932::FoldWidth(piece, out) : cp932::FoldWidthToAscii(piece, out);
        at = end;
    }
    // A lead byte alone at a record's end takes the line end as its second
    // byte here, which neither folding changes: the lines stay in step.
    if (foldCase)
        cp932::UpperInPlace(m_text.data(), m_size);
    m_line = LineStart{0, 0};
    m_lineEnd = 0;
}

std::size_t FoldedStretch::RecordStart(std::size_t offset)
{
    if (offset >= m_line.folded && offset < m_lineEnd)
        return m_line.stretch;
    // Walk from the start of the piece that holds offset, or from the line
    // last looked up when it lies between the two.
    const auto after = std::upper_bound(m_pieces.begin(), m_pieces.end(), offset,
                                        [](std::size_t at, const LineStart& piece) { return at < piece.folded; });
    LineStart line = *std::prev(after);
    if (m_line.folded > line.folded && m_line.folded <= offset)
        line = m_line;
    const std::string_view text = Text();
    for (;;) {
        const std::size_t end = LineEnd(text, line.folded);
        if (offset < end) {
            m_line = line;
            m_lineEnd = end;
            return line.stretch;
        }
        line.folded = end + 1;
        line.stretch = LineEnd(m_stretch, line.stretch) + 1;
    }
}
