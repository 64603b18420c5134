/*
 * Paints a grid into a clip box in layers: the background first, then four blocks of cells, then
 * the grid lines on top. Pixel positions come from the layout. fixedWidth and fixedHeight are the
 * extents of the fixed columns and rows, and the visible area gives the scrolling cells on screen
 * and their rectangle. Each block walks its rows and columns from a start pixel and adds their
 * sizes as it goes, so no cell rectangle is looked up.
 */
#include "ui/grid/GridPainter.h"

#include <QPainter>

#include "ui/grid/CellContext.h"
#include "ui/grid/GridModel.h"
#include "ui/grid/GridOptions.h"

namespace grid {
namespace {

// A block of cells drawn from a starting pixel: rows first … last from y,
// columns first … last from x.
struct Block {
    // y is the top pixel of firstRow and x the left pixel of firstColumn. A block whose last index
    // is below its first draws nothing.
    int firstRow, lastRow, y;
    int firstColumn, lastColumn, x;
};

// Fills the rectangle from (left, top) up to, not including, (right, bottom).
void FillBetween(QPainter& painter, int left, int top, int right, int bottom, const QColor& colour)
{
    // Empty or inverted rectangles are dropped instead of being passed to fillRect.
    if (right > left && bottom > top)
        painter.fillRect(QRect(left, top, right - left, bottom - top), colour);
}

QColor BackgroundOf(const GridModel& model, bool inFixedRow, bool inFixedColumn)
{
    // A default cell without a valid colour of its own falls back to the system window colour.
    const QColor colour = model.DefaultCell(inFixedRow, inFixedColumn)->GetBackColour().ToQColor();
    return colour.isValid() ? colour : platform::SystemColourOf(platform::SystemColour::Window).ToQColor();
}

// The background of everything the cells do not cover: the fixed parts in
// their default cells' colours, the scrolling cells' area in the normal
// colour, and the rest in the grid's own background colour.
void PaintBackground(QPainter& painter, const QRect& clip, const GridModel& model, const GridOptions& options,
                     int fixedWidth, int fixedHeight, const QRect& visible)
{
    // QRect's right() and bottom() are inclusive, so one is added to get the exclusive edges
    // FillBetween takes. For example, a clip at x 0 with width 100 has right() 99 and an edge at
    // 100.
    const int left = clip.left(), top = clip.top(), right = clip.right() + 1, bottom = clip.bottom() + 1;
    const int visibleRight = visible.right() + 1, visibleBottom = visible.bottom() + 1;
    // The corner is filled first, then the fixed columns down to the bottom of the visible cells,
    // then the fixed rows across to the visible right edge. The fixed-row fill starts one pixel
    // left of fixedWidth.
    if (left < fixedWidth && top < fixedHeight)
        FillBetween(painter, left, top, fixedWidth, fixedHeight, BackgroundOf(model, true, true));
    if (left < fixedWidth && fixedHeight < visibleBottom)
        FillBetween(painter, left, fixedHeight, fixedWidth, visibleBottom, BackgroundOf(model, false, true));
    if (top < fixedHeight && right > fixedWidth && left < visibleRight)
        FillBetween(painter, fixedWidth - 1, top, visibleRight, fixedHeight, BackgroundOf(model, true, false));
    // The scrolling cells' area is filled only where it meets the clip box, and never over the
    // fixed parts.
    const QRect cells = visible.intersected(clip);
    if (!cells.isEmpty())
        FillBetween(painter, std::max(cells.left(), fixedWidth), std::max(cells.top(), fixedHeight),
                    cells.right() + 1, cells.bottom() + 1, BackgroundOf(model, false, false));
    const QColor outside = options.backColour.ToQColor();
    // Right of the visible cells, the whole clip height gets the grid's own colour. Below them,
    // only the width up to visibleRight does, so that corner is filled once.
    if (visibleRight < right)
        FillBetween(painter, visibleRight, top, right, bottom, outside);
    if (visibleBottom < bottom && left < visibleRight)
        FillBetween(painter, left, visibleBottom, visibleRight, bottom, outside);
}

void DrawBlock(QPainter& painter, const QRect& clip, const GridModel& model, const CellContext& base,
               const Block& block)
{
    int top = block.y;
    for (int row = block.firstRow; row <= block.lastRow; ++row) {
        const int height = model.GetRowHeight(row);
        // Hidden rows take no pixels, so top does not move for them.
        if (height <= 0)
            continue;
        // Rows are laid out downward, so once one starts below the clip box, no later row can meet
        // it.
        if (top > clip.bottom())
            break;
        // A row wholly above the clip box is not drawn, but it still moves top down by its height.
        if (top + height - 1 < clip.top()) {
            top += height;
            continue;
        }
        int left = block.x;
        for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
            const int width = model.GetColumnWidth(column);
            if (width <= 0)
                continue;
            if (left > clip.right())
                break;
            // Only columns that reach into the clip box are drawn. For example, with clip.left()
            // at 50, a column at left 40 with width 10 ends at 49 and is skipped.
            if (left + width - 1 >= clip.left()) {
                if (CGridCellBase* cell = model.GetCell(row, column)) {
                    // The cell is given its coordinates before it draws, and the model derives its
                    // context from base.
                    cell->SetCoords(row, column);
                    cell->Draw(painter, row, column, QRect(left, top, width, height), false,
                               model.ContextOf(*cell, base));
                }
            }
            left += width;
        }
        top += height;
    }
}

void DrawGridLines(QPainter& painter, const GridModel& model, const GridOptions& options, const VisibleArea& visible,
                   int fixedWidth, int fixedHeight)
{
    const GridLines lines = options.gridLines;
    // A width of 0 gives Qt's cosmetic one-pixel pen.
    painter.setPen(QPen(options.gridLineColour.ToQColor(), 0));
    if (lines == GridLines::Vertical || lines == GridLines::Both) {
        int x = fixedWidth;
        for (int column = visible.range.left; column <= visible.range.right; ++column) {
            x += model.GetColumnWidth(column);
            // Each line lies on the last pixel of its column (x - 1) and runs from the bottom of
            // the fixed rows to the bottom of the visible area. A hidden column repeats the line
            // before it.
            painter.drawLine(x - 1, fixedHeight, x - 1, visible.rect.bottom());
        }
    }
    if (lines == GridLines::Horizontal || lines == GridLines::Both) {
        int y = fixedHeight;
        for (int row = visible.range.top; row <= visible.range.bottom; ++row) {
            y += model.GetRowHeight(row);
            painter.drawLine(fixedWidth, y - 1, visible.rect.right(), y - 1);
        }
    }
    // The painter is left with no pen.
    painter.setPen(Qt::NoPen);
}

}  // namespace

