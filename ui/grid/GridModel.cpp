/*
 * Keeps the grid's table as a vector of rows, each a vector of owned cells, with row heights and
 * column widths held alongside; the counts and all three vectors are kept in step. Changes of size
 * go through SetRowCount and SetColumnCount: they destroy trailing cells or make new ones through
 * the factory, and each new cell is stamped with its coordinates, its fixed bits and the format of
 * the default cell of its kind. Selection lives both as a bit in each cell's state and as
 * positions in m_selected, and SetItemState keeps the two together. MarkFixed, MoveFocus and
 * SetModified write the state word directly, adding or clearing fixed, focused and modified bits.
 * SortRows moves whole rows below the fixed ones and then renumbers the cells' coordinates.
 */
#include "ui/grid/GridModel.h"

#include <algorithm>
#include <new>
#include <numeric>

#include "platform/text/LeadByte.h"
#include "ui/grid/CGridCell.h"

namespace grid {
namespace {

// GetItemText returns a reference, so a read outside the table needs an object that outlives the
// call to refer to.
const std::string kNoText;

}  // namespace

// The default factory makes plain CGridCell objects; SetCellFactory replaces it for cells made
// later.
GridModel::GridModel() : m_factory([] { return std::make_unique<CGridCell>(); })
{
    const platform::Colour windowText = platform::SystemColourOf(platform::SystemColour::WindowText);
    // Every kind takes the window text colour; kind 0 (normal cells) gets the window background,
    // and the fixed-column, fixed-row and corner kinds get the button face.
    for (std::size_t kind = 0; kind < m_defaultCells.size(); ++kind) {
        CGridDefaultCell& cell = m_defaultCells[kind];
        cell.SetTextColour(windowText);
        cell.SetBackColour(platform::SystemColourOf(kind == 0 ? platform::SystemColour::Window
                                                              : platform::SystemColour::ButtonFace));
    }
}

GridModel::~GridModel() = default;

CGridDefaultCell* GridModel::DefaultCell(bool inFixedRow, bool inFixedColumn)
{
    // The index is 2 for a fixed row plus 1 for a fixed column: a corner cell gives 3, a
    // fixed-column cell 1, matching the order of m_defaultCells.
    return &m_defaultCells[(inFixedRow ? 2 : 0) + (inFixedColumn ? 1 : 0)];
}

const CGridDefaultCell* GridModel::DefaultCell(bool inFixedRow, bool inFixedColumn) const
{
    return &m_defaultCells[(inFixedRow ? 2 : 0) + (inFixedColumn ? 1 : 0)];
}

CellContext GridModel::ContextOf(const CGridCellBase& cell, CellContext base) const
{
    // The kind comes from the cell's own fixed-row and fixed-column bits, not from the model's
    // fixed counts.
    const CGridDefaultCell* fallback = DefaultCell(cell.IsFixedRow(), cell.IsFixedColumn());
    base.state = cell.GetState();
    base.defaultCell = fallback;
    base.defaultSize = QSize(fallback->GetWidth(), fallback->GetHeight());
    base.focus = m_focus;
    base.sortColumn = m_sortColumn;
    base.sortAscending = m_sortAscending;
    return base;
}

std::unique_ptr<CGridCellBase> GridModel::CreateCell(int row, int column) const
{
    std::unique_ptr<CGridCellBase> cell = m_factory();
    cell->SetCoords(row, column);
    // With 1 fixed row and 1 fixed column, cell (0,3) gets CellFixed and CellFixedRow, and cell
    // (0,0) gets both fixed bits.
    std::uint32_t state = cell->GetState();
    if (column < m_fixedColumns)
        state |= CellFixed | CellFixedColumn;
    if (row < m_fixedRows)
        state |= CellFixed | CellFixedRow;
    cell->SetState(state);
    const CGridDefaultCell* fallback = DefaultCell(row < m_fixedRows, column < m_fixedColumns);
    cell->SetFormat(fallback->GetFormat());
    return cell;
}

void GridModel::DestroyCell(int row, int column)
{
    // This must come before the reset: once the pointer is null, GetCell returns nullptr,
    // SetItemState does nothing, and the position would stay in m_selected.
    SetItemState(row, column, 0);
    // A position that is gone must not come back selected when the table grows again.
    m_previouslySelected.erase({row, column});
    m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].reset();
}

