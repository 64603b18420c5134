#pragma once
// Paints the part of a grid's table inside a clip box: the background in at
// most six rectangles, then the cells in four passes (corner, header column,
// header row, body), each through its Draw in the context the model gives it
// and without erasing, then the grid lines of the scrolling cells. Cells
// outside the clip box are not touched.

#include <QRect>

class QPainter;

namespace grid {

class GridModel;
struct CellContext;
struct GridOptions;
struct Layout;

// base: the grid's images and drawing switches, which each cell's context starts from.
void PaintGrid(QPainter& painter, const QRect& clip, const GridModel& model, const GridOptions& options,
               const Layout& layout, const CellContext& base);

}  // namespace grid
