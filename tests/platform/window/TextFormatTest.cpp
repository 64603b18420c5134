/*
 * Tests the translation of a format word into Qt alignment and flags, its elision mode, and the
 * drawing and measuring helpers. Drawn renders into a fixed white 120×20 image in the dialog font,
 * so two drawings can be compared pixel for pixel.
 */
#include "platform/window/TextFormat.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "platform/window/Fonts.h"

namespace {

using namespace platform;

// Each case pairs a format word with the exact Qt flags expected. Vertical centring or bottom
// alignment applies only with TextSingleLine; otherwise text sits at the top.
TEST(TextFormat, TheFormatWordBecomesQtsAlignmentAndFlags)
{
    const struct {
        std::uint32_t format;
        int flags;
    } cases[] = {
        {kDefaultCellFormat, Qt::AlignLeft | Qt::AlignVCenter},
        {TextRight | TextSingleLine | TextBottom | TextNoPrefix, Qt::AlignRight | Qt::AlignBottom},
        {TextCenter | TextSingleLine | TextNoPrefix, Qt::AlignHCenter | Qt::AlignTop},
        // Vertical alignment needs a single line; without TextNoPrefix '&' marks a mnemonic.
        {TextVCenter | TextWordBreak, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic},
        {TextSingleLine | TextExpandTabs | TextNoClip | TextNoPrefix,
         Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextDontClip},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtTextFlags(c.format), c.flags) << std::hex << c.format;
    // The default's numeric value is pinned so that any change to it is caught.
    EXPECT_EQ(kDefaultCellFormat, 0x8824u);
    EXPECT_EQ(TextElision(kDefaultCellFormat), Qt::ElideRight);
    EXPECT_EQ(TextElision(TextPathEllipsis), Qt::ElideMiddle);
    EXPECT_EQ(TextElision(TextSingleLine), Qt::ElideNone);
}

// A fixed size, fill and font make images from different draw calls equal exactly when they draw
// the same pixels.
QImage Drawn(const std::function<void(QPainter&)>& draw)
{
    QImage image(120, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(DialogFont("ＭＳ ゴシック", 9));
    draw(painter);
    return image;
}

TEST(TextFormat, TextTooWideForItsBoxIsCutWithAnEllipsis)
{
    const QString text = QStringLiteral("a text far too long for its box");
    const QRect box(0, 0, 80, 20);
    // The formatted drawing must match Qt's own right elision at the 80-pixel box width and differ
    // from plain clipping.
    const QImage formatted = Drawn([&](QPainter& p) { DrawFormattedText(p, box, text, kDefaultCellFormat); });
    const QImage elided = Drawn([&](QPainter& p) {
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, p.fontMetrics().elidedText(text, Qt::ElideRight, 80));
    });
    const QImage clipped = Drawn([&](QPainter& p) { p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text); });
    EXPECT_EQ(formatted, elided);
    EXPECT_NE(formatted, clipped);
}

TEST(TextFormat, ExtentsAreOneLineUnlessWordsBreak)
{
    const QFontMetrics metrics(DialogFont("ＭＳ ゴシック", 9));
    EXPECT_EQ(FormattedTextExtent(metrics, QStringLiteral("abcd"), kDefaultCellFormat),
              QSize(metrics.horizontalAdvance(QStringLiteral("abcd")), metrics.height()));
    // The extent's width is the widest line ("abcdef") and its height is two line heights.
    const QSize wrapped = FormattedTextExtent(metrics, QStringLiteral("ab\nabcdef"), TextWordBreak);
    EXPECT_EQ(wrapped, QSize(metrics.horizontalAdvance(QStringLiteral("abcdef")), 2 * metrics.height()));
}

}  // namespace
