#pragma once
// What a cell needs of its grid to draw or measure itself, handed down by the
// painter and by auto-sizing: the state it is drawn in (focus, selection,
// fixed), the default cell that supplies what the cell does not set itself,
// the focus cell, the sort order, the images and the drawing switches. A cell
// asks nothing else, so it can be drawn and measured without a grid.

#include <QSize>

#include <cstdint>
#include <vector>

#include "platform/window/Colour.h"
#include "ui/grid/CellRange.h"
#include "ui/grid/CellState.h"
#include "ui/grid/GridOptions.h"

class CGridCellBase;
class QFont;
class QPixmap;

namespace platform {
struct FontDescription;
}

namespace grid {

struct CellContext {
    std::uint32_t state = 0;                     // CellState bits the cell is drawn and measured with
    const CGridCellBase* defaultCell = nullptr;  // not owned; without one a cell draws nothing
    QSize defaultSize;                           // the default cell's width and height: a cell without a font's size
    CellPos focus;                               // the focus cell: the headers of its row and column look pressed
    int sortColumn = -1;                         // the column whose header shows the sort order; -1 for none
    bool sortAscending = true;
    const std::vector<QPixmap>* images = nullptr;  // images for cells by index; not owned; nullptr for none
    GridLines gridLines = GridLines::Both;
    bool frameFocusCell = true;
    bool highlightFocusHeaders = true;  // with grid lines, the focus cell's headers look pressed

    bool Has(std::uint32_t bits) const { return (state & bits) != 0; }

    // The cell's own format, margin, font and colours, or else the default cell's.
    std::uint32_t FormatOf(const CGridCellBase& cell) const;
    int MarginOf(const CGridCellBase& cell) const;
    const platform::FontDescription* FontOf(const CGridCellBase& cell) const;
    const QFont* FontObjectOf(const CGridCellBase& cell) const;
    platform::Colour TextColourOf(const CGridCellBase& cell) const;
    platform::Colour BackColourOf(const CGridCellBase& cell) const;
    // The cell's image, nullptr when its index names none of the images.
    const QPixmap* ImageOf(const CGridCellBase& cell) const;
    // Upward or downward text: the font's escapement is 900 or -900.
    bool IsVertical(const CGridCellBase& cell) const;
};

}  // namespace grid
