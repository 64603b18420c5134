#pragma once
// Upper-casing of code page 932 text in place, as the system's case mapping
// does it: a-z become A-Z, and every double-byte small letter with a capital in
// the code page (full-width Latin, Greek, Cyrillic, small Roman numerals)
// becomes that capital. Every other byte and character stays as it is.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cp932 {

void UpperInPlace(char* text, std::size_t size);

inline void UpperInPlace(std::string& text)
{
    UpperInPlace(text.data(), text.size());
}

// Every character that upper-casing turns into character (a single byte, or
// a double-byte character as lead byte * 256 + second byte) or leaves as it:
// character itself unless upper-casing changes it, and the small letters
// whose capital it is. Empty for a small letter, which no upper-cased text holds.
std::vector<std::uint16_t> SpellingsOf(std::uint16_t character);

}  // namespace cp932
