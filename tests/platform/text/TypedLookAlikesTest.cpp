// The symbols that input methods type under other code points than code page
// 932 holds them under: each is taken as the code page's character, and
// nothing else changes.

#include <gtest/gtest.h>

#include <string>

#include "platform/text/Convert.h"
#include "platform/text/TypedLookAlikes.h"
#include "tests/platform/text/TextTestSupport.h"

namespace cp932 {
namespace {

struct LookAlikeCase {
    char16_t typed;    // what the input method commits
    std::string bytes; // the code page 932 character it stands for
};

const LookAlikeCase kLookAlikes[] = {
    {u'\u301C', "\x81\x60"},  // 〜 wave dash
    {u'\u2212', "\x81\x7C"},  // − minus sign
    {u'\u2016', "\x81\x61"},  // ‖ double vertical line
    {u'\u2014', "\x81\x5C"},  // — em dash
    {u'\u00A2', "\x81\x91"},  // ¢ cent sign
    {u'\u00A3', "\x81\x92"},  // £ pound sign
    {u'\u00AC', "\x81\xCA"},  // ¬ not sign
};

TEST(TypedLookAlikes, EachTypedSymbolBecomesItsCodePageCharacterInUtf16AndUtf8)
{
    for (const LookAlikeCase& c : kLookAlikes) {
        const std::u16string typed = u"a" + std::u16string(1, c.typed) + u"b";
        // Without the mapping the exact conversion refuses the typed symbol.
        EXPECT_FALSE(FromUtf16(typed)) << test::Hex(c.bytes);

        const auto fromUtf16 = FromUtf16(MapTypedLookAlikes(typed));
        ASSERT_TRUE(fromUtf16) << test::Hex(c.bytes);
        EXPECT_EQ(test::Hex(*fromUtf16), test::Hex("a" + c.bytes + "b"));

        const auto fromUtf8 = FromUtf8(MapTypedLookAlikesUtf8("a" + test::Utf8(c.typed) + "b"));
        ASSERT_TRUE(fromUtf8) << test::Hex(c.bytes);
        EXPECT_EQ(test::Hex(*fromUtf8), test::Hex("a" + c.bytes + "b"));

        // The code page character shows as what the mapping produced.
        EXPECT_EQ(ToUtf16Lossy(c.bytes), std::u16string(1, CodePageFormOfTyped(c.typed)));
    }
}

TEST(TypedLookAlikes, EverythingElseStaysAsTypedAndTheYenSignStaysRefused)
{
    const std::u16string others = u"\u00A5\\~-|\u203E\uFF5E\u3042\u6F22\uFF76";  // ¥ \ ~ - | ‾ ～ あ 漢 ｶ
    EXPECT_EQ(MapTypedLookAlikes(others), others);
    const std::string othersUtf8 = "\xC2\xA5\\~-|\xE2\x80\xBE\xEF\xBD\x9E\xE3\x81\x82";
    EXPECT_EQ(MapTypedLookAlikesUtf8(othersUtf8), othersUtf8);

    EXPECT_FALSE(FromUtf16(MapTypedLookAlikes(u"\u00A5100")));
    EXPECT_FALSE(FromUtf8(MapTypedLookAlikesUtf8("\xC2\xA5" "100")));
    // Bytes that are not UTF-8 are left for the conversion to refuse.
    EXPECT_EQ(MapTypedLookAlikesUtf8("\xE3\x80"), "\xE3\x80");
}

TEST(TypedLookAlikes, RepeatedAndAdjacentLookAlikesAreAllMapped)
{
    const auto bytes = FromUtf8(MapTypedLookAlikesUtf8("\xE3\x80\x9C\xE3\x80\x9C" "1\xE2\x88\x92\xE3\x80\x9C"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(test::Hex(*bytes), test::Hex("\x81\x60\x81\x60" "1\x81\x7C\x81\x60"));
}

}  // namespace
}  // namespace cp932
