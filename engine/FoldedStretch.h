#pragma once
// FoldedStretch: a stretch of whole records with its widths (and letter case)
// folded as the conditions fold the texts they test, for a search of folded
// patterns, and the way back from a byte of the folded text to its record in
// the stretch. Folding keeps every line end and changes nothing across one,
// so the folded text holds the folded records in their order, one to a line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class FoldedStretch {
public:
    // How much of the widths a fold folds.
    enum class Widths {
        All,      // every character, as CompiledConditions folds a text
        ToAscii,  // only characters whose fold is ASCII: enough for patterns of ASCII alone
    };

    // Folds stretch (which must outlive the lookups): its widths as widths
    // says, then its case when foldCase.
    void Fold(std::string_view stretch, Widths widths, bool foldCase);

    std::string_view Text() const { return std::string_view(m_text).substr(0, m_size); }

    // The offset in the stretch of the first byte of the record whose folded
    // text holds the byte at offset of Text() (not a line end). Lookups in
    // increasing order cost no more together than one walk through the stretch.
    std::size_t RecordStart(std::size_t offset);

private:
    // A line's start in the stretch and in the folded text.
    struct LineStart {
        std::size_t stretch;
        std::size_t folded;
    };

    std::string_view m_stretch;
    std::string m_text;  // the folded text, then room to spare
    std::size_t m_size = 0;
    std::vector<LineStart> m_pieces;  // the start of every piece folded on its own
    LineStart m_line{};               // the line of the last lookup
    std::size_t m_lineEnd = 0;        // its end in the folded text
};
