#pragma once
// The switches of a grid that take effect the next time they are needed:
// what the user may select, resize and edit, and how the grid is drawn.
// List mode and drawing on or off change state at once and have their own
// operations on CGridCtrl.

#include <cstdint>

#include "platform/window/Colour.h"

namespace grid {

enum class GridLines { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

// Which rows auto-sizing measures; any combination.
enum AutoSizeStyle : std::uint32_t {
    AutoSizeFixedRows = 0x1,
    AutoSizeOtherRows = 0x2,
    AutoSizeAllRows = AutoSizeFixedRows | AutoSizeOtherRows,
};

struct GridOptions {
    GridLines gridLines = GridLines::Both;
    platform::Colour gridLineColour = platform::Colour::Rgb(192, 192, 192);
    platform::Colour backColour;          // the area outside the cells; the constructor sets the desktop's shadow colour
    bool editable = true;                 // cells may be edited, cut into and pasted into
    bool selectionEnabled = true;
    bool singleRowSelection = false;      // in list mode: one row at a time
    bool singleColumnSelection = false;   // a header click selects one column only
    bool rowSelectionFromHeaderColumn = true;  // a click in a fixed column selects rows
    bool columnSelectionFromHeaderRow = true;  // a click in a fixed row selects columns
    bool selectRowsFromColumn0 = false;   // row selection takes the fixed columns too
    bool sortOnHeaderClick = false;
    bool handleTab = true;                // Tab moves between cells
    bool tabLeavesGrid = false;           // with handleTab, Tab still moves to the next control
    bool doubleBuffering = true;          // paint through an off-screen picture
    bool highlightFocusHeaders = true;    // headers of the focus cell's row and column look pressed
    bool frameFocusCell = true;
    std::uint32_t autoSizeStyle = AutoSizeAllRows;
    bool allowRowResize = true;
    bool allowColumnResize = true;
    bool reopenHiddenRows = true;         // a divider drag can give a hidden row its height back
    bool reopenHiddenColumns = true;
    bool hideRowsByDrag = true;           // dragging a divider to 0 hides the row
    bool hideColumnsByDrag = true;
    int resizeCaptureRange = 3;           // pixels on either side of a divider
    int autoScrollInterval = 25;          // milliseconds between steps of a drag beyond the edge
};

}  // namespace grid
