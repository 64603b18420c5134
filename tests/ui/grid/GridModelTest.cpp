// The table behind a grid: counts and fixed counts through every setter,
// cells and sizes in step, selection state, sorting, running out of memory.
#include "ui/grid/GridModel.h"

#include <gtest/gtest.h>

#include <new>

#include "GridFixture.h"
#include "tests/platform/window/support/ScriptedPrompter.h"
#include "ui/grid/CGridCell.h"
#include "ui/grid/CGridCtrl.h"

namespace {

using grid::CellPos;
using grid::GridModel;

// Every cell of the table exists with the state bits of its place, nothing
// exists outside it, and there is one size per row and per column.
void ExpectConsistent(const GridModel& model, const std::string& step)
{
    // A size asked for past the last row or column comes back as -1, and the last real row and
    // column must each have a size above 0.
    const int rows = model.RowCount(), columns = model.ColumnCount();
    EXPECT_LE(model.FixedRowCount(), rows) << step;
    EXPECT_LE(model.FixedColumnCount(), columns) << step;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const CGridCellBase* cell = model.GetCell(row, column);
            ASSERT_NE(cell, nullptr) << step << " " << row << "," << column;
            const bool fixedRow = row < model.FixedRowCount(), fixedColumn = column < model.FixedColumnCount();
            EXPECT_EQ(cell->IsFixedRow(), fixedRow) << step << " " << row << "," << column;
            EXPECT_EQ(cell->IsFixedColumn(), fixedColumn) << step << " " << row << "," << column;
            EXPECT_EQ(cell->IsFixed(), fixedRow || fixedColumn) << step << " " << row << "," << column;
        }
    EXPECT_EQ(model.GetCell(rows, 0), nullptr) << step;
    EXPECT_EQ(model.GetCell(0, columns), nullptr) << step;
    EXPECT_EQ(model.GetCell(-1, 0), nullptr) << step;
    EXPECT_EQ(model.GetRowHeight(rows), -1) << step;
    EXPECT_EQ(model.GetColumnWidth(columns), -1) << step;
    if (rows > 0) {
        EXPECT_GT(model.GetRowHeight(rows - 1), 0) << step;
    }
    if (columns > 0) {
        EXPECT_GT(model.GetColumnWidth(columns - 1), 0) << step;
    }
}

// The steps are replayed in order against one model. Shrinking rows or columns below the fixed
// count lowers the fixed count, so rows 0 take fixed rows to 0. Raising a fixed count above the
// table grows the table, so fixed rows 7 give 7 rows.
TEST(GridModel, CountsAndFixedCountsStayInStepThroughEverySetter)
{
    GridModel model;
    enum Setter { Rows, Columns, FixedRows, FixedColumns, DeleteAll };
    const struct {
        Setter setter;
        int count;
        int rows, columns, fixedRows, fixedColumns;
    } steps[] = {
        {Columns, 3, 0, 3, 0, 0},      {Rows, 4, 4, 3, 0, 0},      {FixedRows, 2, 4, 3, 2, 0},
        {FixedColumns, 1, 4, 3, 2, 1}, {Rows, 1, 1, 3, 1, 1},      // fixed rows follow the shrink
        {Rows, 0, 0, 3, 0, 1},         {Rows, 5, 5, 3, 0, 1},      {FixedRows, 1, 5, 3, 1, 1},
        {Columns, 0, 5, 0, 1, 0},      {Columns, 2, 5, 2, 1, 0},   {FixedRows, 7, 7, 2, 7, 0},  // rows raised
        {FixedColumns, 4, 7, 4, 7, 4}, {FixedRows, 2, 7, 4, 2, 4}, {FixedColumns, 0, 7, 4, 2, 0},
        {DeleteAll, 0, 0, 0, 0, 0},    {Rows, 2, 2, 0, 0, 0},
    };
    int index = 0;
    for (const auto& s : steps) {
        // done starts true because DeleteAllItems returns nothing, so that step cannot fail the
        // check.
        bool done = true;
        switch (s.setter) {
        case Rows:
            done = model.SetRowCount(s.count);
            break;
        case Columns:
            done = model.SetColumnCount(s.count);
            break;
        case FixedRows:
            done = model.SetFixedRowCount(s.count);
            break;
        case FixedColumns:
            done = model.SetFixedColumnCount(s.count);
            break;
        case DeleteAll:
            model.DeleteAllItems();
            break;
        }
        const std::string step = "step " + std::to_string(index++);
        EXPECT_TRUE(done) << step;
        EXPECT_EQ(model.RowCount(), s.rows) << step;
        EXPECT_EQ(model.ColumnCount(), s.columns) << step;
        EXPECT_EQ(model.FixedRowCount(), s.fixedRows) << step;
        EXPECT_EQ(model.FixedColumnCount(), s.fixedColumns) << step;
        ExpectConsistent(model, step);
    }
}

