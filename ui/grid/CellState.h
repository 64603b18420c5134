#pragma once
// The bits of a cell's state word, which the grid keeps in each cell and
// hands to a cell's drawing in its context; the other bits carry no meaning.

#include <cstdint>

enum CellState : std::uint32_t {
    CellFocused = 0x01,
    CellSelected = 0x02,
    CellDropHighlighted = 0x04,  // drawn like the focus cell; only callers set it
    CellReadOnly = 0x08,
    CellFixed = 0x10,
    CellFixedRow = 0x20,   // a fixed-row cell has CellFixed | CellFixedRow
    CellFixedColumn = 0x40,
    CellModified = 0x80,
};
