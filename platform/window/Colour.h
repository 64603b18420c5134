#pragma once
// A colour as the grid and its callers hold it: one 32-bit value, red in the
// low byte, then green and blue (0x00BBGGRR), or the marker that says "the
// default cell's colour applies". The system colours come from the
// application's palette.

#include <QColor>

#include <cstdint>

namespace platform {

class Colour {
public:
    constexpr Colour() = default;
    static constexpr Colour Rgb(int red, int green, int blue)
    {
        return Colour(static_cast<std::uint32_t>(red & 0xFF) | static_cast<std::uint32_t>(green & 0xFF) << 8 |
                      static_cast<std::uint32_t>(blue & 0xFF) << 16);
    }
    // The marker "no colour of its own": 0xFF000000.
    static constexpr Colour Default() { return Colour(kDefaultValue); }
    static constexpr Colour FromValue(std::uint32_t value) { return Colour(value); }
    static Colour FromQColor(const QColor& color);

    constexpr std::uint32_t Value() const { return m_value; }
    constexpr bool IsDefault() const { return m_value == kDefaultValue; }
    constexpr int Red() const { return m_value & 0xFF; }
    constexpr int Green() const { return m_value >> 8 & 0xFF; }
    constexpr int Blue() const { return m_value >> 16 & 0xFF; }
    // The default marker is no colour: an invalid QColor.
    QColor ToQColor() const;

    constexpr bool operator==(const Colour&) const = default;

private:
    static constexpr std::uint32_t kDefaultValue = 0xFF000000;
    constexpr explicit Colour(std::uint32_t value) : m_value(value) {}

    std::uint32_t m_value = 0;
};

// The colours the desktop gives windows and controls.
enum class SystemColour {
    WindowText,     // text in a window
    Window,         // background of a window's contents
    ButtonFace,     // buttons and headers
    ButtonShadow,   // the shaded side of a raised element
    ButtonLight,    // the lit side of a raised element
    DarkShadow,     // the darkest edge of a raised element
    Highlight,      // background of selected items
    HighlightText,  // text of selected items
};

Colour SystemColourOf(SystemColour which);

}  // namespace platform
