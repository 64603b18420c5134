#include "ui/grid/GridPainter.h"

#include <QPainter>

#include "ui/grid/CGridCtrl.h"

namespace grid {
namespace {

// A block of cells drawn from a starting pixel: rows first … last from y,
// columns first … last from x.
struct Block {
    int firstRow, lastRow, y;
    int firstColumn, lastColumn, x;
};

QColor BackgroundOf(const CGridCtrl& grid, bool inFixedRow, bool inFixedColumn)
{
    const QColor colour = grid.GetDefaultCell(inFixedRow, inFixedColumn)->GetBackColour().ToQColor();
    return colour.isValid() ? colour : platform::SystemColourOf(platform::SystemColour::Window).ToQColor();
}

// The background of everything the cells do not cover: the fixed parts in
// their default cells' colours, the scrolling cells' area in the normal
// colour, and the rest in the grid's own background colour.
void PaintBackground(const CGridCtrl& grid, QPainter& painter, const QRect& clip, int fixedWidth, int fixedHeight,
                     const QRect& visible)
{
    const int left = clip.left(), top = clip.top(), right = clip.right() + 1, bottom = clip.bottom() + 1;
    const int visibleRight = visible.right() + 1, visibleBottom = visible.bottom() + 1;
    if (left < fixedWidth && top < fixedHeight)
        FillBetween(painter, left, top, fixedWidth, fixedHeight, BackgroundOf(grid, true, true));
    if (left < fixedWidth && fixedHeight < visibleBottom)
        FillBetween(painter, left, fixedHeight, fixedWidth, visibleBottom, BackgroundOf(grid, false, true));
    if (top < fixedHeight && right > fixedWidth && left < visibleRight)
        FillBetween(painter, fixedWidth - 1, top, visibleRight, fixedHeight, BackgroundOf(grid, true, false));
    const QRect cells = visible.intersected(clip);
    if (!cells.isEmpty())
        FillBetween(painter, std::max(cells.left(), fixedWidth), std::max(cells.top(), fixedHeight),
                    cells.right() + 1, cells.bottom() + 1, BackgroundOf(grid, false, false));
    const QColor outside = grid.Options().backColour.ToQColor();
    if (visibleRight < right)
        FillBetween(painter, visibleRight, top, right, bottom, outside);
    if (visibleBottom < bottom && left < visibleRight)
        FillBetween(painter, left, visibleBottom, visibleRight, bottom, outside);
}

void DrawBlock(CGridCtrl& grid, QPainter& painter, const QRect& clip, const Block& block)
{
    int top = block.y;
    for (int row = block.firstRow; row <= block.lastRow; ++row) {
        const int height = grid.GetRowHeight(row);
        if (height <= 0)
            continue;
        if (top > clip.bottom())
            break;
        if (top + height - 1 < clip.top()) {
            top += height;
            continue;
        }
        int left = block.x;
        for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
            const int width = grid.GetColumnWidth(column);
            if (width <= 0)
                continue;
            if (left > clip.right())
                break;
            if (left + width - 1 >= clip.left()) {
                if (CGridCellBase* cell = grid.GetCell(row, column)) {
                    cell->SetCoords(row, column);
                    cell->Draw(painter, row, column, QRect(left, top, width, height), false);
                }
            }
            left += width;
        }
        top += height;
    }
}

void DrawGridLines(const CGridCtrl& grid, QPainter& painter, const VisibleArea& visible, int fixedWidth,
                   int fixedHeight)
{
    const GridLines lines = grid.Options().gridLines;
    painter.setPen(QPen(grid.Options().gridLineColour.ToQColor(), 0));
    if (lines == GridLines::Vertical || lines == GridLines::Both) {
        int x = fixedWidth;
        for (int column = visible.range.left; column <= visible.range.right; ++column) {
            x += grid.GetColumnWidth(column);
            painter.drawLine(x - 1, fixedHeight, x - 1, visible.rect.bottom());
        }
    }
    if (lines == GridLines::Horizontal || lines == GridLines::Both) {
        int y = fixedHeight;
        for (int row = visible.range.top; row <= visible.range.bottom; ++row) {
            y += grid.GetRowHeight(row);
            painter.drawLine(fixedWidth, y - 1, visible.rect.right(), y - 1);
        }
    }
    painter.setPen(Qt::NoPen);
}

}  // namespace

void FillBetween(QPainter& painter, int left, int top, int right, int bottom, const QColor& colour)
{
    if (right > left && bottom > top)
        painter.fillRect(QRect(left, top, right - left, bottom - top), colour);
}

void PaintGrid(CGridCtrl& grid, QPainter& painter, const QRect& clip)
{
    if (!grid.IsDrawingAllowed() || clip.isEmpty())
        return;
    const Layout layout = grid.CurrentLayout();
    const VisibleArea visible = VisibleNonFixed(layout);
    const int fixedWidth = FixedExtent(layout.columns);
    const int fixedHeight = FixedExtent(layout.rows);
    PaintBackground(grid, painter, clip, fixedWidth, fixedHeight, visible.rect);

    const int fixedRows = layout.rows.fixed, fixedColumns = layout.columns.fixed;
    const CellRange& shown = visible.range;
    DrawBlock(grid, painter, clip, {0, fixedRows - 1, 0, 0, fixedColumns - 1, 0});
    DrawBlock(grid, painter, clip, {shown.top, shown.bottom, fixedHeight, 0, fixedColumns - 1, 0});
    DrawBlock(grid, painter, clip, {0, fixedRows - 1, 0, shown.left, shown.right, fixedWidth});
    DrawBlock(grid, painter, clip, {shown.top, shown.bottom, fixedHeight, shown.left, shown.right, fixedWidth});
    DrawGridLines(grid, painter, visible, fixedWidth, fixedHeight);
}

}  // namespace grid
