#pragma once
// Width folding of code page 932 text: full-width ASCII letters, digits and
// symbols become their ASCII forms, the ideographic space a space, half-width
// katakana and punctuation their full-width forms, a half-width katakana
// followed by a half-width voiced or semi-voiced mark the one character the
// two make (ｶﾞ becomes ガ). Every other byte and character stays as it is.
// The foldings are those of the generated table WidthTable.generated.h.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cp932 {

// Writes text with its widths folded to out, which must have room for
// 2 * text.size() bytes (a half-width katakana becomes two); returns the
// length of the folded text.
std::size_t FoldWidth(std::string_view text, char* out);

// Writes text to out with only the characters folded whose fold is ASCII
// (full-width letters, digits and symbols, the ideographic space), every
// other byte as it stands; returns the length written (at most text.size()).
// A pattern of ASCII alone occurs in this where it occurs in the full fold.
std::size_t FoldWidthToAscii(std::string_view text, char* out);

// text with its widths folded, into out (which is replaced).
void FoldWidth(std::string_view text, std::string& out);

inline std::string FoldWidth(std::string_view text)
{
    std::string out;
    FoldWidth(text, out);
    return out;
}

// Whether folding may take byte and a byte beside it into one character: a
// half-width katakana that takes a voiced or semi-voiced mark, or a mark.
bool JoinsInFolding(unsigned char byte);

// Every spelling in a text that folding turns into character (a single byte,
// or a double-byte character as lead byte * 256 + second byte): character
// itself unless folding changes it, the characters of another width that
// fold to it, and the katakana with a mark that make it. Empty for a
// character no folded text holds (a full-width letter).
std::vector<std::string> WidthSpellingsOf(std::uint16_t character);

}  // namespace cp932
