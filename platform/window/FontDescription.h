#pragma once
// A font as the program describes it: height in pixels, weight, slant,
// underline, strike-out, the angle of the text and a face name. Cells keep
// descriptions and make their QFont from them; the Windows faces the program
// names become the IPA fonts (see Fonts.h).

#include <QFont>

#include <string>

namespace platform {

struct FontDescription {
    int height = 0;       // pixels; negative: the characters' height, positive: the line's; 0: the default size
    int width = 0;        // average character width in pixels; 0 keeps the face's proportions
    int escapement = 0;   // angle of the text in tenths of a degree; 900 writes upwards
    int weight = 0;       // 100 … 900, 400 normal, 700 bold; 0 normal
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 1;      // kept for the caller; the fonts here cover Japanese whatever it says
    std::string face;     // UTF-8

    bool operator==(const FontDescription&) const = default;

    QFont ToQFont() const;
    // The description of a font: its size in pixels at the screen's resolution.
    static FontDescription FromQFont(const QFont& font);
};

// The height of a font of points at dotsPerInch, as a description holds it:
// minus the points scaled to pixels, rounded.
int HeightForPoints(int points, int dotsPerInch);

// A description of face (UTF-8) at points, for the screen's resolution.
FontDescription PointFontDescription(const std::string& face, int points);

}  // namespace platform
