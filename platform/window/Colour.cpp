/*
 * Converts between the grid's packed Colour and QColor, and reads the desktop's colours from the
 * application palette. An invalid QColor and the default marker map onto each other, so the
 * default survives a round trip through Qt.
 */
#include "platform/window/Colour.h"

#include <QApplication>
#include <QPalette>

namespace platform {

Colour Colour::FromQColor(const QColor& color)
{
    if (!color.isValid())
        return Default();
    // toRgb turns a colour held in another spec (HSV, CMYK) into RGB components; the alpha channel
    // is dropped because Rgb takes only three.
    const QColor rgb = color.toRgb();
    return Rgb(rgb.red(), rgb.green(), rgb.blue());
}

QColor Colour::ToQColor() const
{
    if (IsDefault())
        return QColor();
    // Each component is 0 to 255, which QColor's integer constructor accepts as is.
    return QColor(Red(), Green(), Blue());
}

Colour SystemColourOf(SystemColour which)
{
    // A copy of the palette at this moment, so a later palette change is seen only on the next
    // call.
    const QPalette palette = QApplication::palette();
    switch (which) {
    case SystemColour::WindowText:
        return Colour::FromQColor(palette.color(QPalette::Text));
    case SystemColour::Window:
        return Colour::FromQColor(palette.color(QPalette::Base));
    case SystemColour::ButtonFace:
        return Colour::FromQColor(palette.color(QPalette::Button));
    case SystemColour::ButtonShadow:
        return Colour::FromQColor(palette.color(QPalette::Mid));
    case SystemColour::ButtonLight:
        return Colour::FromQColor(palette.color(QPalette::Light));
    case SystemColour::DarkShadow:
        return Colour::FromQColor(palette.color(QPalette::Shadow));
    case SystemColour::Highlight:
        return Colour::FromQColor(palette.color(QPalette::Highlight));
    case SystemColour::HighlightText:
        return Colour::FromQColor(palette.color(QPalette::HighlightedText));
    }
    // Reached only for a value outside the enumerators, which then gets black.
    return Colour::Rgb(0, 0, 0);
}

}  // namespace platform
