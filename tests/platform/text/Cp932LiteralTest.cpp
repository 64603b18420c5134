// Texts converted at compile time: the table behind them agrees with the
// run-time conversion for every character, and literals give the bytes the
// run-time conversion gives.

#include "platform/text/Cp932Literal.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/Convert.h"

namespace {

// The UTF-8 spelling of one character.
std::string Utf8Of(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string BytesOf(std::uint16_t code)
{
    std::string bytes;
    if (code > 0xFF)
        bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code & 0xFF);
    return bytes;
}

TEST(Cp932Table, EveryEntryIsWhatTheRunTimeConversionGivesBothWays)
{
    std::size_t checked = 0;
    for (const cp932::Mapping& mapping : cp932::Mappings) {
        const std::string utf8 = Utf8Of(mapping.unicode);
        EXPECT_EQ(cp932::FromUtf8(utf8), BytesOf(mapping.code)) << std::hex << static_cast<std::uint32_t>(mapping.unicode);
        EXPECT_EQ(cp932::ToUtf8(BytesOf(mapping.code)), utf8) << std::hex << mapping.code;
        ++checked;
    }
    // The two-byte characters of the code page and its 191 single bytes.
    EXPECT_GT(checked, 7000u);
}

TEST(Cp932Literal, GivesTheBytesOfTheRunTimeConversion)
{
    EXPECT_EQ("ファイル(%s)オープンエラー"_cp932, cp932::FromUtf8("ファイル(%s)オープンエラー"));
    EXPECT_EQ("ﾎｰﾑﾍﾟｰｼﾞ ～－∥"_cp932, cp932::FromUtf8("ﾎｰﾑﾍﾟｰｼﾞ ～－∥"));
    EXPECT_EQ("\\ a~\t"_cp932, "\\ a~\t");
    EXPECT_EQ(""_cp932, "");
    // A NUL inside the literal is kept.
    EXPECT_EQ(std::string("a\0b"_cp932), std::string("a\0b", 3));
}

}  // namespace
