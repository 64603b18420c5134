/*
 * Turns row heights and column widths into screen positions and keeps no state of its own. An Axis
 * is a non-owning span of sizes plus a fixed count, so the sizes must outlive any Axis or Layout
 * built on them. MakeLayout turns scroll positions into the first scrolling row and column through
 * FirstScrolling, and the cell, visibility and screen-area functions all read that topLeft. Fixed
 * indices are placed from pixel 0, and scrolling ones from the fixed extent on, starting at
 * topLeft; a scrolling index before topLeft has no position. Each query walks the sizes again,
 * since nothing is cached.
 */
#include "ui/grid/GridGeometry.h"

#include <numeric>

namespace grid {
namespace {

// Sum of the sizes from begin up to, not including, end.
int ExtentBetween(const Axis& axis, int begin, int end)
{
    // Gives 0 when begin is not below end.
    int sum = 0;
    for (int index = begin; index < end; ++index)
        sum += axis.Size(index);
    return sum;
}

bool InRange(const Axis& axis, int index)
{
    return index >= 0 && index < axis.Count();
}

// The first index from index on with a size above 0; Count() when there is none.
int ShownFrom(const Axis& axis, int index)
{
    while (index < axis.Count() && axis.Size(index) == 0)
        ++index;
    return index;
}

}  // namespace

int FixedExtent(const Axis& axis)
{
    // The min keeps a fixed count larger than the axis from reading past its last size.
    return ExtentBetween(axis, 0, std::min(axis.fixed, axis.Count()));
}

int TotalExtent(const Axis& axis)
{
    return std::accumulate(axis.sizes.begin(), axis.sizes.end(), 0);
}

int FirstScrolling(const Axis& axis, int position)
{
    // Example: fixed 1, sizes {20, 30, 30, 30}, position 45: the sum reaches 30 and then 60, and 3
    // is returned, since index 2 starts at 30, before the position. Position 0 gives fixed, and
    // the index stops advancing at Count() - 1, so a position beyond the total lands there.
    int index = axis.fixed;
    int sum = 0;
    while (sum < position && index < axis.Count() - 1) {
        sum += axis.Size(index);
        ++index;
    }
    return index;
}

AxisSpan VisibleSpan(const Axis& axis, int first, int clientExtent)
{
    // Whole sizes are added after the fixed extent until end reaches the client, so end may pass
    // clientExtent. Example: fixed extent 20, client 100, sizes of 30 from first: 50, 80, 110,
    // giving last first + 2 and end 110.
    int end = FixedExtent(axis);
    int index = first;
    while (end < clientExtent && index < axis.Count()) {
        end += axis.Size(index);
        ++index;
    }
    return {index - 1, end};
}

std::optional<int> StartOf(const Axis& axis, int first, int index)
{
    // Fixed indices are placed from 0 whatever first is; scrolling ones only from first on, after
    // the whole fixed extent.
    if (!InRange(axis, index))
        return std::nullopt;
    if (index < axis.fixed)
        return ExtentBetween(axis, 0, index);
    if (index < first)
        return std::nullopt;
    return FixedExtent(axis) + ExtentBetween(axis, first, index);
}

int IndexAt(const Axis& axis, int first, int coordinate)
{
    // The coordinate picks the run to search: the fixed run from 0 when below the fixed extent,
    // otherwise the scrolling run from first. A zero size never lifts edge past the coordinate, so
    // a hidden index is never returned, and a coordinate past the run's end gives -1.
    if (coordinate < 0)
        return -1;
    const int fixedExtent = FixedExtent(axis);
    int edge = 0;
    int index = 0;
    int end = axis.fixed;
    if (coordinate >= fixedExtent) {
        edge = fixedExtent;
        index = first;
        end = axis.Count();
    }
    for (; index < end; ++index) {
        edge += axis.Size(index);
        if (edge > coordinate)
            return index;
    }
    return -1;
}

Layout MakeLayout(Axis rows, Axis columns, QPoint scrollPosition, QSize client)
{
    // CellPos takes the row first, so the y position goes with the rows.
    const CellPos topLeft{FirstScrolling(rows, scrollPosition.y()), FirstScrolling(columns, scrollPosition.x())};
    return {rows, columns, topLeft, client};
}

std::optional<QPoint> CellOrigin(const Layout& layout, int row, int column)
{
    const std::optional<int> x = StartOf(layout.columns, layout.topLeft.column, column);
    const std::optional<int> y = StartOf(layout.rows, layout.topLeft.row, row);
    // A cell is placed only when both its row and its column are.
    if (!x || !y)
        return std::nullopt;
    return QPoint(*x, *y);
}

std::optional<QRect> CellRect(const Layout& layout, int row, int column)
{
    const std::optional<QPoint> origin = CellOrigin(layout, row, column);
    if (!origin)
        return std::nullopt;
    return QRect(*origin, QSize(layout.columns.Size(column), layout.rows.Size(row)));
}

CellPos CellAt(const Layout& layout, QPoint point)
{
    return {IndexAt(layout.rows, layout.topLeft.row, point.y()),
            IndexAt(layout.columns, layout.topLeft.column, point.x())};
}

bool IsCellVisible(const Layout& layout, int row, int column)
{
    const std::optional<QPoint> origin = CellOrigin(layout, row, column);
    // Only the start is checked, so a cell cut off at the right or bottom edge still counts as
    // visible.
    return origin && origin->x() < layout.client.width() && origin->y() < layout.client.height();
}

VisibleArea VisibleNonFixed(const Layout& layout)
{
    const AxisSpan rows = VisibleSpan(layout.rows, layout.topLeft.row, layout.client.height());
    const AxisSpan columns = VisibleSpan(layout.columns, layout.topLeft.column, layout.client.width());
    const CellRange range{layout.topLeft.row, layout.topLeft.column, rows.last, columns.last};
    // The rect stops at the client even when the last shown cell runs past it.
    const QRect rect(0, 0, std::min(columns.end, layout.client.width()), std::min(rows.end, layout.client.height()));
    return {range, rect};
}

std::vector<QRect> ScreenAreaOf(const Layout& layout, const std::vector<CellPos>& cells)
{
    std::vector<QRect> area;
    if (cells.empty())
        return area;
    // The loop widens this to the bounding range of all cells, so gaps between the given cells are
    // covered too.
    CellRange bounds{cells.front().row, cells.front().column, cells.front().row, cells.front().column};
    for (const CellPos cell : cells)
        bounds = {std::min(bounds.top, cell.row), std::min(bounds.left, cell.column), std::max(bounds.bottom, cell.row),
                  std::max(bounds.right, cell.column)};
    const CellRange shown = VisibleNonFixed(layout).range;
    // Each direction splits into its fixed part and its part within the shown scrolling range;
    // e.g. fixed rows 1, bounds rows 0 to 5 and shown rows 3 to 10 give parts 0 to 0 and 3 to 5.
    // The combinations give up to four rectangles, and one is skipped when CellRange::IsValid
    // rejects it.
    const std::pair<int, int> rowParts[] = {{bounds.top, std::min(bounds.bottom, layout.rows.fixed - 1)},
                                            {std::max(bounds.top, shown.top), std::min(bounds.bottom, shown.bottom)}};
    const std::pair<int, int> columnParts[] = {
        {bounds.left, std::min(bounds.right, layout.columns.fixed - 1)},
        {std::max(bounds.left, shown.left), std::min(bounds.right, shown.right)}};
    for (const auto& [top, bottom] : rowParts)
        for (const auto& [left, right] : columnParts) {
            if (!CellRange{top, left, bottom, right}.IsValid())
                continue;
            const std::optional<QRect> first = CellRect(layout, top, left);
            const std::optional<QRect> last = CellRect(layout, bottom, right);
            // Each rectangle runs from the first cell's top-left to the last cell's bottom-right,
            // plus one pixel right and down.
            if (first && last)
                area.push_back(QRect(first->topLeft(), last->bottomRight()).adjusted(0, 0, 1, 1));
        }
    return area;
}

int ScrollTarget(const Axis& axis, ScrollStep step, int position, int maximum, int clientExtent)
{
    const int first = FirstScrolling(axis, position);
    // A page is the client less the fixed extent, never below 0.
    const int page = std::max(0, clientExtent - FixedExtent(axis));
    int target = position;
    switch (step) {
    case ScrollStep::LineForward:
        if (position < maximum) {
            // A line forward moves by the first non-hidden size at or after first; when all the
            // rest are hidden, the position stays.
            const int shown = ShownFrom(axis, first);
            if (shown < axis.Count())
                target = position + axis.Size(shown);
        }
        break;
    case ScrollStep::LineBack:
        // Stepping back passes over hidden ones but stops at the first scrolling index, whose size
        // is used even when it is 0.
        if (position > 0 && first > axis.fixed) {
            int shown = first - 1;
            while (shown > axis.fixed && axis.Size(shown) == 0)
                --shown;
            target = position - axis.Size(shown);
        }
        break;
    case ScrollStep::PageForward:
        if (position < maximum)
            target = position + page;
        break;
    case ScrollStep::PageBack:
        if (position > 0)
            target = position - page;
        break;
    case ScrollStep::ToStart:
        target = 0;
        break;
    case ScrollStep::ToEnd:
        target = maximum;
        break;
    }
    // Every step is clamped, so a negative maximum gives 0, and a page past either end lands on 0
    // or on maximum.
    return std::clamp(target, 0, std::max(0, maximum));
}

ScrollBars LayoutScrollBars(const Axis& rows, const Axis& columns, QSize fullClient, QSize barExtent)
{
    const int fixedHeight = FixedExtent(rows);
    const int fixedWidth = FixedExtent(columns);
    ScrollBars bars;
    // A client no larger than the fixed area in either direction gets no bars.
    if (fullClient.width() <= fixedWidth || fullClient.height() <= fixedHeight)
        return bars;
    const int scrollHeight = TotalExtent(rows) - fixedHeight;
    const int scrollWidth = TotalExtent(columns) - fixedWidth;
    int width = fullClient.width();
    int height = fullClient.height();
    // The vertical bar is decided first, with the full height; it narrows the room for columns,
    // and a horizontal bar then narrows the height, so the vertical test is made again. Example:
    // rows totalling 500, fixed 20, client height 300: 280 is below 480, so the width loses a bar.
    if (height - fixedHeight < scrollHeight)
        width -= barExtent.width();
    const int availableWidth = width - fixedWidth;
    if (availableWidth < scrollWidth)
        height -= barExtent.height();
    const int availableHeight = height - fixedHeight;
    if (availableHeight < scrollHeight) {
        bars.vertical = true;
        // With no horizontal bar in the example above, verticalMax is 479 and the page 280, so
        // VerticalLimit gives 200.
        bars.verticalMax = scrollHeight - 1;
        bars.verticalPage = availableHeight;
    }
    if (availableWidth < scrollWidth) {
        bars.horizontal = true;
        bars.horizontalMax = scrollWidth - 1;
        bars.horizontalPage = availableWidth;
    }
    return bars;
}

}  // namespace grid
