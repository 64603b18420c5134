// Mapping UTF-8 text to its code page 932 view through the code table.

#include "platform/text/Cp932View.h"

#include <cstdint>
#include <vector>

#include "platform/text/Cp932Table.generated.h"
#include "platform/text/LeadByte.h"

namespace cp932 {

namespace {

// The codes of the basic plane by character, NoCode for none: every
// character of the code page lies there.
constexpr std::uint16_t NoCode = 0xFFFF;

std::vector<std::uint16_t> MakeCodeTable()
{
    std::vector<std::uint16_t> table(0x10000, NoCode);
    for (const Mapping& mapping : Mappings)
        table[mapping.unicode] = mapping.code;
    return table;
}

// The code page 932 code of character, -1 when it has none.
int CodeFor(char32_t character)
{
    static const std::vector<std::uint16_t> codes = MakeCodeTable();
    const std::uint16_t code = character < codes.size() ? codes[character] : NoCode;
    return code == NoCode ? -1 : code;
}

// The character of each code, by code; 0 for none but at code 0. Every
// character of the code page lies in the basic plane.
std::vector<char16_t> MakeCharacterTable()
{
    std::vector<char16_t> table(0x10000, 0);
    for (const Mapping& mapping : Mappings)
        table[mapping.code] = static_cast<char16_t>(mapping.unicode);
    return table;
}

void AppendUtf8(char16_t character, std::string& out)
{
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

// The length of the well-formed UTF-8 character at the start of text and its
// value; length 0 when the first byte does not start one.
std::size_t DecodeOne(std::string_view text, char32_t& character)
{
    const auto byteAt = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned first = byteAt(0);
    std::size_t length = 0;
    char32_t lowest = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2, lowest = 0x80, character = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3, lowest = 0x800, character = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4, lowest = 0x10000, character = first & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t index = 1; index < length; ++index) {
        if ((byteAt(index) & 0xC0) != 0x80)
            return 0;
        character = (character << 6) | (byteAt(index) & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    return character < lowest || character > 0x10FFFF || surrogate ? 0 : length;
}

// The character of utf8 that starts at a byte of 0x80 or more: its bytes in
// utf8, and its code in the view (-1 for none).
struct ViewCharacter {
    std::size_t length;
    int code;
};

ViewCharacter ViewCharacterAt(std::string_view utf8)
{
    char32_t character = 0;
    const std::size_t length = DecodeOne(utf8, character);
    return length == 0 ? ViewCharacter{1, -1} : ViewCharacter{length, CodeFor(character)};
}

std::size_t ViewLength(int code)
{
    return code >= 0x100 ? 2 : 1;
}

}  // namespace

void AppendView(std::string_view utf8, std::string& out)
{
    std::size_t at = 0;
    while (at < utf8.size()) {
        // ASCII runs are copied as they are.
        const std::size_t ascii = at;
        while (at < utf8.size() && static_cast<unsigned char>(utf8[at]) < 0x80)
            ++at;
        out.append(utf8, ascii, at - ascii);
        if (at == utf8.size())
            break;
        const ViewCharacter character = ViewCharacterAt(utf8.substr(at));
        if (character.code < 0)
            out += NoFormByte;
        else if (character.code < 0x100)
            out += static_cast<char>(character.code);
        else
            out.append({static_cast<char>(character.code >> 8), static_cast<char>(character.code & 0xFF)});
        at += character.length;
    }
}

bool AppendUtf8Form(std::string_view text, std::string& out)
{
    static const std::vector<char16_t> characters = MakeCharacterTable();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = cp932::CharLength(text, at);
        const auto first = static_cast<unsigned char>(text[at]);
        if (length == 1 && IsLeadByte(first))
            return false;
        const std::uint16_t code
            = length == 1 ? first : static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(text[at + 1]));
        if (code != 0 && characters[code] == 0)
            return false;
        AppendUtf8(characters[code], out);
        at += length;
    }
    return true;
}

std::size_t SourceOffset(std::string_view utf8, std::size_t viewOffset)
{
    std::size_t at = 0;
    for (std::size_t view = 0; view < viewOffset && at < utf8.size();) {
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {
            ++at, ++view;
            continue;
        }
        const ViewCharacter character = ViewCharacterAt(utf8.substr(at));
        at += character.length;
        view += ViewLength(character.code);
    }
    return at;
}

}  // namespace cp932
