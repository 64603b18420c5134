/*
 * Sizes rows and columns of a GridModel from the extents its cells report. Each function picks its
 * rows through the style bits and takes every shown column. It measures each cell through
 * ExtentOf, in the cell's own context built on the grid's base, and writes the largest values
 * back. One TextMeasure is shared by all cells of a call; AutoSizeColumns gives each column a
 * call, and so a measure, of its own.
 */
#include "ui/grid/GridAutoSize.h"

#include <QSize>

#include <algorithm>
#include <optional>
#include <vector>

#include "ui/grid/CellContext.h"
#include "ui/grid/GridModel.h"
#include "ui/grid/TextMeasure.h"

namespace grid {
namespace {

// The indices from first up to end whose size (row height or column width) is above 0.
std::vector<int> ShownBetween(const Axis& axis, int first, int end)
{
    std::vector<int> shown;
    for (int index = first; index < end; ++index)
        if (axis.Size(index) > 0)
            shown.push_back(index);
    return shown;
}

// The rows the style measures.
std::vector<int> RowsOf(const GridModel& model, std::uint32_t style)
{
    // Neither style bit leaves first and end both at the fixed row count, giving an empty list;
    // both bits give every row from 0.
    const int first = (style & AutoSizeFixedRows) ? 0 : model.FixedRowCount();
    const int end = (style & AutoSizeOtherRows) ? model.RowCount() : model.FixedRowCount();
    return ShownBetween(model.Rows(), first, end);
}

// The size a cell needs; nullopt for a position without a cell.
std::optional<QSize> ExtentOf(const GridModel& model, int row, int column, const CellContext& base,
                              TextMeasure& measure)
{
    const CGridCellBase* cell = model.GetCell(row, column);
    if (!cell)
        return std::nullopt;
    return cell->GetCellExtent(model.ContextOf(*cell, base), &measure);
}

}  // namespace

void AutoSizeAll(GridModel& model, std::uint32_t style, const CellContext& base)
{
    const std::vector<int> rows = RowsOf(model, style);
    const std::vector<int> columns = ShownBetween(model.Columns(), 0, model.ColumnCount());
    // With nothing to measure, sizes stay as they are rather than dropping to nothing.
    if (rows.empty() || columns.empty())
        return;
    TextMeasure measure;
    // Shown rows drop to height 1 first so that each can shrink: a row of 30 whose tallest cell
    // needs 18 ends at max(1, 18) = 18, where starting from 30 would keep it at 30.
    for (const int row : rows)
        model.SetRowHeight(row, 1);
    for (const int column : columns) {
        int width = 0;
        // Reset for each column, so a missing cell in the first measured row counts as 0 by 0.
        QSize extent(0, 0);
        for (const int row : rows) {
            // A position without a cell repeats the extent before it.
            extent = ExtentOf(model, row, column, base, measure).value_or(extent);
            width = std::max(width, extent.width());
            model.SetRowHeight(row, std::max(model.GetRowHeight(row), extent.height()));
        }
        model.SetColumnWidth(column, width);
    }
}

bool AutoSizeColumn(GridModel& model, int column, std::uint32_t style, const CellContext& base)
{
    if (model.GetColumnWidth(column) <= 0)
        return false;
    TextMeasure measure;
    // -1 marks a column with no cell in any measured row, which keeps its width; the call still
    // returns true.
    int width = -1;
    for (const int row : RowsOf(model, style))
        if (const std::optional<QSize> extent = ExtentOf(model, row, column, base, measure))
            width = std::max(width, extent->width());
    if (width >= 0)
        model.SetColumnWidth(column, width);
    return true;
}

bool AutoSizeRow(GridModel& model, int row, const CellContext& base)
{
    if (model.GetRowHeight(row) <= 0)
        return false;
    TextMeasure measure;
    int height = -1;
    for (const int column : ShownBetween(model.Columns(), 0, model.ColumnCount()))
        if (const std::optional<QSize> extent = ExtentOf(model, row, column, base, measure))
            height = std::max(height, extent->height());
    if (height >= 0)
        model.SetRowHeight(row, height);
    return true;
}

void AutoSizeColumns(GridModel& model, std::uint32_t style, const CellContext& base)
{
    for (int column = 0; column < model.ColumnCount(); ++column)
        AutoSizeColumn(model, column, style, base);
}

}  // namespace grid
