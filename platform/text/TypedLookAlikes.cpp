#include "platform/text/TypedLookAlikes.h"

#include <array>
#include <utility>

namespace cp932 {
namespace {

// Typed code point -> the code page 932 character's code point (its bytes).
constexpr std::array<std::pair<char16_t, char16_t>, 7> LookAlikes = {{
    {u'\u301C', u'\uFF5E'},  // 〜 -> ～ 0x8160
    {u'\u2212', u'\uFF0D'},  // − -> － 0x817C
    {u'\u2016', u'\u2225'},  // ‖ -> ∥ 0x8161
    {u'\u2014', u'\u2015'},  // — -> ― 0x815C
    {u'\u00A2', u'\uFFE0'},  // ¢ -> ￠ 0x8191
    {u'\u00A3', u'\uFFE1'},  // £ -> ￡ 0x8192
    {u'\u00AC', u'\uFFE2'},  // ¬ -> ￢ 0x81CA
}};

std::string Utf8Of(char16_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

char16_t CodePageFormOfTyped(char16_t typed)
{
    for (const auto& [from, to] : LookAlikes)
        if (typed == from)
            return to;
    return typed;
}

std::u16string MapTypedLookAlikes(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& unit : out)
        unit = CodePageFormOfTyped(unit);
    return out;
}

std::string MapTypedLookAlikesUtf8(std::string_view utf8)
{
    // A look-alike's UTF-8 form begins with a lead byte, which never occurs
    // inside another character, so a match is always a whole character.
    std::string out(utf8);
    for (const auto& [from, to] : LookAlikes) {
        const std::string typed = Utf8Of(from);
        const std::string wanted = Utf8Of(to);
        for (std::size_t at = out.find(typed); at != std::string::npos; at = out.find(typed, at + wanted.size()))
            out.replace(at, typed.size(), wanted);
    }
    return out;
}

}  // namespace cp932
