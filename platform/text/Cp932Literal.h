#pragma once
// The program's own texts written as UTF-8 literals and turned into code page
// 932 bytes by the compiler: "ファイル(%s)オープンエラー"_cp932 is a
// std::string_view of those bytes. A literal with a character code page 932
// cannot hold, or with bytes that are not UTF-8, does not compile. So the
// source reads as the user reads the text, and a search for a message's
// Japanese wording finds the line that defines it.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/text/Cp932Table.generated.h"

namespace cp932 {

namespace literal {

// The code of character, or -1 when code page 932 has none.
constexpr int CodeOf(char32_t character)
{
    const Mapping* end = std::end(Mappings);
    const Mapping* found = std::lower_bound(std::begin(Mappings), end, character,
                                            [](const Mapping& m, char32_t c) { return m.unicode < c; });
    return found != end && found->unicode == character ? found->code : -1;
}

// The byte of utf8 at index as an unsigned value.
constexpr unsigned ByteAt(const char* utf8, std::size_t index)
{
    return static_cast<unsigned char>(utf8[index]);
}

}  // namespace literal

// The code page 932 bytes of a UTF-8 string literal of size bytes (its
// closing NUL included); never longer than the literal.
template <std::size_t N>
struct Literal {
    char bytes[N] {};
    std::size_t size = 0;

    consteval Literal(const char (&utf8)[N])
    {
        for (std::size_t at = 0; at + 1 < N;) {
            const unsigned lead = literal::ByteAt(utf8, at);
            const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
            if (length == 0 || at + length >= N)
                throw "the literal is not UTF-8";
            char32_t character = length == 1 ? lead : lead & (0x7F >> length);
            for (std::size_t i = 1; i < length; ++i) {
                const unsigned next = literal::ByteAt(utf8, at + i);
                if ((next & 0xC0) != 0x80)
                    throw "the literal is not UTF-8";
                character = character << 6 | (next & 0x3F);
            }
            at += length;
            const int code = literal::CodeOf(character);
            if (code < 0)
                throw "the literal holds a character that code page 932 cannot hold";
            if (code > 0xFF)
                bytes[size++] = static_cast<char>(code >> 8);
            bytes[size++] = static_cast<char>(code & 0xFF);
        }
    }

    constexpr std::string_view View() const { return {bytes, size}; }
};

}  // namespace cp932

// "…"_cp932: the literal's text in code page 932, converted at compile time.
template <cp932::Literal text>
constexpr std::string_view operator""_cp932()
{
    return text.View();
}