bool GridModel::SetRowCount(int count)
{
    if (count < 0)
        return false;
    if (count == m_rowCount)
        return true;
    if (count < m_fixedRows)
        m_fixedRows = count;
    // The focus is dropped when its row goes.
    if (m_focus.row >= count)
        m_focus = {};
    // Rows are destroyed from the last one down; m_rowCount still holds the old count here, so
    // GetCell inside DestroyCell reaches every cell before its row is popped.
    for (int row = m_rowCount - 1; row >= count; --row) {
        for (int column = 0; column < m_columnCount; ++column)
            DestroyCell(row, column);
        m_rows.pop_back();
    }
    bool made = true;
    if (count < m_rowCount) {
        m_rowCount = count;
        m_rowHeights.resize(static_cast<std::size_t>(count));
    } else {
        made = AddRows(count);
    }
    // Column -1 counts as no single column, so any sort order ends and the table is marked
    // changed.
    SetModified(-1, -1);
    return made;
}

bool GridModel::AddRows(int count)
{
    // Every new row, fixed or not, starts at the height of the normal default cell.
    const int height = DefaultCell(false, false)->GetHeight();
    try {
        // count is the target total, not the number of rows added.
        m_rows.reserve(static_cast<std::size_t>(count));
        m_rowHeights.reserve(static_cast<std::size_t>(count));
        for (int row = m_rowCount; row < count; ++row) {
            Row cells(static_cast<std::size_t>(m_columnCount));
            for (int column = 0; column < m_columnCount; ++column)
                cells[static_cast<std::size_t>(column)] = CreateCell(row, column);
            m_rows.push_back(std::move(cells));
            m_rowHeights.push_back(height);
            // The count rises row by row, so a failed allocation leaves the rows already made
            // counted: growing from 3 to 5 rows and failing on the fifth leaves 4.
            ++m_rowCount;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool GridModel::SetColumnCount(int count)
{
    if (count < 0)
        return false;
    if (count == m_columnCount)
        return true;
    if (count < m_fixedColumns)
        m_fixedColumns = count;
    if (m_focus.column >= count)
        m_focus = {};
    bool made = true;
    if (count < m_columnCount) {
        for (int row = 0; row < m_rowCount; ++row) {
            for (int column = m_columnCount - 1; column >= count; --column)
                DestroyCell(row, column);
            m_rows[static_cast<std::size_t>(row)].resize(static_cast<std::size_t>(count));
        }
        m_columnWidths.resize(static_cast<std::size_t>(count));
        m_columnCount = count;
    } else {
        made = AddColumns(count);
    }
    SetModified(-1, -1);
    return made;
}

bool GridModel::AddColumns(int count)
{
    const int width = DefaultCell(false, true)->GetWidth();
    const int before = m_columnCount;
    try {
        // Widths grow first; the count itself is raised only after every row has its new cells.
        m_columnWidths.resize(static_cast<std::size_t>(count), width);
        for (int row = 0; row < m_rowCount; ++row) {
            Row& cells = m_rows[static_cast<std::size_t>(row)];
            cells.reserve(static_cast<std::size_t>(count));
            for (int column = before; column < count; ++column)
                cells.push_back(CreateCell(row, column));
        }
    } catch (const std::bad_alloc&) {
        // Take the new columns back: every row keeps exactly one cell per column.
        for (Row& cells : m_rows)
            cells.resize(std::min(cells.size(), static_cast<std::size_t>(before)));
        m_columnWidths.resize(static_cast<std::size_t>(before));
        return false;
    }
    m_columnCount = count;
    return true;
}

bool GridModel::SetFixedRowCount(int count)
{
    return SetFixedCount(Lines::Rows, count);
}

bool GridModel::SetFixedColumnCount(int count)
{
    return SetFixedCount(Lines::Columns, count);
}

bool GridModel::SetFixedCount(Lines lines, int count)
{
    const bool rows = lines == Lines::Rows;
    int& fixed = rows ? m_fixedRows : m_fixedColumns;
    if (count < 0)
        return false;
    if (count == fixed)
        return true;
    ClearSelectionAndFocus();
    // The table first grows to hold the fixed lines: asking for 3 fixed rows in a 2-row table
    // calls SetRowCount(3).
    if (count > (rows ? m_rowCount : m_columnCount) && !(rows ? SetRowCount(count) : SetColumnCount(count)))
        return false;
    // Only the lines between the old and new counts change: raising from 1 to 3 marks rows 1 and
    // 2, and lowering from 3 to 1 unmarks them.
    if (count > fixed)
        MarkFixed(lines, fixed, count, true);
    else
        MarkFixed(lines, count, fixed, false);
    // The new count is stored after MarkFixed; MarkFixed reads only the other axis's fixed count.
    fixed = count;
    return true;
}

// Rows (columns) from … to-1 become fixed, or stop being fixed. Cells that stop
// being fixed, and those that become fixed, take their default colours; cells
// that stay in a fixed column (row) keep theirs.
void GridModel::MarkFixed(Lines lines, int from, int to, bool fixed)
{
    const bool rows = lines == Lines::Rows;
    const std::uint32_t own = rows ? CellFixedRow : CellFixedColumn;
    for (int row = rows ? from : 0; row < (rows ? to : m_rowCount); ++row)
        for (int column = rows ? 0 : from; column < (rows ? m_columnCount : to); ++column) {
            CGridCellBase* cell = GetCell(row, column);
            if (!cell)
                continue;
            // When unfixing row 0 while column 0 is still fixed, cell (0,0) loses only
            // CellFixedRow, keeps CellFixed and CellFixedColumn, and keeps its colours.
            const bool fixedTheOtherWay = rows ? column < m_fixedColumns : row < m_fixedRows;
            if (fixed) {
                cell->SetState(cell->GetState() | CellFixed | own);
            } else {
                cell->SetState(cell->GetState() & ~(fixedTheOtherWay ? own : CellFixed | own));
                if (fixedTheOtherWay)
                    continue;
            }
            cell->SetTextColour(platform::Colour::Default());
            cell->SetBackColour(platform::Colour::Default());
        }
}

void GridModel::DeleteAllItems()
{
    // The selection and focus are cleared while the cells still exist, so their bits and
    // m_selected are reset together.
    ClearSelectionAndFocus();
    for (int row = 0; row < m_rowCount; ++row)
        for (int column = 0; column < m_columnCount; ++column)
            DestroyCell(row, column);
    m_rows.clear();
    m_rowHeights.clear();
    m_columnWidths.clear();
    m_rowCount = m_columnCount = m_fixedRows = m_fixedColumns = 0;
    m_sortColumn = -1;
    m_modified = true;
}

CGridCellBase* GridModel::GetCell(int row, int column) const
{
    // The bounds come from the counts, not the vector sizes; DestroyCell and the resize paths
    // depend on this.
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columnCount)
        return nullptr;
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].get();
}

bool GridModel::SetItemText(int row, int column, std::string_view text)
{
    CGridCellBase* cell = GetCell(row, column);
    if (!cell)
        return false;
    cell->SetText(text);
    SetModified(row, column);
    return true;
}

const std::string& GridModel::GetItemText(int row, int column) const
{
    const CGridCellBase* cell = GetCell(row, column);
    return cell ? cell->GetText() : kNoText;
}

void GridModel::SetItemState(int row, int column, std::uint32_t state)
{
    CGridCellBase* cell = GetCell(row, column);
    if (!cell)
        return;
    // m_selected changes only when the selected bit flips, so selecting an already selected cell
    // changes nothing.
    const bool wasSelected = cell->IsSelected();
    const bool selected = (state & CellSelected) != 0;
    if (wasSelected && !selected)
        m_selected.erase({row, column});
    else if (!wasSelected && selected)
        m_selected.insert({row, column});
    cell->SetState(state);
}

std::uint32_t GridModel::GetItemState(int row, int column) const
{
    const CGridCellBase* cell = GetCell(row, column);
    return cell ? cell->GetState() : 0;
}

int GridModel::SetModified(int row, int column)
{
    int ended = -1;
    // With sort column 2, a change at (5,2) ends the sort and returns 2; a change at (5,1) keeps
    // it and returns -1.
    if (m_sortColumn >= 0 && (column < 0 || column == m_sortColumn)) {
        ended = m_sortColumn;
        m_sortColumn = -1;
    }
    // Positions outside the table, such as (-1,-1), only mark the table changed.
    if (CGridCellBase* cell = GetCell(row, column))
        cell->SetState(cell->GetState() | CellModified);
    m_modified = true;
    return ended;
}

int GridModel::GetRowHeight(int row) const
{
    return row >= 0 && row < m_rowCount ? m_rowHeights[static_cast<std::size_t>(row)] : -1;
}

int GridModel::GetColumnWidth(int column) const
{
    return column >= 0 && column < m_columnCount ? m_columnWidths[static_cast<std::size_t>(column)] : -1;
}

bool GridModel::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= m_rowCount || height < 0)
        return false;
    m_rowHeights[static_cast<std::size_t>(row)] = height;
    return true;
}

