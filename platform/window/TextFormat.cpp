/*
 * Translates a bit set of TextFormat flags into Qt alignment, text flags and elision, then draws
 * or measures text with them. Single-line mode turns line breaks into blanks. Word wrap applies
 * only when the text is not single-line. Elision is applied line by line before drawing, and only
 * when the text does not wrap.
 */
#include "platform/window/TextFormat.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace platform {
namespace {

bool Has(std::uint32_t format, TextFormat flag)
{
    return (format & flag) != 0;
}

bool WrapsWords(std::uint32_t format)
{
    return Has(format, TextWordBreak) && !Has(format, TextSingleLine);
}

// What is shown of text on one line: line breaks become blanks.
QString OneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

}  // namespace

Qt::Alignment TextAlignment(std::uint32_t format)
{
    // When several are set, right wins over center, and center over left.
    Qt::Alignment alignment = Has(format, TextRight)    ? Qt::AlignRight
                              : Has(format, TextCenter) ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    // Vertical alignment is honoured only for single-line text; other text is always top-aligned.
    if (!Has(format, TextSingleLine))
        return alignment | Qt::AlignTop;
    if (Has(format, TextVCenter))
        return alignment | Qt::AlignVCenter;
    return alignment | (Has(format, TextBottom) ? Qt::AlignBottom : Qt::AlignTop);
}

int QtTextFlags(std::uint32_t format)
{
    int flags = static_cast<int>(TextAlignment(format));
    if (WrapsWords(format))
        flags |= Qt::TextWordWrap;
    if (Has(format, TextExpandTabs))
        flags |= Qt::TextExpandTabs;
    // Unless TextNoPrefix is set, '&' marks a mnemonic instead of showing itself.
    if (!Has(format, TextNoPrefix))
        flags |= Qt::TextShowMnemonic;
    if (Has(format, TextNoClip))
        flags |= Qt::TextDontClip;
    return flags;
}

Qt::TextElideMode TextElision(std::uint32_t format)
{
    // Path ellipsis wins and cuts in the middle; end and word ellipsis both cut at the right.
    if (Has(format, TextPathEllipsis))
        return Qt::ElideMiddle;
    if (Has(format, TextEndEllipsis) || Has(format, TextWordEllipsis))
        return Qt::ElideRight;
    return Qt::ElideNone;
}

void DrawFormattedText(QPainter& painter, const QRect& box, const QString& text, std::uint32_t format)
{
    // On a single line, "a\r\nb" is shown as "a b".
    QString shown = Has(format, TextSingleLine) ? OneLine(text) : text;
    const Qt::TextElideMode elision = TextElision(format);
    // Wrapped text is skipped here, because Qt breaks it into lines instead of eliding it.
    if (elision != Qt::ElideNone && !WrapsWords(format)) {
        const QFontMetrics metrics = painter.fontMetrics();
        QStringList lines = shown.split(u'\n');
        for (QString& line : lines)
            line = metrics.elidedText(line, elision, box.width(), QtTextFlags(format));
        shown = lines.join(u'\n');
    }
    painter.drawText(box, QtTextFlags(format), shown);
}

QSize FormattedTextExtent(const QFontMetrics& metrics, const QString& text, std::uint32_t format)
{
    // Without wrapping, the extent is the whole text's advance by one line's height; line breaks
    // are not counted.
    if (!WrapsWords(format))
        return {metrics.horizontalAdvance(text), metrics.height()};
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The widest line, plus 1 pixel, is used as the wrap width, so no line needs breaking. The
    // height then comes from Qt's layout.
    const QRect laidOut = metrics.boundingRect(QRect(0, 0, widest + 1, 0), QtTextFlags(format), text);
    return laidOut.size();
}

}  // namespace platform
