#pragma once
// Symbols that Linux input methods type under other code points than the ones
// code page 932 holds them under: 〜 arrives as U+301C, while the code page's
// wave dash 0x8160 is U+FF5E; likewise − ‖ — ¢ £ ¬. Text that a person types
// for the program to search for (search and exclusion strings) takes these as
// the code page's characters. File names and bytes read from files never go
// through this: a name on disk must be found as it is, and a file's bytes are
// what they are. ¥ (U+00A5) is not among them: the code page's 0x5C is the
// backslash on this platform.

#include <string>
#include <string_view>

namespace cp932 {

// The code point under which the code page holds typed, when typed is one of
// the input methods' look-alikes; typed itself otherwise.
char16_t CodePageFormOfTyped(char16_t typed);

// text with every look-alike replaced by the code page's character.
std::u16string MapTypedLookAlikes(std::u16string_view text);
// The same for UTF-8 text; bytes that are not well-formed UTF-8 stay as they are.
std::string MapTypedLookAlikesUtf8(std::string_view utf8);

}  // namespace cp932
