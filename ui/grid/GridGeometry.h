#pragma once
// The arithmetic of a grid's layout on the screen, as plain functions of the
// row heights, column widths, fixed counts, scroll positions and client size:
// which cell starts the scrolling area, where a cell is, which cell is under a
// point, what is visible, where a scroll step lands and which scroll bars are
// needed. Cell rectangles include their right and bottom pixels; the first
// scrolling row is drawn right below the fixed rows, whatever part of the
// scroll position falls inside it.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "ui/grid/CellRange.h"

namespace grid {

// One direction of the table: rows with their heights, or columns with their widths.
struct Axis {
    std::span<const int> sizes;  // pixels; 0 hides a row or column
    int fixed = 0;               // how many leading ones are fixed (do not scroll)

    int Count() const { return static_cast<int>(sizes.size()); }
    int Size(int index) const { return sizes[static_cast<std::size_t>(index)]; }
};

// Sum of the fixed sizes; of all sizes.
int FixedExtent(const Axis& axis);
int TotalExtent(const Axis& axis);

// The first scrolling index shown right after the fixed ones at a scroll
// position: the first one whose start (counted from the first scrolling
// index) is at or past the position, but no further than the last index.
int FirstScrolling(const Axis& axis, int position);

// The scrolling indices shown from first on in a client of clientExtent
// pixels: the last one (less than first when none) and where it ends.
struct AxisSpan {
    int last = -1;
    int end = 0;  // the pixel after the last one shown
};
AxisSpan VisibleSpan(const Axis& axis, int first, int clientExtent);

// The pixel where index starts; nullopt when it does not exist or is a
// scrolling index before first.
std::optional<int> StartOf(const Axis& axis, int first, int index);

// The index that covers coordinate; -1 for none.
int IndexAt(const Axis& axis, int first, int coordinate);

// The whole grid: both directions, the scroll position and the client size.
struct Layout {
    Axis rows;
    Axis columns;
    CellPos topLeft;  // FirstScrolling of rows and columns
    QSize client;
};

// A layout with its top-left cell taken from the scroll positions.
Layout MakeLayout(Axis rows, Axis columns, QPoint scrollPosition, QSize client);

std::optional<QPoint> CellOrigin(const Layout& layout, int row, int column);
// The cell's pixels; nullopt as for CellOrigin.
std::optional<QRect> CellRect(const Layout& layout, int row, int column);
// The cell under point; either part -1 where the point is outside.
CellPos CellAt(const Layout& layout, QPoint point);
// A fixed row or column counts when it starts inside the client; a scrolling
// one when it is at or after the top-left cell and starts inside the client.
bool IsCellVisible(const Layout& layout, int row, int column);

// The scrolling cells in view, and the part of the client that all shown
// cells cover, from (0, 0).
struct VisibleArea {
    CellRange range;
    QRect rect;
};
VisibleArea VisibleNonFixed(const Layout& layout);

// Where the bounding range of cells is on screen: its parts in the fixed and
// in the shown scrolling rows and columns, each a rectangle with one pixel
// more to the right and bottom for the grid lines; none for a part that is
// not on screen.
std::vector<QRect> ScreenAreaOf(const Layout& layout, const std::vector<CellPos>& cells);

// Where a scroll step takes the position, between 0 and maximum (the largest
// position the scroll bar allows). A line moves by the size of the first
// shown (or the nearest hidden-skipping earlier) row or column; a page by the
// client size less the fixed ones.
enum class ScrollStep { LineForward, LineBack, PageForward, PageBack, ToStart, ToEnd };
int ScrollTarget(const Axis& axis, ScrollStep step, int position, int maximum, int clientExtent);

// Which scroll bars a grid needs in a client of fullClient pixels (the size
// with no scroll bar shown), and their ranges.
struct ScrollBars {
    bool horizontal = false;
    bool vertical = false;
    int horizontalMax = 0;  // the scrolled width less 1, 0 without the bar
    int verticalMax = 0;
    int horizontalPage = 0;  // the width the scrolling columns can use, 0 without the bar
    int verticalPage = 0;

    // The largest position each bar can take.
    int HorizontalLimit() const { return horizontal ? std::max(0, horizontalMax - horizontalPage + 1) : 0; }
    int VerticalLimit() const { return vertical ? std::max(0, verticalMax - verticalPage + 1) : 0; }
};
// barExtent: the width of a vertical bar and the height of a horizontal one.
ScrollBars LayoutScrollBars(const Axis& rows, const Axis& columns, QSize fullClient, QSize barExtent);

}  // namespace grid
