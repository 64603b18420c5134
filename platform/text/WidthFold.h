#pragma once
// Width folding of code page 932 text: full-width ASCII letters, digits and
// symbols become their ASCII forms, the ideographic space a space, half-width
// katakana and punctuation their full-width forms, a half-width katakana
// followed by a half-width voiced or semi-voiced mark the one character the
// two make (ｶﾞ becomes ガ). Every other byte and character stays as it is.
// The foldings are those of the generated table WidthTable.generated.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cp932 {

// text with its widths folded, into out (which is replaced).
void FoldWidth(std::string_view text, std::string& out);

inline std::string FoldWidth(std::string_view text)
{
    std::string out;
    FoldWidth(text, out);
    return out;
}

// Every spelling in a text that folding turns into character (a single byte,
// or a double-byte character as lead byte * 256 + second byte): character
// itself unless folding changes it, the characters of another width that
// fold to it, and the katakana with a mark that make it. Empty for a
// character no folded text holds (a full-width letter).
std::vector<std::string> WidthSpellingsOf(std::uint16_t character);

}  // namespace cp932
