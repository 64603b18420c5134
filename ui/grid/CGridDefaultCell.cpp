/*
 * Sets up the cell that supplies defaults: default colours, the default format and the message-box
 * font. Measuring that font gives the margin and the width and height of new columns and rows, and
 * the state always reads as read-only.
 */
#include "ui/grid/CGridDefaultCell.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include "platform/window/Fonts.h"
#include "platform/window/TextFormat.h"

CGridDefaultCell::CGridDefaultCell()
{
    SetTextColour(platform::Colour::Default());
    SetBackColour(platform::Colour::Default());
    SetFormat(platform::kDefaultCellFormat);
    const platform::FontDescription messageFont = platform::FontDescription::FromQFont(platform::MessageBoxFont());
    SetFont(&messageFont);
}

std::uint32_t CGridDefaultCell::GetState() const
{
    // The read-only bit is added on every read and SetState does nothing, so no caller can clear
    // it.
    return CGridCell::GetState() | CellReadOnly;
}

void CGridDefaultCell::SetFont(const platform::FontDescription* font)
{
    if (!font)
        return;
    CGridCell::SetFont(font);
    if (!QGuiApplication::primaryScreen()) {
        // Nothing to measure on: sizes that suit a 9-point font.
        SetMargin(3);
        m_width = 40;
        m_height = 16;
        return;
    }
    const QFontMetrics metrics(*GetFontObject());
    SetMargin(metrics.horizontalAdvance(QStringLiteral(" ")));
    m_width = metrics.horizontalAdvance(QStringLiteral(" XXXXXXXXXXXX "));
    // Integer arithmetic: a text height of 15 gives 15 * 3 / 2 + 2 = 22 + 2 = 24.
    m_height = metrics.height() * 3 / 2 + 2;
}
