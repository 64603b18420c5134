#pragma once
// The format word of drawn text: alignment, line handling, ellipsis and
// mnemonic handling as bits of one 32-bit value, the form in which cells keep
// their format. Translated here into Qt's alignment, text flags and elision.

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

class QFontMetrics;
class QPainter;

namespace platform {

enum TextFormat : std::uint32_t {
    TextLeft = 0x0,
    TextCenter = 0x1,
    TextRight = 0x2,
    TextVCenter = 0x4,     // only with TextSingleLine
    TextBottom = 0x8,      // only with TextSingleLine
    TextWordBreak = 0x10,  // lines wrap at word ends
    TextSingleLine = 0x20, // line breaks are not honoured
    TextExpandTabs = 0x40,
    TextNoClip = 0x100,
    TextNoPrefix = 0x800,  // '&' is an ordinary character, not a mnemonic mark
    TextPathEllipsis = 0x4000,
    TextEndEllipsis = 0x8000,
    TextWordEllipsis = 0x40000,
};

// Centred vertically, one line, no mnemonics, cut with an ellipsis at the end.
inline constexpr std::uint32_t kDefaultCellFormat = TextVCenter | TextSingleLine | TextNoPrefix | TextEndEllipsis;

Qt::Alignment TextAlignment(std::uint32_t format);
// Qt's flags for QPainter::drawText: alignment, wrapping, tabs, mnemonics, clipping.
int QtTextFlags(std::uint32_t format);
// Where an ellipsis goes when the text does not fit; Qt::ElideNone for none.
Qt::TextElideMode TextElision(std::uint32_t format);

// Draws text into box as the format says.
void DrawFormattedText(QPainter& painter, const QRect& box, const QString& text, std::uint32_t format);

// The size text takes in the painter's font: with TextWordBreak and without
// TextSingleLine, laid out at the width of its widest line; otherwise one line.
QSize FormattedTextExtent(const QFontMetrics& metrics, const QString& text, std::uint32_t format);

}  // namespace platform
