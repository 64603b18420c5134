// Where each navigation key takes the focus cell, as tables of cases.
#include "ui/grid/KeyNavigation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using grid::CellPos;
using grid::NavigationKey;

// Rows: header 20, then 20, a hidden row, 20, 20, 20, 20 (rows 0 … 6).
// Columns: header 30, then 30, a hidden column, 30 (columns 0 … 3).
const std::vector<int> kHeights{20, 20, 0, 20, 20, 20, 20};
const std::vector<int> kWidths{30, 30, 0, 30};

grid::NavigationState State(CellPos focus, int fixedRows = 1, int fixedColumns = 1, QPoint scroll = {0, 0})
{
    // A client 60 high: a page scrolls 40 (two rows); rows scroll to 60 at most.
    return {{kHeights, fixedRows}, {kWidths, fixedColumns}, focus, scroll, {20, 60}, {80, 60}};
}

struct Case {
    const char* name;
    NavigationKey key;
    bool ctrl;
    CellPos from;
    CellPos to;
};

TEST(KeyNavigation, ArrowsTabAndHomeEndMoveToShownCellsAndStayOutOfTheHeaders)
{
    const Case cases[] = {
        {"down passes the hidden row", NavigationKey::Down, false, {1, 1}, {3, 1}},
        {"down at the last row stays", NavigationKey::Down, false, {6, 1}, {6, 1}},
        {"up stops below the header", NavigationKey::Up, false, {1, 1}, {1, 1}},
        {"up passes the hidden row", NavigationKey::Up, false, {3, 1}, {1, 1}},
        {"right passes the hidden column", NavigationKey::Right, false, {1, 1}, {1, 3}},
        {"right at the last column stays", NavigationKey::Right, false, {1, 3}, {1, 3}},
        {"left stops right of the header", NavigationKey::Left, false, {1, 1}, {1, 1}},
        {"ctrl does not change an arrow", NavigationKey::Down, true, {1, 1}, {3, 1}},
        {"tab moves right", NavigationKey::Tab, false, {1, 1}, {1, 3}},
        {"tab wraps to the next shown row", NavigationKey::Tab, false, {1, 3}, {3, 1}},
        {"shift tab wraps to the row above", NavigationKey::BackTab, false, {3, 1}, {1, 3}},
        {"home goes to the first column", NavigationKey::Home, false, {4, 3}, {4, 1}},
        {"ctrl home goes to the first cell", NavigationKey::Home, true, {4, 3}, {1, 1}},
        {"end goes to the last column", NavigationKey::End, false, {4, 1}, {4, 3}},
        {"ctrl end goes to the last cell", NavigationKey::End, true, {1, 1}, {6, 3}},
    };
    for (const Case& c : cases) {
        const grid::Navigation move = grid::Navigate(State(c.from), c.key, c.ctrl);
        EXPECT_EQ(move.target, c.to) << c.name;
        EXPECT_FALSE(move.passOn) << c.name;
    }
}

TEST(KeyNavigation, WithoutFixedRowsAndColumnsTheFirstRowAndColumnAreReachable)
{
    EXPECT_EQ(grid::Navigate(State({1, 1}, 0, 0), NavigationKey::Up, false).target, (CellPos{0, 1}));
    EXPECT_EQ(grid::Navigate(State({1, 1}, 0, 0), NavigationKey::Left, false).target, (CellPos{1, 0}));
    EXPECT_EQ(grid::Navigate(State({5, 3}, 0, 0), NavigationKey::Home, true).target, (CellPos{0, 0}));
}

TEST(KeyNavigation, TabPastTheLastCellAndShiftTabBeforeTheFirstArePassedOn)
{
    EXPECT_TRUE(grid::Navigate(State({6, 3}), NavigationKey::Tab, false).passOn);
    EXPECT_TRUE(grid::Navigate(State({1, 1}), NavigationKey::BackTab, false).passOn);
}

TEST(KeyNavigation, HomeAndEndScrollToTheEdges)
{
    const grid::Navigation end = grid::Navigate(State({1, 1}), NavigationKey::End, true);
    EXPECT_EQ(end.horizontalScroll, 20);
    EXPECT_EQ(end.verticalScroll, 60);
    const grid::Navigation home = grid::Navigate(State({4, 3}, 1, 1, {20, 60}), NavigationKey::Home, false);
    EXPECT_EQ(home.horizontalScroll, 0);
    EXPECT_FALSE(home.verticalScroll);
}

TEST(KeyNavigation, PagesMoveTheFocusAsFarAsTheTopRowMoved)
{
    // From the top a page scrolls 40: the top row moves from 1 to 4 (the hidden row counts as a row).
    const grid::Navigation down = grid::Navigate(State({3, 1}), NavigationKey::PageDown, false);
    EXPECT_EQ(down.verticalScroll, 40);
    EXPECT_EQ(down.target, (CellPos{6, 1}));
    // At the bottom nothing scrolls: Page Down goes to the last row. Page Up scrolls back 40: the
    // top row goes from 5 to 2, and the focus three rows up.
    EXPECT_EQ(grid::Navigate(State({4, 1}, 1, 1, {0, 60}), NavigationKey::PageDown, false).target, (CellPos{6, 1}));
    const grid::Navigation up = grid::Navigate(State({6, 1}, 1, 1, {0, 60}), NavigationKey::PageUp, false);
    EXPECT_EQ(up.verticalScroll, 20);
    EXPECT_EQ(up.target, (CellPos{3, 1}));
    // At the top Page Up goes to the first scrolling row.
    EXPECT_EQ(grid::Navigate(State({4, 1}), NavigationKey::PageUp, false).target, (CellPos{1, 1}));
}

}  // namespace
