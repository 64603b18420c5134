#pragma once
// A cell position and a rectangle of cells, as the grid's model, geometry and
// input pass them around. -1 stands for "none".

#include <algorithm>
#include <compare>

namespace grid {

struct CellPos {
    int row = -1;
    int column = -1;

    bool IsValid() const { return row >= 0 && column >= 0; }
    auto operator<=>(const CellPos&) const = default;
};

// Rows top … bottom and columns left … right, all included.
struct CellRange {
    int top = -1;
    int left = -1;
    int bottom = -1;
    int right = -1;

    bool IsValid() const { return top >= 0 && left >= 0 && bottom >= top && right >= left; }
    bool Contains(CellPos cell) const
    {
        return IsValid() && cell.row >= top && cell.row <= bottom && cell.column >= left && cell.column <= right;
    }
    CellPos TopLeft() const { return {top, left}; }
    bool operator==(const CellRange&) const = default;

    // The range between two corners given in any order.
    static CellRange Between(CellPos a, CellPos b)
    {
        return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
                std::max(a.column, b.column)};
    }
};

}  // namespace grid
