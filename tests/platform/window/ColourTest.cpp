/*
 * Checks how Colour packs an RGB value, how its default marker differs from every real colour, and
 * that system colours are read from the application's Qt palette.
 */
#include "platform/window/Colour.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

using platform::Colour;

TEST(Colour, HoldsRedInTheLowByteAndTheDefaultMarkerIsNoColour)
{
    const Colour yellow = Colour::Rgb(255, 255, 224);
    // Red 255, green 255, blue 224 packs as 0x00E0FFFF: red sits in the lowest byte, blue (0xE0)
    // in the third, and the top byte is zero.
    EXPECT_EQ(yellow.Value(), 0x00E0FFFFu);
    EXPECT_EQ(yellow.ToQColor(), QColor(255, 255, 224));
    EXPECT_EQ(Colour::FromQColor(QColor(1, 2, 3)), Colour::Rgb(1, 2, 3));
    EXPECT_EQ(Colour::Default().Value(), 0xFF000000u);
    EXPECT_TRUE(Colour::Default().IsDefault());
    EXPECT_FALSE(Colour::Default().ToQColor().isValid());
    EXPECT_TRUE(Colour::FromQColor(QColor()).IsDefault());
    EXPECT_FALSE(Colour::Rgb(0, 0, 0).IsDefault());
}

TEST(Colour, SystemColoursComeFromTheApplicationsPalette)
{
    const QPalette palette = QApplication::palette();
    // The Window system colour is compared with the palette's Base role, not with its Window role.
    EXPECT_EQ(platform::SystemColourOf(platform::SystemColour::Window).ToQColor(), palette.color(QPalette::Base));
    EXPECT_EQ(platform::SystemColourOf(platform::SystemColour::Highlight).ToQColor(),
              palette.color(QPalette::Highlight));
    EXPECT_EQ(platform::SystemColourOf(platform::SystemColour::ButtonFace).ToQColor(), palette.color(QPalette::Button));
}

}  // namespace
