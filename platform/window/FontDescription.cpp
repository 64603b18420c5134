/*
 * Converts between FontDescription and QFont. ToQFont substitutes the face, turns the height into
 * a pixel size, clamps the weight, and turns the width into a stretch relative to the face's
 * average width. FromQFont goes back, always storing a negative character height and leaving
 * width, escapement and charSet at their defaults. Point sizes become pixels at the primary
 * screen's resolution, or at 96 dots per inch when there is no screen.
 */
#include "platform/window/FontDescription.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/window/Fonts.h"

namespace platform {
namespace {

constexpr int kNormalWeight = 400;

int ScreenDotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

// A positive height counts the whole line; the font's pixel size is the part
// of it that the characters take.
int PixelSizeForLineHeight(QFont font, int lineHeight)
{
    font.setPixelSize(lineHeight);
    const int measured = QFontMetrics(font).height();
    // The line height is scaled by how much taller a line measures than the pixel size. For
    // example, lineHeight 20 measuring 24 gives 400/24 = 16. The result is never below 1, and a
    // measured 0 keeps lineHeight.
    return measured > 0 ? std::max(1, lineHeight * lineHeight / measured) : lineHeight;
}

}  // namespace

QFont FontDescription::ToQFont() const
{
    QFont font(SubstituteFace(face));
    // A height of 0 sets no size, so the QFont keeps its default.
    if (height < 0)
        font.setPixelSize(-height);
    else if (height > 0)
        font.setPixelSize(PixelSizeForLineHeight(font, height));
    // A weight of 0 or less becomes 400; any other weight is clamped to 100…900.
    font.setWeight(static_cast<QFont::Weight>(weight > 0 ? std::clamp(weight, 100, 900) : kNormalWeight));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    // The natural width is measured after size and weight are set, because both change it. For
    // example, width 6 against a natural 8 gives a stretch of 75.
    if (width > 0) {
        const int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(width * 100 / natural, 1, 4000));
    }
    return font;
}

FontDescription FontDescription::FromQFont(const QFont& font)
{
    FontDescription description;
    int pixels = font.pixelSize();
    if (pixels <= 0)
        pixels = static_cast<int>(std::lround(font.pointSizeF() * ScreenDotsPerInch() / 72.0));
    description.height = -pixels;
    description.weight = font.weight();
    description.italic = font.italic();
    description.underline = font.underline();
    description.strikeOut = font.strikeOut();
    description.face = font.family().toStdString();
    return description;
}

int HeightForPoints(int points, int dotsPerInch)
{
    // Rounded to the nearest pixel, halves away from zero.
    const long long scaled = static_cast<long long>(points) * dotsPerInch;
    // Adding 36 before dividing by 72 rounds halves up in magnitude: 3 points at 84 dots per inch
    // is 252, and (252+36)/72 gives 4.
    const long long rounded = (std::llabs(scaled) + 36) / 72;
    // The sign flips, so positive points give a negative (character) height.
    return static_cast<int>(scaled < 0 ? rounded : -rounded);
}

FontDescription PointFontDescription(const std::string& face, int points)
{
    FontDescription description;
    description.height = HeightForPoints(points, ScreenDotsPerInch());
    description.weight = kNormalWeight;
    description.face = face;
    return description;
}

}  // namespace platform