// Setting the count the table already has keeps the same cell object, not just its text. A
// negative count returns false and leaves the table and its text as they were.
TEST(GridModel, TheSameCountKeepsTheCellsAndANegativeCountIsRefused)
{
    GridModel model;
    model.SetColumnCount(2);
    model.SetRowCount(2);
    model.SetItemText(1, 1, "kept");
    const CGridCellBase* cell = model.GetCell(1, 1);
    EXPECT_TRUE(model.SetRowCount(2));
    EXPECT_TRUE(model.SetColumnCount(2));
    EXPECT_EQ(model.GetCell(1, 1), cell);
    EXPECT_FALSE(model.SetRowCount(-1));
    EXPECT_FALSE(model.SetFixedColumnCount(-3));
    EXPECT_EQ(model.RowCount(), 2);
    EXPECT_EQ(model.GetItemText(1, 1), "kept");
}

// The new columns take the width of 77 from DefaultCell(false, true), not the 33 of
// DefaultCell(false, false), while the new rows take that second cell's height of 19.
TEST(GridModel, NewColumnsTakeTheFixedColumnDefaultWidthAndNewRowsTheNormalHeight)
{
    GridModel model;
    model.DefaultCell(false, true)->SetWidth(77);
    model.DefaultCell(false, false)->SetWidth(33);
    model.DefaultCell(false, false)->SetHeight(19);
    model.SetColumnCount(2);
    model.SetRowCount(3);
    EXPECT_EQ(model.GetColumnWidth(1), 77);
    EXPECT_EQ(model.GetRowHeight(2), 19);
}

// A cell asked for inside the headers is moved to the first row or column outside them, so (0, 0)
// becomes (1, 1). A cell outside the table clears the focus. After each move, the bits are counted
// so that at most one cell carries the focused state.
TEST(GridModel, TheFocusMovesOutOfTheHeadersAndOnlyOneCellCarriesItsBit)
{
    GridModel model;
    model.SetColumnCount(4);
    model.SetRowCount(4);
    model.SetFixedRowCount(1);
    model.SetFixedColumnCount(1);
    const struct {
        CellPos asked, focus;
    } cases[] = {
        {{2, 2}, {2, 2}}, {{0, 2}, {1, 2}}, {{2, 0}, {2, 1}}, {{0, 0}, {1, 1}},
        {{-1, -1}, {-1, -1}}, {{2, 9}, {-1, -1}},  // outside the table: no focus
    };
    for (const auto& c : cases) {
        EXPECT_EQ(model.MoveFocus(c.asked), c.focus) << c.asked.row << "," << c.asked.column;
        EXPECT_EQ(model.Focus(), c.focus);
        int focused = 0;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                focused += model.GetCell(row, column)->IsFocused();
        EXPECT_EQ(focused, c.focus.IsValid() ? 1 : 0) << c.asked.row << "," << c.asked.column;
    }
}

