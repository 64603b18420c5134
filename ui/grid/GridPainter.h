#pragma once
// Paints the part of a grid inside a clip box: the background in at most six
// rectangles, then the cells in four passes (corner, header column, header
// row, body) through each cell's Draw without erasing, then the grid lines
// of the scrolling cells. Cells outside the clip box are not touched.

#include <QColor>
#include <QRect>

class CGridCtrl;
class QPainter;

namespace grid {

void PaintGrid(CGridCtrl& grid, QPainter& painter, const QRect& clip);

// Fills the rectangle from (left, top) up to, not including, (right, bottom).
void FillBetween(QPainter& painter, int left, int top, int right, int bottom, const QColor& colour);

}  // namespace grid
