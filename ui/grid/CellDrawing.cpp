// How a cell draws itself in its context: background, focus frame, header
// edges, image, sort arrow and text.
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include "platform/window/EditedText.h"
#include "platform/window/TextFormat.h"
#include "ui/grid/CGridCellBase.h"
#include "ui/grid/CellContext.h"

namespace {

using platform::Colour;
using platform::SystemColour;

QColor System(SystemColour which)
{
    return platform::SystemColourOf(which).ToQColor();
}

// The rectangle a cell is drawn in, by its edges: left and top included,
// right and bottom first included, then (as the steps below say) moved one
// pixel out to be the first pixel outside.
struct Edges {
    int left, top, right, bottom;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // As right and bottom the first pixels outside.
    QRect Outside() const { return QRect(left, top, right - left, bottom - top); }
};

// A one-pixel frame just inside the rectangle whose right and bottom are outside.
void Frame(QPainter& painter, const Edges& edges, const QColor& colour)
{
    if (edges.Width() <= 0 || edges.Height() <= 0)
        return;
    painter.setPen(QPen(colour, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(edges.left, edges.top, edges.Width() - 1, edges.Height() - 1));
}

// A header that looks pressed: dark top and left, light bottom and right,
// on the rectangle whose right and bottom are outside.
void SunkenEdge(QPainter& painter, const Edges& edges)
{
    const int right = edges.right - 1, bottom = edges.bottom - 1;
    painter.setPen(QPen(System(SystemColour::DarkShadow), 0));
    painter.drawLine(edges.left, edges.top, right - 1, edges.top);
    painter.drawLine(edges.left, edges.top, edges.left, bottom - 1);
    painter.setPen(QPen(System(SystemColour::ButtonLight), 0));
    painter.drawLine(right, edges.top, right, bottom);
    painter.drawLine(edges.left, bottom, right, bottom);
}

// A raised header: light top and left, dark right and bottom, on the cell's
// own pixels (the right and bottom ones are where the grid lines would be).
void RaisedEdge(QPainter& painter, const Edges& edges)
{
    painter.setPen(QPen(System(SystemColour::ButtonLight), 0));
    painter.drawLine(edges.left, edges.top, edges.right - 1, edges.top);
    painter.drawLine(edges.left, edges.top, edges.left, edges.bottom - 1);
    painter.setPen(QPen(System(SystemColour::DarkShadow), 0));
    painter.drawLine(edges.right, edges.top, edges.right, edges.bottom);
    painter.drawLine(edges.right, edges.bottom, edges.left + 1, edges.bottom);
}

// The sort order's triangle against the right edge (or centred for upward
// text); the right edge then moves left past it.
void SortArrow(QPainter& painter, Edges& edges, bool ascending, bool vertical)
{
    int size = QFontMetrics(painter.font()).height() - 4;
    if (size >= edges.Height())
        size = edges.Height() - 4;
    if (size <= 0 || edges.left + size >= edges.right)
        return;
    const int left = vertical ? (edges.left + edges.right - size) / 2 : edges.right - size;
    const int top = edges.top + (edges.Height() - size) / 2;
    const QPoint apex(left + size / 2, ascending ? top : top + size);
    const QPoint baseLeft(left, ascending ? top + size : top);
    const QPoint baseRight(left + size, ascending ? top + size : top);
    painter.setPen(QPen(System(SystemColour::ButtonShadow), 0));
    painter.drawLine(apex, baseLeft);
    painter.drawLine(baseLeft, baseRight);
    painter.setPen(QPen(System(SystemColour::ButtonLight), 0));
    painter.drawLine(baseRight, apex);
    if (!vertical)
        edges.right -= size;
}

void DrawText(QPainter& painter, const QRect& box, const QString& text, std::uint32_t format, bool vertical)
{
    if (!vertical) {
        platform::DrawFormattedText(painter, box, text, format);
        return;
    }
    // Upward text: the box turned a quarter to the left.
    painter.save();
    painter.translate(box.bottomLeft() + QPoint(0, 1));
    painter.rotate(-90);
    platform::DrawFormattedText(painter, QRect(0, 0, box.height(), box.width()), text, format);
    painter.restore();
}

}  // namespace

bool CGridCellBase::Draw(QPainter& painter, int row, int column, QRect rect, bool eraseBackground,
                         const grid::CellContext& context)
{
    if (!context.defaultCell || rect.width() <= 0 || rect.height() <= 0)
        return false;
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);

    Colour text = context.TextColourOf(*this);
    const Colour back = context.BackColourOf(*this);
    if (!GetBackColour().IsDefault())
        eraseBackground = true;  // a colour of its own is always painted
    const bool gridLines = context.gridLines != grid::GridLines::None;
    Edges edges{rect.left(), rect.top(), rect.right(), rect.bottom()};
    const Edges outside{edges.left, edges.top, edges.right + 1, edges.bottom + 1};
    const bool selected = context.Has(CellSelected);
    if (context.Has(CellFocused | CellDropHighlighted)) {
        Colour fill = back;
        if (selected) {
            fill = platform::SystemColourOf(SystemColour::Highlight);
            text = platform::SystemColourOf(SystemColour::HighlightText);
            eraseBackground = true;
        }
        if (eraseBackground)
            painter.fillRect(outside.Outside(), fill.ToQColor());
        if (context.frameFocusCell)
            Frame(painter, gridLines ? edges : outside, text.ToQColor());
    } else if (selected) {
        painter.fillRect(outside.Outside(), System(SystemColour::Highlight));
        text = platform::SystemColourOf(SystemColour::HighlightText);
    } else if (eraseBackground) {
        painter.fillRect(outside.Outside(), back.ToQColor());
    }

    if (context.Has(CellFixed) && gridLines) {
        const grid::CellPos focus = context.focus;
        if (context.highlightFocusHeaders && focus.IsValid() && (focus.row == row || focus.column == column)) {
            SunkenEdge(painter, outside);
            edges = {outside.left + 1, outside.top + 1, outside.right - 1, outside.bottom - 1};
        } else {
            RaisedEdge(painter, edges);
            edges = {edges.left + 1, edges.top + 1, edges.right - 1, edges.bottom - 1};
        }
    }

    if (const QFont* font = context.FontObjectOf(*this))
        painter.setFont(*font);
    const int margin = context.MarginOf(*this);
    edges = {edges.left + margin, edges.top + margin, edges.right - margin + 1, edges.bottom - margin + 1};

    if (const QPixmap* image = context.ImageOf(*this);
        image && image->width() <= edges.Width() && image->height() <= edges.Height())
        painter.drawPixmap(edges.left, edges.top, *image);

    const bool vertical = context.IsVertical(*this);
    if (column == context.sortColumn && row == 0)
        SortArrow(painter, edges, context.sortAscending, vertical);

    QRect box = edges.Outside();
    GetTextRect(box, context);
    box.adjust(0, 0, 1, 1);
    painter.setPen(text.ToQColor());
    DrawText(painter, box, platform::ShownText(GetText()), context.FormatOf(*this) | platform::TextNoPrefix, vertical);
    painter.restore();
    return true;
}
