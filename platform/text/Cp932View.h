#pragma once
// The code page 932 view of UTF-8 text: the same characters in code page 932,
// so that splitting, counting and matching see a UTF-8 record exactly as they
// see its code page 932 twin. Line ends and every other ASCII byte stay as
// they are, so the view has the same lines as the text.

#include <cstddef>
#include <string>
#include <string_view>

namespace cp932 {

// What stands in the view for a character without a code page 932 form, and
// for each byte that is not part of well-formed UTF-8: a byte that code page
// 932 leaves undefined, so it belongs to no character class, folds to
// nothing, and a condition in code page 932 never holds it.
inline constexpr char NoFormByte = '\xFF';

// Appends the view of utf8 to out.
void AppendView(std::string_view utf8, std::string& out);

// Appends to out the UTF-8 text whose view is text (code page 932): each
// character's one character. False when some character of text is in no
// view (a code no character maps to, a lead byte without its second byte,
// NoFormByte); out then holds the part before it.
bool AppendUtf8Form(std::string_view text, std::string& out);

// Where in utf8 the character lies that starts at viewOffset of its view
// (utf8.size() at the view's end).
std::size_t SourceOffset(std::string_view utf8, std::size_t viewOffset);

}  // namespace cp932