// Both the current selection and the remembered copy of it lose the cells of rows 3 and 4. When
// the table grows back, reselecting the remembered set brings back only the three cells of row 2.
TEST(GridModel, ShrinkingBelowTheFocusClearsItAndDropsTheSelectedCellsThatWent)
{
    GridModel model;
    model.SetColumnCount(3);
    model.SetRowCount(5);
    model.MoveFocus({4, 1});
    model.SelectRange({2, 0, 4, 2}, true, true, GridModel::Previous::Forget);
    model.PreviouslySelected() = model.Selected();
    EXPECT_EQ(model.Selected().size(), 9u);
    model.SetRowCount(3);
    EXPECT_FALSE(model.Focus().IsValid());
    EXPECT_EQ(model.Selected().size(), 3u);
    // A removed position does not come back selected when the table grows again.
    model.SetRowCount(5);
    model.SelectRange({}, true, false, GridModel::Previous::Reselect);
    EXPECT_EQ(model.Selected(), (std::set<CellPos>{{2, 0}, {2, 1}, {2, 2}}));
    EXPECT_FALSE(model.GetCell(4, 1)->IsSelected());
}

// Lowering the fixed rows from 2 to 1 takes row 1 out of the header rows. (1, 0) is still in the
// fixed column, so it keeps those bits and its colours, while (1, 1) loses every state bit and
// goes back to the default colours.
TEST(GridModel, CellsThatStopBeingFixedLoseTheirBitsAndTheirColoursOutsideTheFixedColumns)
{
    GridModel model;
    model.SetColumnCount(2);
    model.SetRowCount(3);
    model.SetFixedColumnCount(1);
    model.SetFixedRowCount(2);
    for (int column = 0; column < 2; ++column) {
        model.GetCell(1, column)->SetBackColour(platform::Colour::Rgb(1, 1, 1));
        model.GetCell(1, column)->SetTextColour(platform::Colour::Rgb(2, 2, 2));
    }
    model.SetFixedRowCount(1);
    EXPECT_EQ(model.GetItemState(1, 0), static_cast<std::uint32_t>(CellFixed | CellFixedColumn));
    EXPECT_EQ(model.GetCell(1, 0)->GetBackColour(), platform::Colour::Rgb(1, 1, 1));
    EXPECT_EQ(model.GetItemState(1, 1), 0u);
    EXPECT_TRUE(model.GetCell(1, 1)->GetBackColour().IsDefault());
    EXPECT_TRUE(model.GetCell(1, 1)->GetTextColour().IsDefault());
}

// The selected bit and the set of selected cells change together, whatever other bits come with
// the bit. A state set on a cell outside the table changes neither.
TEST(GridModel, SettingTheSelectedBitKeepsTheSetOfSelectedCellsInStep)
{
    GridModel model;
    model.SetColumnCount(2);
    model.SetRowCount(2);
    model.SetItemState(1, 1, CellSelected);
    model.SetItemState(0, 1, CellSelected | CellModified);
    EXPECT_EQ(model.Selected(), (std::set<CellPos>{{0, 1}, {1, 1}}));
    EXPECT_EQ(model.SelectionBounds(), (grid::CellRange{0, 1, 1, 1}));
    model.SetItemState(1, 1, 0);
    EXPECT_EQ(model.Selected(), (std::set<CellPos>{{0, 1}}));
    model.SetItemState(9, 9, CellSelected);  // outside the table: nothing
    EXPECT_EQ(model.Selected().size(), 1u);
}

