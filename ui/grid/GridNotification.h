#pragma once
// What a grid tells its owner: a code and the cell concerned. The owner
// answers false to refuse an edit (BeginEdit, EndEdit); other answers are
// ignored.

#include <functional>

#include "ui/grid/CellRange.h"

namespace grid {

enum class GridNotify {
    Command = 0,              // the left button went up over a cell (posted)
    Click = -2,
    DoubleClick = -3,
    RightClick = -5,
    SelectionChanging = -100, // with the new focus cell
    SelectionChanged = -101,
    BeginEdit = -105,
    EndEdit = -106,
    ColumnClick = -108,       // a cell of a fixed row was clicked
};

struct GridNotification {
    GridNotify code;
    CellPos cell;
};

using NotifyHandler = std::function<bool(const GridNotification&)>;

}  // namespace grid
