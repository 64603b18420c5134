#pragma once
// The table behind a grid: rows and columns of cells, row heights and column
// widths, how many leading rows and columns are fixed headers, the four
// default cells, the selection state and the sort order. It knows nothing of
// windows: CGridCtrl changes it and then repaints what changed. Its cells
// know nothing of it: each is drawn and measured in the context ContextOf
// gives it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ui/grid/CGridCellBase.h"
#include "ui/grid/CGridDefaultCell.h"
#include "ui/grid/CellContext.h"
#include "ui/grid/CellRange.h"
#include "ui/grid/GridGeometry.h"

namespace grid {

class GridModel {
public:
    // Makes the object of a new cell; the model sets it up for its place.
    using CellFactory = std::function<std::unique_ptr<CGridCellBase>()>;
    // Orders two cells: below 0 when a comes first, 0 when equal, above 0 otherwise.
    using Compare = std::function<int(const CGridCellBase& a, const CGridCellBase& b)>;

    GridModel();
    ~GridModel();
    GridModel(const GridModel&) = delete;
    GridModel& operator=(const GridModel&) = delete;

    int RowCount() const { return m_rowCount; }
    int ColumnCount() const { return m_columnCount; }
    int FixedRowCount() const { return m_fixedRows; }
    int FixedColumnCount() const { return m_fixedColumns; }

    // Each returns false, changing nothing, for a negative count, and false when
    // memory ran out: new rows made before then stay; new columns are taken
    // back so that every row keeps one cell per column.
    bool SetRowCount(int count);
    bool SetColumnCount(int count);
    // Also clears the selection and the focus, and raises the row (column)
    // count to the fixed count when that is smaller.
    bool SetFixedRowCount(int count);
    bool SetFixedColumnCount(int count);
    // Every cell, row and column goes; the counts become 0.
    void DeleteAllItems();

    // nullptr outside the table.
    CGridCellBase* GetCell(int row, int column) const;
    // In a fixed row or a fixed column.
    bool IsCellFixed(int row, int column) const { return row < m_fixedRows || column < m_fixedColumns; }
    void SetCellFactory(CellFactory factory) { m_factory = std::move(factory); }

    // False outside the table. Marks the cell modified.
    bool SetItemText(int row, int column, std::string_view text);
    // Empty outside the table.
    const std::string& GetItemText(int row, int column) const;
    // Stores the state word, keeping the set of selected cells in step.
    void SetItemState(int row, int column, std::uint32_t state);
    std::uint32_t GetItemState(int row, int column) const;
    // Marks the cell modified (when it exists) and the table changed; a change
    // in the sort column, or of no single column, ends the sort order. Returns
    // the sort column that ended, -1 for none.
    int SetModified(int row, int column);
    bool IsModified() const { return m_modified; }

    // -1 outside the table.
    int GetRowHeight(int row) const;
    int GetColumnWidth(int column) const;
    // False outside the table or for a negative size.
    bool SetRowHeight(int row, int height);
    bool SetColumnWidth(int column, int width);
    int FixedRowHeight() const { return FixedExtent(Rows()); }
    int FixedColumnWidth() const { return FixedExtent(Columns()); }
    int TotalHeight() const { return TotalExtent(Rows()); }
    int TotalWidth() const { return TotalExtent(Columns()); }
    Axis Rows() const { return {m_rowHeights, m_fixedRows}; }
    Axis Columns() const { return {m_columnWidths, m_fixedColumns}; }

    // Normal cells, fixed-column cells, fixed-row cells, corner cells.
    CGridDefaultCell* DefaultCell(bool inFixedRow, bool inFixedColumn);
    const CGridDefaultCell* DefaultCell(bool inFixedRow, bool inFixedColumn) const;
    // The context a cell is drawn and measured in: base (the grid's images
    // and drawing switches) with the cell's state, the default cell of its
    // kind (by its fixed-row and fixed-column bits), the focus and the sort order.
    CellContext ContextOf(const CGridCellBase& cell, CellContext base) const;

    // Selection state.
    const std::set<CellPos>& Selected() const { return m_selected; }
    std::set<CellPos>& PreviouslySelected() { return m_previouslySelected; }
    CellPos Focus() const { return m_focus; }
    // Moves the focus, keeping the cells' focused bits in step: a position in
    // the fixed rows or columns goes to the first scrolling row or column, and
    // one the table does not have is no focus. Returns the new focus.
    CellPos MoveFocus(CellPos cell);
    // Where Shift extends a selection from.
    CellPos SelectionStart() const { return m_selectionStart; }
    void SetSelectionStart(CellPos cell) { m_selectionStart = cell; }
    // Selects (or deselects) the cells of range, which is first kept out of
    // the fixed rows and, unless fixedColumnsToo, the fixed columns. With
    // select, the old selection is first replaced by the previously selected
    // cells (with Previous::Reselect). Returns the cells whose state changed.
    enum class Previous { Reselect, Forget };
    std::vector<CellPos> SelectRange(CellRange range, bool select, bool fixedColumnsToo, Previous previous);
    // The smallest range holding every selected cell; invalid when none is.
    CellRange SelectionBounds() const;
    // Deselects everything, forgets the previous selection and the focus.
    void ClearSelectionAndFocus();

    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_sortAscending; }
    void SetSortColumn(int column) { m_sortColumn = column; }
    // Orders the rows below the fixed rows by the cells of column, keeping
    // rows whose cells compare equal in their order; heights move with their
    // rows. Without compare, texts compare by character codes.
    void SortRows(int column, bool ascending, const Compare& compare);

private:
    using Row = std::vector<std::unique_ptr<CGridCellBase>>;

    std::unique_ptr<CGridCellBase> CreateCell(int row, int column) const;
    void DestroyCell(int row, int column);
    bool AddRows(int count);
    bool AddColumns(int count);
    enum class Lines { Rows, Columns };
    bool SetFixedCount(Lines lines, int count);
    void MarkFixed(Lines lines, int from, int to, bool fixed);

    CellFactory m_factory;
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    std::vector<int> m_rowHeights;
    std::vector<int> m_columnWidths;
    std::vector<Row> m_rows;
    std::array<CGridDefaultCell, 4> m_defaultCells;  // normal, fixed column, fixed row, corner
    bool m_modified = false;
    std::set<CellPos> m_selected;
    std::set<CellPos> m_previouslySelected;  // kept while Ctrl extends a selection
    CellPos m_focus;
    CellPos m_selectionStart;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};

// Compares code page 932 texts by character codes: a double-byte character
// counts as its lead byte times 256 plus its second byte.
int CompareCp932(std::string_view a, std::string_view b);

}  // namespace grid