// The fixed row 0 stays in place while rows 1 to 5 are sorted. The two equal A keys keep rows 3
// and 5 in that order in both directions, and each row's height moves with it, so 13 from row 3 is
// now at row 1. Any change to a cell clears the sort column to -1.
TEST(GridModel, SortingOrdersByCharacterCodesKeepsEqualRowsInOrderAndMovesHeights)
{
    GridModel model;
    model.SetColumnCount(2);
    model.SetRowCount(6);
    model.SetFixedRowCount(1);
    using grid_test::Sjis;
    const std::string keys[] = {"header", Sjis("亜"), Sjis("ｱ"), "A", Sjis("あ"), "A"};
    for (int row = 0; row < 6; ++row) {
        model.SetItemText(row, 0, keys[row]);
        model.SetItemText(row, 1, std::to_string(row));
        model.SetRowHeight(row, 10 + row);
    }
    model.SortRows(0, true, nullptr);
    const auto order = [&] {
        std::string rows;
        for (int row = 0; row < 6; ++row)
            rows += model.GetItemText(row, 1);
        return rows;
    };
    EXPECT_EQ(order(), "035241");  // A, A, ｱ (0xB1), あ (0x82A0), 亜 (0x889F)
    EXPECT_EQ(model.GetRowHeight(1), 13);
    EXPECT_EQ(model.SortColumn(), 0);
    model.SortRows(0, false, nullptr);
    EXPECT_EQ(order(), "014235");
    EXPECT_FALSE(model.SortAscending());
    model.SetModified(2, 0);
    EXPECT_EQ(model.SortColumn(), -1);
}

TEST(GridModel, Cp932TextsCompareByCharacterCode)
{
    using grid_test::Sjis;
    const struct {
        std::string a, b;
        int sign;
    } cases[] = {{"", "", 0},         {"a", "", 1},           {"A", "B", -1},
                 {Sjis("ｱ"), Sjis("あ"), -1}, {Sjis("あ"), "z", 1}, {Sjis("あい"), Sjis("あ"), 1}};
    // Only the sign of the result is compared. When one text starts with the whole of the other,
    // as "あい" does with "あ", the longer text comes after.
    for (const auto& c : cases) {
        const int result = grid::CompareCp932(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " " << c.b;
    }
}

// Cells that run out of memory after a number of them were made.
grid::GridModel::CellFactory FailingAfter(int cells)
{
    // The counter is shared, so every copy of the factory counts the same cells. Because the count
    // is taken before it is incremented, the first cells calls succeed and each later call throws.
    auto made = std::make_shared<int>(0);
    return [made, cells]() -> std::unique_ptr<CGridCellBase> {
        if ((*made)++ >= cells)
            throw std::bad_alloc();
        return std::make_unique<CGridCell>();
    };
}

// Three columns with a limit of 7 cells: rows 0 and 1 take 6, and row 2 gets one cell before the
// factory throws. That partial row is dropped, two rows remain, and the failure is reported once
// with a Stop icon.
TEST(GridModel, RunningOutOfMemoryIsReportedKeepsTheRowsMadeAndTakesNewColumnsBack)
{
    testing_support::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    CGridCtrl grid;
    grid.SetColumnCount(3);
    grid.SetCellFactory(FailingAfter(7));
    EXPECT_FALSE(grid.SetRowCount(10));
    EXPECT_EQ(grid.GetRowCount(), 2);  // rows of three cells: the third row failed
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, grid_test::Sjis("メモリが不足しています。"));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);

    // With a limit of 1, the first new column's cell in row 0 succeeds, but the one in row 1
    // throws. Both new columns are then taken back, cells and widths alike, and a second message
    // is shown.
    grid.SetCellFactory(FailingAfter(1));
    EXPECT_FALSE(grid.SetColumnCount(5));
    EXPECT_EQ(grid.GetColumnCount(), 3);
    EXPECT_EQ(grid.GetCell(1, 3), nullptr);
    EXPECT_EQ(grid.GetColumnWidth(3), -1);
    EXPECT_EQ(prompter.messages.size(), 2u);
    grid.SetCellFactory([] { return std::make_unique<CGridCell>(); });
    EXPECT_TRUE(grid.SetColumnCount(4));
    EXPECT_NE(grid.GetCell(1, 3), nullptr);
}

}  // namespace
