/*
 * Checks FontDescription's conversions with QFont and the point-to-height helpers. A negative
 * height is a pixel height, so -12 becomes pixel size 12. Points convert as points × dpi / 72,
 * rounded and negated.
 */
#include "platform/window/FontDescription.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

using platform::FontDescription;

TEST(FontDescription, TheWindowsFacesBecomeTheIpaFontsAtTheirPixelHeight)
{
    FontDescription description;
    description.height = -12;
    description.weight = 700;
    description.italic = true;
    description.underline = true;
    // The named face is expected to come out as IPAGothic.
    description.face = "ＭＳ ゴシック";
    const QFont font = description.ToQFont();
    EXPECT_EQ(font.family(), QStringLiteral("IPAGothic"));
    // QFontInfo shows the family actually matched on the system, not just the one requested.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.strikeOut());
}

TEST(FontDescription, AFontDescribedAndMadeAgainIsTheSameFont)
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(17);
    font.setStrikeOut(true);
    const FontDescription description = FontDescription::FromQFont(font);
    EXPECT_EQ(description.height, -17);
    EXPECT_EQ(description.weight, 400);
    EXPECT_TRUE(description.strikeOut);
    EXPECT_EQ(description.ToQFont(), font);
}

TEST(FontDescription, PointsBecomeANegativePixelHeightRounded)
{
    // 9 × 96 / 72 = 12, and 9 × 120 / 72 = 15. The sign is flipped, so negative points give a
    // positive height.
    EXPECT_EQ(platform::HeightForPoints(9, 96), -12);
    EXPECT_EQ(platform::HeightForPoints(9, 120), -15);
    EXPECT_EQ(platform::HeightForPoints(10, 96), -13);  // 13.33
    EXPECT_EQ(platform::HeightForPoints(11, 96), -15);  // 14.67
    EXPECT_EQ(platform::HeightForPoints(-9, 96), 12);
    EXPECT_EQ(platform::PointFontDescription("ＭＳ ゴシック", 9).height, -12);  // the offscreen screen has 96 dpi
}

}  // namespace