bool GridModel::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= m_columnCount || width < 0)
        return false;
    m_columnWidths[static_cast<std::size_t>(column)] = width;
    return true;
}

CellPos GridModel::MoveFocus(CellPos cell)
{
    // With 1 fixed row, a request for (0,4) becomes (1,4); negative parts are left alone here.
    if (cell.row >= 0 && cell.row < m_fixedRows)
        cell.row = m_fixedRows;
    if (cell.column >= 0 && cell.column < m_fixedColumns)
        cell.column = m_fixedColumns;
    // A position the table does not have (a grid of headers only) is no focus.
    if ((cell.row >= 0 || cell.column >= 0) && !GetCell(cell.row, cell.column))
        cell = {};
    // The old bit is cleared before the new one is set, so refocusing the same cell leaves it
    // focused.
    if (CGridCellBase* old = GetCell(m_focus.row, m_focus.column))
        old->SetState(old->GetState() & ~CellFocused);
    m_focus = cell;
    if (CGridCellBase* focus = GetCell(cell.row, cell.column))
        focus->SetState(focus->GetState() | CellFocused);
    return cell;
}

std::vector<CellPos> GridModel::SelectRange(CellRange range, bool select, bool fixedColumnsToo, Previous previous)
{
    std::vector<CellPos> changed;
    // The range is clamped into the table: with 1 fixed row, a top of 0 becomes 1.
    range.top = std::max(range.top, m_fixedRows);
    range.left = std::max(range.left, fixedColumnsToo ? 0 : m_fixedColumns);
    range.bottom = std::min(range.bottom, m_rowCount - 1);
    range.right = std::min(range.right, m_columnCount - 1);
    if (select) {
        // The loop works on a copy because SetItemState erases from m_selected while it runs.
        // Cells inside the range are not reported here; the loop below selects them again and
        // reports them.
        for (const CellPos cell : std::vector<CellPos>(m_selected.begin(), m_selected.end())) {
            SetItemState(cell.row, cell.column, GetItemState(cell.row, cell.column) & ~CellSelected);
            if (!range.Contains(cell))
                changed.push_back(cell);
        }
        // Clearing also drops positions whose cells no longer exist, which SetItemState skipped.
        m_selected.clear();
        if (previous == Previous::Reselect)
            for (const CellPos cell : m_previouslySelected)
                if (GetCell(cell.row, cell.column)) {
                    SetItemState(cell.row, cell.column, GetItemState(cell.row, cell.column) | CellSelected);
                    changed.push_back(cell);
                }
    }
    // Only cells whose bit differs from select change and are reported; deselecting leaves cells
    // outside the range alone.
    for (int row = range.top; row <= range.bottom; ++row)
        for (int column = range.left; column <= range.right; ++column) {
            const CGridCellBase* cell = GetCell(row, column);
            if (!cell || cell->IsSelected() == select)
                continue;
            const std::uint32_t state = cell->GetState();
            SetItemState(row, column, select ? state | CellSelected : state & ~CellSelected);
            changed.push_back({row, column});
        }
    return changed;
}

