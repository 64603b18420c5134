// How a cell draws and measures itself: background, focus frame, header
// edges, image, sort arrow and text, and the size its contents need.
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include "platform/window/EditedText.h"
#include "platform/window/TextFormat.h"
#include "ui/grid/CGridCellBase.h"
#include "ui/grid/CGridCtrl.h"
#include "ui/grid/CGridDefaultCell.h"
#include "ui/grid/GridPainter.h"
#include "ui/grid/TextMeasure.h"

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

const QPixmap* ImageOf(const CGridCellBase& cell)
{
    const CGridCtrl* grid = cell.GetGrid();
    const std::vector<QPixmap>* images = grid ? grid->GetImageList() : nullptr;
    const int index = cell.GetImage();
    if (!images || index < 0 || index >= static_cast<int>(images->size()))
        return nullptr;
    return &(*images)[static_cast<std::size_t>(index)];
}

bool IsVertical(const CGridCellBase& cell)
{
    const platform::FontDescription* font = cell.GetFont();
    return font && (font->escapement == 900 || font->escapement == -900);
}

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

bool CGridCellBase::Draw(QPainter& painter, int row, int column, QRect rect, bool eraseBackground)
{
    CGridCtrl* grid = GetGrid();
    if (!grid || rect.width() <= 0 || rect.height() <= 0)
        return false;
    const CGridDefaultCell* fallback = GetDefaultCell();
    if (!fallback)
        return false;
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);

    Colour text = GetTextColour().IsDefault() ? fallback->GetTextColour() : GetTextColour();
    Colour back = fallback->GetBackColour();
    if (!GetBackColour().IsDefault()) {
        back = GetBackColour();
        eraseBackground = true;
    }
    const bool gridLines = grid->Options().gridLines != grid::GridLines::None;
    Edges edges{rect.left(), rect.top(), rect.right(), rect.bottom()};
    const Edges outside{edges.left, edges.top, edges.right + 1, edges.bottom + 1};
    if (IsFocused() || IsDropHighlighted()) {
        if (IsSelected()) {
            back = platform::SystemColourOf(SystemColour::Highlight);
            text = platform::SystemColourOf(SystemColour::HighlightText);
            eraseBackground = true;
        }
        if (eraseBackground)
            grid::FillBetween(painter, outside.left, outside.top, outside.right, outside.bottom, back.ToQColor());
        if (grid->Options().frameFocusCell)
            Frame(painter, gridLines ? edges : outside, text.ToQColor());
    } else if (IsSelected()) {
        grid::FillBetween(painter, outside.left, outside.top, outside.right, outside.bottom,
                          System(SystemColour::Highlight));
        text = platform::SystemColourOf(SystemColour::HighlightText);
    } else if (eraseBackground) {
        grid::FillBetween(painter, outside.left, outside.top, outside.right, outside.bottom, back.ToQColor());
    }

    if (IsFixed() && gridLines) {
        const grid::CellPos focus = grid->GetFocusCell();
        if (grid->Options().highlightFocusHeaders && focus.IsValid() && (focus.row == row || focus.column == column)) {
            SunkenEdge(painter, outside);
            edges = {outside.left + 1, outside.top + 1, outside.right - 1, outside.bottom - 1};
        } else {
            RaisedEdge(painter, edges);
            edges = {edges.left + 1, edges.top + 1, edges.right - 1, edges.bottom - 1};
        }
    }

    if (const QFont* font = GetFontObject())
        painter.setFont(*font);
    const int margin = GetMargin();
    edges = {edges.left + margin, edges.top + margin, edges.right - margin + 1, edges.bottom - margin + 1};

    if (const QPixmap* image = ImageOf(*this);
        image && image->width() <= edges.Width() && image->height() <= edges.Height())
        painter.drawPixmap(edges.left, edges.top, *image);

    if (column == grid->GetSortColumn() && row == 0)
        SortArrow(painter, edges, grid->GetSortAscending(), IsVertical(*this));

    QRect box = edges.Outside();
    GetTextRect(box);
    box.adjust(0, 0, 1, 1);
    painter.setPen(text.ToQColor());
    DrawText(painter, box, platform::ShownText(GetText()), GetFormat() | platform::TextNoPrefix, IsVertical(*this));
    painter.restore();
    return true;
}

bool CGridCellBase::GetTextRect(QRect& rect) const
{
    if (const QPixmap* image = ImageOf(*this))
        rect.setLeft(rect.left() + image->width() + GetMargin() + 1);
    return true;
}

bool CGridCellBase::GetTipTextRect(QRect& rect) const
{
    return GetTextRect(rect);
}

QSize CGridCellBase::GetTextExtent(std::string_view text, grid::TextMeasure* measure) const
{
    const CGridDefaultCell* fallback = GetDefaultCell();
    if (!fallback)
        return QSize(0, 0);
    // A cell's text is always there, if empty; only without a font to measure
    // with does the default cell's size stand in.
    const QFont* font = GetFontObject();
    if (!font)
        return QSize(fallback->GetWidth(), fallback->GetHeight());
    grid::TextMeasure local;
    QSize size = (measure ? *measure : local).Extent(*font, text, GetFormat());
    const int margin = GetMargin();
    size += QSize(2 * margin, 2 * margin);
    if (IsVertical(*this))
        size = QSize(size.height(), size.width() + 4 * margin);
    return size;
}

QSize CGridCellBase::GetCellExtent(grid::TextMeasure* measure) const
{
    const QSize text = GetTextExtent(GetText(), measure);
    QSize image(0, 0);
    if (const QPixmap* picture = ImageOf(*this)) {
        const int margin = GetMargin();
        image = picture->size();
        if (text.width() > 2 * margin)
            image.rwidth() += margin;
        image.rheight() += 2 * margin;
    }
    QSize extent(text.width() + image.width() + 1, std::max(text.height(), image.height()) + 1);
    if (IsFixed())
        extent += QSize(1, 1);
    return extent;
}
