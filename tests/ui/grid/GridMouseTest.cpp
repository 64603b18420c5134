// A shown grid driven with the mouse: clicks with Shift and Ctrl, header
// clicks, drags, the auto-scroll beyond the edge, divider drags and double
// clicks, and the right button.
#include <gtest/gtest.h>

#include "GridFixture.h"

namespace {

using grid::CellPos;
using grid::CellRange;
using grid::GridNotify;

// Each test starts from the grid that DrivenGrid shows. The selections below show its shape: a
// column header selects rows 1 to 29, and a row header selects columns 1 to 7. So one fixed row
// and one fixed column frame 29 by 7 scrolling cells.
class GridMouse : public grid_test::DrivenGrid {
protected:
    // The point on the divider right of a column, in the header row.
    QPoint RightDivider(int column) { return {grid->GetCellRect(0, column)->right() + 1, 5}; }
};

TEST_F(GridMouse, AClickFocusesAndSelectsTheCellAndTellsTheOwner)
{
    Click(3, 2);
    EXPECT_EQ(grid->GetFocusCell(), (CellPos{3, 2}));
    EXPECT_TRUE(SelectionIs({3, 2, 3, 2}));
    EXPECT_TRUE(grid->hasFocus());
    QApplication::processEvents();  // the command is posted
    // Both selection codes come before Click, and Command arrives last, only after the events are
    // processed. TakeCodes hands back the collected codes and empties them, as the later tests
    // rely on.
    EXPECT_EQ(TakeCodes(), (std::vector<GridNotify>{GridNotify::SelectionChanging, GridNotify::SelectionChanged,
                                                    GridNotify::Click, GridNotify::Command}));
}

TEST_F(GridMouse, ShiftExtendsFromTheSelectionStartAndCtrlAddsOrRemoves)
{
    Click(2, 2);
    // Shift spans from the anchor (2,2) to the clicked cell (4,3), which is 3 rows by 2 columns.
    // The focus moves to the clicked cell while the anchor stays.
    Click(4, 3, Qt::ShiftModifier);
    EXPECT_TRUE(SelectionIs({2, 2, 4, 3}));
    EXPECT_EQ(grid->GetFocusCell(), (CellPos{4, 3}));
    // Ctrl adds one cell to the six already selected, giving 7.
    Click(6, 5, Qt::ControlModifier);
    EXPECT_EQ(grid->GetSelectedCount(), 7);
    EXPECT_TRUE(grid->IsCellSelected(6, 5));
    // Ctrl on a cell that is already selected takes it out, so the count goes from 7 to 6. The
    // rest of the Shift range stays.
    Click(3, 2, Qt::ControlModifier);
    EXPECT_EQ(grid->GetSelectedCount(), 6);
    EXPECT_FALSE(grid->IsCellSelected(3, 2));
    EXPECT_TRUE(grid->IsCellSelected(2, 2));
    // A plain click drops everything and selects only the clicked cell.
    Click(5, 5);
    EXPECT_TRUE(SelectionIs({5, 5, 5, 5}));
}

TEST_F(GridMouse, AColumnHeaderSelectsItsColumnAndTheCornerSelectsNothing)
{
    Click(0, 3);
    // The header cell of column 3 selects the whole column, rows 1 to 29. Its note is the second
    // one, and it carries the header cell itself (0,3).
    EXPECT_TRUE(SelectionIs({1, 3, 29, 3}));
    EXPECT_EQ(notes.at(1).code, GridNotify::ColumnClick);
    EXPECT_EQ(notes.at(1).cell, (CellPos{0, 3}));
    TakeCodes();
    Click(0, 0);  // the selection stays as it was
    EXPECT_TRUE(SelectionIs({1, 3, 29, 3}));
    // The corner cell clears the focus, yet the second code it sends is still ColumnClick.
    EXPECT_FALSE(grid->GetFocusCell().IsValid());
    EXPECT_EQ(TakeCodes().at(1), GridNotify::ColumnClick);
    // With single column selection off, Shift on a second header extends across the columns
    // between: 2 to 4, every scrolling row.
    grid->Options().singleColumnSelection = false;
    Click(0, 2);
    Click(0, 4, Qt::ShiftModifier);
    EXPECT_TRUE(SelectionIs({1, 2, 29, 4}));
}

TEST_F(GridMouse, ARowHeaderSelectsItsRowUntilListModeSwitchesThatOff)
{
    Click(4, 0);
    // The row header of row 4 selects that row's scrolling columns, 1 to 7.
    EXPECT_TRUE(SelectionIs({4, 1, 4, 7}));
    // Switching list mode off empties the selection. Afterwards a row header click selects
    // nothing.
    grid->SetListMode(false);
    EXPECT_EQ(grid->GetSelectedCount(), 0);
    Click(4, 0);
    EXPECT_EQ(grid->GetSelectedCount(), 0);
}

TEST_F(GridMouse, ListModeSelectsWholeRowsAndSortsOnAHeaderClick)
{
    grid->SetListMode(true);
    grid->Options().sortOnHeaderClick = true;
    grid->Options().columnSelectionFromHeaderRow = false;
    const char* keys[] = {"c", "a", "b"};
    for (int row = 1; row <= 3; ++row)
        grid->SetItemText(row, 2, keys[row - 1]);
    // Four rows leave the header and the three keyed rows, so the sort works on c, a, b only.
    grid->SetRowCount(4);
    Click(2, 3);
    // In list mode a cell click selects its whole row, columns 1 to 7, whatever column was
    // clicked.
    EXPECT_TRUE(SelectionIs({2, 1, 2, 7}));
    // The header click sorts column 2 ascending, so the row keyed "a" (row 2) comes first. Its
    // other cells travel with it, which is why row 1 column 1 now holds row 2's text. The sort
    // also clears the selection.
    Click(0, 2);
    EXPECT_EQ(grid->GetItemText(1, 2), "a");
    EXPECT_EQ(grid->GetItemText(1, 1), grid_test::CellText(2, 1));  // whole rows move
    EXPECT_EQ(grid->GetSortColumn(), 2);
    EXPECT_EQ(grid->GetSelectedCount(), 0);
    // A second click on the sort column flips the order, and "c" is back on top.
    Click(0, 2);
    EXPECT_FALSE(grid->GetSortAscending());
    EXPECT_EQ(grid->GetItemText(1, 2), "c");
}

TEST_F(GridMouse, InListModeShiftAndCtrlWorkOnWholeRowsAndSingleRowSelectionKeepsOne)
{
    grid->SetListMode(true);
    Click(2, 3);
    Click(4, 1, Qt::ShiftModifier);
    // Shift selects whole rows 2 to 4 (3 × 7 = 21 cells), though the clicks were in columns 3 and
    // 1.
    EXPECT_TRUE(SelectionIs({2, 1, 4, 7}));
    Click(3, 5, Qt::ControlModifier);  // a selected row: Ctrl takes it out
    // Taking out row 3's seven cells leaves 21 − 7 = 14.
    EXPECT_EQ(grid->GetSelectedCount(), 14);
    EXPECT_FALSE(grid->IsCellSelected(3, 1));
    grid->Options().singleRowSelection = true;
    Click(6, 2);
    Click(8, 2, Qt::ShiftModifier);
    // With single row selection on, Shift from row 6 to row 8 still leaves only row 8.
    EXPECT_TRUE(SelectionIs({8, 1, 8, 7}));
}

TEST_F(GridMouse, DraggingSelectsTheRectangleAndMovesTheFocusAlong)
{
    Press(Centre(2, 2));
    // Auto-scrolling is armed on the press itself, before any move.
    EXPECT_TRUE(grid->Input().IsAutoScrolling());
    MoveHeld(Centre(5, 4));
    // The held move selects the rectangle between the pressed and the current cell, and the focus
    // follows the pointer's cell.
    EXPECT_TRUE(SelectionIs({2, 2, 5, 4}));
    EXPECT_EQ(grid->GetFocusCell(), (CellPos{5, 4}));
    Release(Centre(5, 4));
    EXPECT_FALSE(grid->Input().IsAutoScrolling());
}

TEST_F(GridMouse, HoldingTheButtonBelowTheGridScrollsOneRowPerTickAndExtendsTheSelection)
{
    const QSize client = grid->ClientSize();
    const int x = Centre(2, 2).x();
    Press(Centre(2, 2));
    MoveHeld({x, client.height() + 1});  // the row cut by the bottom edge
    // The focus lands on the row that the bottom edge cuts. Its number depends on the fixture's
    // sizes and is read rather than assumed.
    const int cutRow = grid->GetFocusCell().row;
    grid->Input().AutoScrollTick();  // the next row comes fully into view
    for (int tick = 1; tick <= 3; ++tick) {
        const int top = grid->GetTopLeftNonFixedCell().row;
        grid->Input().AutoScrollTick();
        // Each tick scrolls exactly one row and moves the focus one row further.
        EXPECT_EQ(grid->GetTopLeftNonFixedCell().row, top + 1) << tick;
        EXPECT_EQ(grid->GetFocusCell(), (CellPos{cutRow + 1 + tick, 2})) << tick;
        // After each tick the focus cell lies fully inside the client, its bottom at height − 1 at
        // most.
        EXPECT_LE(grid->GetCellRect(cutRow + 1 + tick, 2)->bottom(), client.height() - 1) << tick;
        // The selection reaches the row at the bottom edge, the one after the focus when that is cut.
        const int bottomRow = grid->GetCellFromPt({x, client.height() - 1}).row;
        EXPECT_GE(bottomRow, cutRow + 1 + tick);
        EXPECT_TRUE(SelectionIs({2, 2, bottomRow, 2})) << tick;
    }
    // Releasing below the grid ends the drag and its auto-scrolling.
    Release({x, client.height() + 1});
}

TEST_F(GridMouse, DraggingAColumnDividerResizesTheColumnAndPastItsStartHidesIt)
{
    const int before = grid->GetColumnWidth(2);
    const QPoint divider = RightDivider(2);
    Hover(divider);
    // Hovering alone, with no button down, switches the mouse mode and the cursor to the
    // divider's.
    EXPECT_EQ(grid->Input().Mode(), grid::MouseMode::OverColumnDivider);
    EXPECT_EQ(Client()->cursor().shape(), Qt::SizeHorCursor);
    Press(divider);
    MoveHeld(divider + QPoint(30, 0));
    // While the button is held, only a tracking line shows. The width is checked once the button
    // is released: 30 pixels wider.
    EXPECT_TRUE(grid->Input().TrackingLine());
    Release(divider + QPoint(30, 0));
    EXPECT_EQ(grid->GetColumnWidth(2), before + 30);
    EXPECT_FALSE(grid->Input().TrackingLine());

    const int left = grid->GetCellRect(0, 2)->left();
    // Dropping the divider 25 pixels left of the column's own left edge sets the width to 0.
    Drag(RightDivider(2), {left - 25, 5});
    EXPECT_EQ(grid->GetColumnWidth(2), 0);

    grid->Options().hideColumnsByDrag = false;
    Drag(RightDivider(3), {grid->GetCellRect(0, 3)->left() - 25, 5});
    // With hiding by drag off, the same drag stops at width 1 instead of 0.
    EXPECT_EQ(grid->GetColumnWidth(3), 1);
}

TEST_F(GridMouse, DraggingARowDividerInTheHeaderColumnResizesTheRow)
{
    grid->Options().allowColumnResize = false;
    // The point lies 5 pixels into the header column, one pixel below row 2. Column resizing is
    // off, so only the row divider can take the drag.
    const QPoint divider(5, grid->GetCellRect(2, 0)->bottom() + 1);
    const int before = grid->GetRowHeight(2);
    // The row grows by the 12 pixels dragged.
    Drag(divider, divider + QPoint(0, 12));
    EXPECT_EQ(grid->GetRowHeight(2), before + 12);
    grid->Options().allowRowResize = false;
    // With row resizing off, the drag leaves the height at before + 12.
    Drag(divider + QPoint(0, 12), divider + QPoint(0, 40));
    EXPECT_EQ(grid->GetRowHeight(2), before + 12);
}

TEST_F(GridMouse, DoubleClickingAColumnDividerFitsTheColumnToItsWidestCell)
{
    grid->SetItemText(7, 2, "a much longer text than the others");
    // The width the long text needs comes from the cell's own extent, measured with the grid's
    // context for that cell.
    const QSize needed = grid->GetCell(7, 2)->GetCellExtent(grid->GetCellContext(7, 2), nullptr);
    QTest::mouseDClick(Client(), Qt::LeftButton, Qt::NoModifier, RightDivider(2));
    // The double click sets the width to exactly that extent's width, so this cell is the widest
    // one in column 2.
    EXPECT_EQ(grid->GetColumnWidth(2), needed.width());
}

TEST_F(GridMouse, TheRightButtonMovesTheFocusAndTellsTheOwner)
{
    QTest::mouseClick(Client(), Qt::RightButton, Qt::NoModifier, Centre(4, 0));
    EXPECT_EQ(grid->GetFocusCell(), (CellPos{4, 1}));  // a header cell's row, first scrolling column
    // A right click sends only RightClick, with none of the selection codes a left click sends.
    EXPECT_EQ(TakeCodes(), std::vector<GridNotify>{GridNotify::RightClick});
    const QSize client = grid->ClientSize();
    grid->SetColumnCount(2);
    // With only two columns, a point 2 pixels from the right edge lies past the last column.
    // TakeCodes emptied the notes, so entry 0 is this click's, and its cell is an empty CellPos.
    QTest::mouseClick(Client(), Qt::RightButton, Qt::NoModifier, {client.width() - 2, 40});
    EXPECT_EQ(notes.at(0).cell, CellPos{});
}

}  // namespace