CellRange GridModel::SelectionBounds() const
{
    if (m_selected.empty())
        return {};
    // The bounds start from the first position and widen: {(2,3),(4,1)} gives top 2, bottom 4,
    // left 1 and right 3.
    CellRange bounds{m_selected.begin()->row, m_selected.begin()->column, m_selected.begin()->row,
                     m_selected.begin()->column};
    for (const CellPos cell : m_selected) {
        bounds.top = std::min(bounds.top, cell.row);
        bounds.bottom = std::max(bounds.bottom, cell.row);
        bounds.left = std::min(bounds.left, cell.column);
        bounds.right = std::max(bounds.right, cell.column);
    }
    return bounds;
}

void GridModel::ClearSelectionAndFocus()
{
    m_previouslySelected.clear();
    // Because select is true, the first branch deselects every selected cell; Forget keeps the
    // previous selection from coming back.
    SelectRange({}, true, false, Previous::Forget);
    if (CGridCellBase* cell = GetCell(m_focus.row, m_focus.column))
        cell->SetState(cell->GetState() & ~CellFocused);
    m_focus = {};
}

void GridModel::SortRows(int column, bool ascending, const Compare& compare)
{
    // The sort column is recorded even when nothing is sorted, for a column outside the table or
    // fewer than two scrolling rows.
    m_sortColumn = column;
    m_sortAscending = ascending;
    if (column < 0 || column >= m_columnCount || m_rowCount - m_fixedRows < 2)
        return;
    const auto first = m_rows.begin() + m_fixedRows;
    std::vector<std::size_t> order(m_rows.size() - static_cast<std::size_t>(m_fixedRows));
    // order holds the indices of the scrolling rows, starting at m_fixedRows.
    std::iota(order.begin(), order.end(), static_cast<std::size_t>(m_fixedRows));
    const auto cellOf = [&](std::size_t row) { return m_rows[row][static_cast<std::size_t>(column)].get(); };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const CGridCellBase* left = cellOf(a);
        const CGridCellBase* right = cellOf(b);
        const int result = compare ? compare(*left, *right) : CompareCp932(left->GetText(), right->GetText());
        // Descending uses result > 0 rather than a negated test, so equal rows still compare false
        // and keep their order.
        return ascending ? result < 0 : result > 0;
    });
    std::vector<Row> rows;
    std::vector<int> heights;
    rows.reserve(order.size());
    heights.reserve(order.size());
    for (std::size_t row : order) {
        // Rows are moved out in sorted order and moved back in one pass; heights are copied in the
        // same order so each row keeps its height.
        rows.push_back(std::move(m_rows[row]));
        heights.push_back(m_rowHeights[row]);
    }
    std::move(rows.begin(), rows.end(), first);
    std::copy(heights.begin(), heights.end(), m_rowHeights.begin() + m_fixedRows);
    // Cells carry their own coordinates, so each moved row is renumbered.
    for (int row = m_fixedRows; row < m_rowCount; ++row)
        for (int column = 0; column < m_columnCount; ++column)
            if (CGridCellBase* cell = GetCell(row, column))
                cell->SetCoords(row, column);
}

int CompareCp932(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const std::size_t lengthA = cp932::CharLength(a, i);
        const std::size_t lengthB = cp932::CharLength(b, j);
        const auto code = [](std::string_view text, std::size_t at, std::size_t length) {
            const unsigned first = static_cast<unsigned char>(text[at]);
            // Lead byte 0x81 and second byte 0x40 give 0x8140; a one-byte character counts as its
            // own byte.
            return length == 2 ? first << 8 | static_cast<unsigned char>(text[at + 1]) : first;
        };
        const unsigned codeA = code(a, i, lengthA);
        const unsigned codeB = code(b, j, lengthB);
        if (codeA != codeB)
            return codeA < codeB ? -1 : 1;
        i += lengthA;
        j += lengthB;
    }
    // When one text runs out, the shorter text comes first: "ab" against "abc" gives 0 - 1 = -1.
    return (i < a.size()) - (j < b.size());
}

}  // namespace grid
