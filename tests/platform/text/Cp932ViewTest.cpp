// The code page 932 view of UTF-8 text, and the way back to the text's bytes.

#include <gtest/gtest.h>

#include "platform/text/Convert.h"
#include "platform/text/Cp932View.h"

namespace {

std::string ViewOf(std::string_view utf8)
{
    std::string view;
    cp932::AppendView(utf8, view);
    return view;
}

TEST(Cp932View, EveryCharacterWithACodePageFormBecomesThatForm)
{
    // ASCII, a full-width letter, kana both widths, a kanji whose second byte
    // is a backslash, a sign only the wider code page has, line ends.
    const std::string utf8 = "a,\"b\"\r\nＡあｱ表ⅰ\t~\\\n";
    EXPECT_EQ(ViewOf(utf8), *cp932::FromUtf8(utf8));
}

TEST(Cp932View, ACharacterWithoutAFormAndEachBrokenByteStandForOneUndefinedByte)
{
    const std::string none(1, cp932::NoFormByte);
    struct Case {
        std::string utf8;
        std::string view;
    };
    const Case cases[] = {
        {"a\xF0\x9F\x98\x80" "b", "a" + none + "b"},  // an emoji
        {"\xEF\xBF\xBD", none},                        // U+FFFD
        {"\xE3\x81", none + none},                     // a character cut short
        {"\xC0\xAF", none + none},                     // an overlong slash
        {"\xED\xA0\x80", none + none + none},          // a surrogate
        {"\x82\xA0", none + none},                     // code page 932 bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewOf(c.utf8), c.view) << c.utf8;
}

TEST(Cp932View, TheUtf8FormOfCodePage932TextIsTheTextWhoseViewItIs)
{
    const std::string text = *cp932::FromUtf8("a,\"Ａあｱ表ⅰ≒\t~\\\r\n");
    std::string form;
    ASSERT_TRUE(cp932::AppendUtf8Form(text, form));
    EXPECT_EQ(ViewOf(form), text);
    EXPECT_EQ(form, *cp932::ToUtf8(text));
    // A code that no character's view holds (the second codes of ⅰ and ≒ among
    // the extensions), a lead byte without its second byte, the view's own
    // byte for what has no form, and bytes the code page leaves undefined.
    for (const char* none : {"a\xEE\xEF", "\x87\x90", "a\x82", "\xFF", "\x80", "\xA0", "\xFD"}) {
        std::string out;
        EXPECT_FALSE(cp932::AppendUtf8Form(none, out)) << none;
    }
}

TEST(Cp932View, ViewOffsetsLeadBackToTheCharactersOfTheText)
{
    const std::string utf8 = "aあ\xF0\x9F\x98\x80ｱ,b";  // views as a, 2 bytes, 1, 1, ",", "b"
    const std::size_t expected[][2] = {{0, 0}, {1, 1}, {3, 4}, {4, 8}, {5, 11}, {6, 12}, {7, 13}, {8, 13}};
    for (const auto& [view, source] : expected)
        EXPECT_EQ(cp932::SourceOffset(utf8, view), source) << view;
}

}  // namespace