void PaintGrid(QPainter& painter, const QRect& clip, const GridModel& model, const GridOptions& options,
               const Layout& layout, const CellContext& base)
{
    // An empty clip box paints nothing, not even background.
    if (clip.isEmpty())
        return;
    const VisibleArea visible = VisibleNonFixed(layout);
    const int fixedWidth = FixedExtent(layout.columns);
    const int fixedHeight = FixedExtent(layout.rows);
    PaintBackground(painter, clip, model, options, fixedWidth, fixedHeight, visible.rect);

    const int fixedRows = layout.rows.fixed, fixedColumns = layout.columns.fixed;
    const CellRange& shown = visible.range;
    // Corner block: fixed rows and fixed columns from the origin. With no fixed rows or columns
    // the last index is -1, and the block is empty.
    DrawBlock(painter, clip, model, base, {0, fixedRows - 1, 0, 0, fixedColumns - 1, 0});
    // Next come the fixed columns for the shown rows, then the fixed rows for the shown columns,
    // then the body. The grid lines go over all of them.
    DrawBlock(painter, clip, model, base, {shown.top, shown.bottom, fixedHeight, 0, fixedColumns - 1, 0});
    DrawBlock(painter, clip, model, base, {0, fixedRows - 1, 0, shown.left, shown.right, fixedWidth});
    DrawBlock(painter, clip, model, base, {shown.top, shown.bottom, fixedHeight, shown.left, shown.right, fixedWidth});
    DrawGridLines(painter, model, options, visible, fixedWidth, fixedHeight);
}

}  // namespace grid
