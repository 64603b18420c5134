// The layout arithmetic as tables of cases, without a window.
#include "ui/grid/GridGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using grid::Axis;
using grid::CellPos;
using grid::CellRange;
using grid::ScrollStep;

// Rows: a fixed header of 20, then 10, 10, 10, 10. Columns: a fixed 30, then 20, 20.
const std::vector<int> kHeights{20, 10, 10, 10, 10};
// Each axis is built with one fixed entry, so row 0 and column 0 are headers that do not scroll,
// and scrolling rows start at offsets 0, 10, 20 and 30.
const std::vector<int> kWidths{30, 20, 20};

// The default client of 100 by 40 holds the 20 high header and exactly two rows of 10, which
// several cases below rely on as an exact fit.
grid::Layout LayoutAt(QPoint scroll, QSize client = QSize(100, 40))
{
    return grid::MakeLayout(Axis{kHeights, 1}, Axis{kWidths, 1}, scroll, client);
}

// A row's start is counted from the first scrolling row. Position 1 skips row 1, which starts at
// 0, and lands on row 2, which starts at 10. Position 31 is past every start, and like 1000 it
// stays on the last row, 4.
TEST(GridGeometry, TheFirstScrollingRowIsTheFirstWhoseStartReachesTheScrollPosition)
{
    const Axis rows{kHeights, 1};
    const struct {
        int position, first;
    } cases[] = {{0, 1}, {1, 2}, {10, 2}, {11, 3}, {30, 4}, {31, 4}, {1000, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(grid::FirstScrolling(rows, c.position), c.first) << c.position;
}

// CellRect returns an optional, empty for cells outside the table or scrolled out. The rectangles
// are QRects, whose bottomRight is the last pixel inside, so the 30 by 20 header ends at (29, 19).
TEST(GridGeometry, CellRectanglesIncludeTheirLastPixelAndScrolledOutCellsHaveNone)
{
    const grid::Layout top = LayoutAt({0, 0});
    EXPECT_EQ(grid::CellRect(top, 0, 0), QRect(0, 0, 30, 20));
    EXPECT_EQ(grid::CellRect(top, 0, 0)->bottomRight(), QPoint(29, 19));
    EXPECT_EQ(grid::CellRect(top, 1, 1), QRect(30, 20, 20, 10));
    EXPECT_EQ(grid::CellRect(top, 4, 2), QRect(50, 50, 20, 10));
    EXPECT_FALSE(grid::CellRect(top, 5, 0));
    EXPECT_FALSE(grid::CellRect(top, 0, -1));

    // Scroll x 20 reaches the start of column 2 and scroll y 10 reaches the start of row 2, so the
    // scrolling area starts at column 2 and row 2, drawn at (30, 20) just after the headers.
    const grid::Layout scrolled = LayoutAt({20, 10});  // top-left cell (2, 2)
    EXPECT_EQ(scrolled.topLeft, (CellPos{2, 2}));
    EXPECT_FALSE(grid::CellRect(scrolled, 1, 1));
    EXPECT_EQ(grid::CellRect(scrolled, 0, 2), QRect(30, 0, 20, 20));  // a header follows its column
    EXPECT_EQ(grid::CellRect(scrolled, 1, 0), std::nullopt);           // its row is scrolled out
    EXPECT_EQ(grid::CellRect(scrolled, 2, 2), QRect(30, 20, 20, 10));
}

// Rows and columns are found independently, and either comes back as -1 when the point is beyond
// it. At (-1, 5) only the column is lost, and when scrolled to (20, 10), x 50 is past column 2's
// span of 30 to 49, with no column after it.
TEST(GridGeometry, HitTestingAtTheEdgesOfCells)
{
    const struct {
        QPoint scroll, point;
        CellPos cell;
    } cases[] = {
        {{0, 0}, {0, 0}, {0, 0}},       {{0, 0}, {29, 19}, {0, 0}},  {{0, 0}, {30, 20}, {1, 1}},
        {{0, 0}, {49, 29}, {1, 1}},     {{0, 0}, {50, 30}, {2, 2}},  {{0, 0}, {69, 59}, {4, 2}},
        {{0, 0}, {70, 60}, {-1, -1}},   {{0, 0}, {-1, 5}, {0, -1}},  {{0, 0}, {5, -1}, {-1, 0}},
        {{20, 10}, {30, 20}, {2, 2}},   {{20, 10}, {29, 20}, {2, 0}}, {{20, 10}, {50, 20}, {2, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid::CellAt(LayoutAt(c.scroll), c.point), c.cell) << c.point.x() << "," << c.point.y();
}

// A cell counts only when its top-left corner is strictly less than the client's size. Row 4
// starts at y 40 in a client 40 high, so it fails even though nothing of it lies outside the
// table.
TEST(GridGeometry, ACellIsVisibleWhenItStartsInsideTheClient)
{
    const grid::Layout layout = LayoutAt({0, 10}, QSize(60, 40));  // top-left (2, 1); rows 2, 3 start at 20, 30
    EXPECT_TRUE(grid::IsCellVisible(layout, 0, 0));
    EXPECT_TRUE(grid::IsCellVisible(layout, 3, 2));   // starts at (50, 30)
    EXPECT_FALSE(grid::IsCellVisible(layout, 4, 1));  // starts at y 40, the client's height
    EXPECT_FALSE(grid::IsCellVisible(layout, 1, 1));  // scrolled out above
    EXPECT_FALSE(grid::IsCellVisible(layout, 2, 3));  // no such column
}

// The range lists first row, first column, last row and last column of the scrolling cells. The
// rect starts at the client's origin, headers included, and is clipped to both the client and the
// end of the cells.
TEST(GridGeometry, TheVisibleRangeEndsAtTheRowThatReachesTheClientEdge)
{
    const struct {
        QPoint scroll;
        QSize client;
        CellRange range;
        QRect rect;
    } cases[] = {
        {{0, 0}, {100, 40}, {1, 1, 2, 2}, {0, 0, 70, 40}},    // rows 1, 2 reach y 40; columns end at 70
        {{0, 0}, {100, 45}, {1, 1, 3, 2}, {0, 0, 70, 45}},    // row 3 is cut at the bottom
        {{0, 0}, {40, 100}, {1, 1, 4, 1}, {0, 0, 40, 60}},    // column 1 is cut at the right
        {{0, 30}, {100, 100}, {4, 1, 4, 2}, {0, 0, 70, 30}},  // scrolled to the last row
    };
    for (const auto& c : cases) {
        const grid::VisibleArea area = grid::VisibleNonFixed(LayoutAt(c.scroll, c.client));
        EXPECT_EQ(area.range, c.range) << c.client.width() << "x" << c.client.height();
        EXPECT_EQ(area.rect, c.rect) << c.client.width() << "x" << c.client.height();
    }
}

// With no rows, columns or fixed entries, nothing here may fail or report a cell; hit testing
// gives (-1, -1) and the scroll target stays at 0.
TEST(GridGeometry, AnEmptyGridHasNoCellsAndNothingVisible)
{
    const std::vector<int> none;
    const grid::Layout layout = grid::MakeLayout(Axis{none, 0}, Axis{none, 0}, {0, 0}, QSize(100, 100));
    EXPECT_EQ(layout.topLeft, (CellPos{0, 0}));
    EXPECT_EQ(grid::CellAt(layout, {5, 5}), (CellPos{-1, -1}));
    const grid::VisibleArea area = grid::VisibleNonFixed(layout);
    EXPECT_FALSE(area.range.IsValid());
    EXPECT_EQ(area.rect, QRect(0, 0, 0, 0));
    EXPECT_FALSE(grid::LayoutScrollBars(Axis{none, 0}, Axis{none, 0}, {100, 100}, {16, 16}).vertical);
    EXPECT_EQ(grid::ScrollTarget(Axis{none, 0}, ScrollStep::LineForward, 0, 0, 100), 0);
}

// The call passes 45 as the largest scroll position and 50 as the client height. A line forward
// goes to the start of the next row with a nonzero height; a line back goes to the start of the
// previous one; both are clamped to 0 and 45.
TEST(GridGeometry, ALineMovesByTheFirstShownRowAndAPageByTheScrollingHeight)
{
    // Header 20, then a hidden row and rows of 15, 25, 10, 30.
    const std::vector<int> heights{20, 0, 15, 25, 10, 30};
    const Axis rows{heights, 1};
    const struct {
        ScrollStep step;
        int position, target;
    } cases[] = {
        {ScrollStep::LineForward, 0, 15},  // the hidden row is passed over
        {ScrollStep::LineForward, 15, 40},
        {ScrollStep::LineForward, 40, 45},  // capped at the maximum
        {ScrollStep::LineForward, 45, 45},
        {ScrollStep::LineBack, 40, 15},
        {ScrollStep::LineBack, 15, 0},
        {ScrollStep::LineBack, 0, 0},
        {ScrollStep::PageForward, 0, 30},  // client 50 less the header 20
        {ScrollStep::PageForward, 30, 45},
        {ScrollStep::PageBack, 40, 10},
        {ScrollStep::PageBack, 10, 0},
        {ScrollStep::ToEnd, 7, 45},
        {ScrollStep::ToStart, 7, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid::ScrollTarget(rows, c.step, c.position, 45, 50), c.target)
            << static_cast<int>(c.step) << " from " << c.position;
}

// Each axis here has 20 or 40 of header and 90 or 100 to scroll, and each bar takes 16 from the
// other axis once it is shown.
TEST(GridGeometry, ScrollBarsAppearOnlyWhenTheCellsDoNotFit)
{
    const std::vector<int> heights{20, 30, 30, 30};  // 90 to scroll
    const std::vector<int> widths{40, 50, 50};       // 100 to scroll
    const Axis rows{heights, 1}, columns{widths, 1};
    const QSize bar(16, 16);

    const grid::ScrollBars fits = grid::LayoutScrollBars(rows, columns, {200, 200}, bar);
    EXPECT_FALSE(fits.vertical);
    EXPECT_FALSE(fits.horizontal);
    EXPECT_EQ(fits.verticalMax, 0);
    EXPECT_EQ(fits.VerticalLimit(), 0);

    // At a height of 80, the page is 80 less the 20 header, which is 60. The maximum is 90 less 1,
    // which is 89, and the limit is 90 less 60, which is 30. The vertical bar still leaves 184 of
    // width, enough for the 140 of columns.
    const grid::ScrollBars tall = grid::LayoutScrollBars(rows, columns, {200, 80}, bar);
    EXPECT_TRUE(tall.vertical);
    EXPECT_FALSE(tall.horizontal);
    EXPECT_EQ(tall.verticalMax, 89);
    EXPECT_EQ(tall.verticalPage, 60);
    EXPECT_EQ(tall.VerticalLimit(), 30);

    // Narrow: the horizontal bar takes height, which then makes the rows too tall.
    const grid::ScrollBars narrow = grid::LayoutScrollBars(rows, columns, {120, 115}, bar);
    // A width of 120 less the 40 header leaves 80 for 100 of columns, so the horizontal bar
    // appears. The height is then 115 less 16 less 20, which is 79 and below the 90 of rows;
    // without that bar 95 would fit.
    EXPECT_TRUE(narrow.horizontal);
    EXPECT_TRUE(narrow.vertical);
    EXPECT_EQ(narrow.horizontalPage, 80);
    EXPECT_EQ(narrow.verticalPage, 79);

    // A client no larger than the headers shows nothing to scroll.
    const grid::ScrollBars headersOnly = grid::LayoutScrollBars(rows, columns, {40, 200}, bar);
    // A width of 40 equals the 40 header, so no scrolling width is left, and no bar appears even
    // though the 90 of rows exceed nothing.
    EXPECT_FALSE(headersOnly.vertical || headersOnly.horizontal);
}

}  // namespace
