#pragma once
// Fits the rows and columns of a grid's table to their cells: each cell is
// measured in its context, and a row becomes as tall, a column as wide, as
// its largest cell. Hidden rows and columns (size 0) stay hidden. Each pass
// measures a distinct text once per font.

#include <cstdint>

namespace grid {

class GridModel;
struct CellContext;

// The rows of the auto-size style's range (AutoSizeStyle bits) and every
// column; base is the grid's context, which each cell's fills in. With no
// row or no column to measure the sizes stay.
void AutoSizeAll(GridModel& model, std::uint32_t style, const CellContext& base);
// One column over the rows of the style's range; false, changing nothing,
// for a hidden or missing column.
bool AutoSizeColumn(GridModel& model, int column, std::uint32_t style, const CellContext& base);
// One row over all columns; false for a hidden or missing row.
bool AutoSizeRow(GridModel& model, int row, const CellContext& base);
// Every shown column, each on its own.
void AutoSizeColumns(GridModel& model, std::uint32_t style, const CellContext& base);

}  // namespace grid
