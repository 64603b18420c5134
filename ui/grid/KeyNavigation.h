#pragma once
// Where a navigation key takes the focus cell of a grid, as a plain function
// of the grid's sizes, scroll positions and focus: the arrows, Tab and
// Shift+Tab, Page Up/Down and Home/End with and without Ctrl. Hidden rows and
// columns (size 0) are passed over; the focus never goes into the fixed rows
// or columns.

#include <QPoint>
#include <QSize>

#include <optional>

#include "ui/grid/CellRange.h"
#include "ui/grid/GridGeometry.h"

namespace grid {

enum class NavigationKey { Up, Down, Left, Right, Tab, BackTab, PageUp, PageDown, Home, End };

// What a key needs to know of the grid.
struct NavigationState {
    Axis rows;
    Axis columns;
    CellPos focus;
    QPoint scroll;       // scroll positions
    QPoint scrollLimit;  // the largest positions the scroll bars allow
    QSize client;
};

struct Navigation {
    CellPos target;                          // the focus cell itself when the key moves nothing
    std::optional<int> horizontalScroll;     // positions to scroll to before moving
    std::optional<int> verticalScroll;
    bool passOn = false;                     // the key is not the grid's: Tab past the last cell
};

Navigation Navigate(const NavigationState& state, NavigationKey key, bool ctrl);

}  // namespace grid
