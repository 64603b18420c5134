// Auto-sizing with known texts in the code table's font: IPAGothic at 12
// pixels has half-width characters of 6 pixels, full-width ones of 12, a
// line height of 13, and so a margin of 6.
#include <QFontMetrics>

#include <gtest/gtest.h>

#include "GridFixture.h"
#include "platform/window/TextFormat.h"
#include "ui/grid/TextMeasure.h"

namespace {

using grid_test::Sjis;

// Two columns, a header row and a header column:
//   "A"     "Head"
//   "ABCD"  "あいう"
//   ""      "x"
std::unique_ptr<CGridCtrl> KnownGrid()
{
    auto grid = std::make_unique<CGridCtrl>();
    grid->SetFont(grid_test::TableFont());
    grid->SetColumnCount(2);
    grid->SetRowCount(3);
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    const std::string texts[] = {"A", "Head", "ABCD", Sjis("あいう"), "", "x"};
    for (int cell = 0; cell < 6; ++cell)
        grid->SetItemText(cell / 2, cell % 2, texts[cell]);
    return grid;
}

TEST(GridAutoSize, TheFontHasTheMetricsTheseTestsAssume)
{
    const QFontMetrics metrics(grid_test::TableFont().ToQFont());
    EXPECT_EQ(metrics.horizontalAdvance(u'A'), 6);
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("あ")), 12);
    EXPECT_EQ(metrics.height(), 13);
}

TEST(GridAutoSize, ColumnsAndRowsFitTheirWidestAndTallestCells)
{
    auto grid = KnownGrid();
    grid->AutoSize();
    // Text plus two margins plus 1, and 1 more in a header; an empty text is
    // measured too: no width, one line high.
    EXPECT_EQ(grid->GetColumnWidth(0), 24 + 12 + 1 + 1);  // "ABCD", a header-column cell
    EXPECT_EQ(grid->GetColumnWidth(1), 36 + 12 + 1);      // "あいう"
    EXPECT_EQ(grid->GetRowHeight(0), 13 + 12 + 1 + 1);    // header cells
    EXPECT_EQ(grid->GetRowHeight(1), 13 + 12 + 1 + 1);    // "ABCD" is in the header column
    EXPECT_EQ(grid->GetRowHeight(2), 13 + 12 + 1 + 1);    // the empty header-column cell
    EXPECT_EQ(grid->GetCell(2, 0)->GetCellExtent(grid->GetCellContext(2, 0), nullptr),
              QSize(12 + 1 + 1, 13 + 12 + 1 + 1));
}

TEST(GridAutoSize, TheStyleDecidesWhichRowsAreMeasuredAndHiddenOnesStayHidden)
{
    auto grid = KnownGrid();
    grid->Options().autoSizeStyle = grid::AutoSizeFixedRows;
    grid->SetRowHeight(2, 0);
    grid->AutoSize();
    EXPECT_EQ(grid->GetColumnWidth(0), 6 + 12 + 1 + 1);  // "A" alone
    EXPECT_EQ(grid->GetColumnWidth(1), 24 + 12 + 1 + 1); // "Head"
    EXPECT_EQ(grid->GetRowHeight(1), 21);                // not measured: the default height, 13 × 3 / 2 + 2
    EXPECT_EQ(grid->GetRowHeight(2), 0);
}

TEST(GridAutoSize, OneColumnOneRowAndAllColumns)
{
    auto grid = KnownGrid();
    EXPECT_TRUE(grid->AutoSizeColumn(1));
    EXPECT_EQ(grid->GetColumnWidth(1), 49);
    EXPECT_TRUE(grid->AutoSizeRow(0));
    EXPECT_EQ(grid->GetRowHeight(0), 27);
    EXPECT_TRUE(grid->AutoSizeColumn(0, grid::AutoSizeOtherRows));
    EXPECT_EQ(grid->GetColumnWidth(0), 38);  // rows 1 and 2 only: "ABCD" and the empty cell
    grid->SetColumnWidth(1, 0);
    EXPECT_FALSE(grid->AutoSizeColumn(1));
    EXPECT_FALSE(grid->AutoSizeRow(7));
    grid->AutoSizeColumns();
    EXPECT_EQ(grid->GetColumnWidth(1), 0);
    EXPECT_EQ(grid->GetColumnWidth(0), 38);
}

TEST(GridAutoSize, WithNothingToMeasureTheSizesStay)
{
    CGridCtrl empty;
    empty.AutoSize();
    EXPECT_EQ(empty.GetColumnCount(), 0);
    // Columns without rows keep their widths instead of all dropping to 0.
    CGridCtrl noRows;
    noRows.SetColumnCount(3);
    noRows.SetColumnWidth(1, 55);
    noRows.AutoSize();
    noRows.AutoSizeColumns();
    EXPECT_EQ(noRows.GetColumnWidth(1), 55);
    EXPECT_GT(noRows.GetColumnWidth(0), 0);
}

TEST(GridAutoSize, EachDistinctTextIsMeasuredOncePerFont)
{
    const QFont table = grid_test::TableFont().ToQFont();
    const QFont other("IPAPGothic");
    grid::TextMeasure measure;
    EXPECT_EQ(measure.Extent(table, Sjis("あ"), 0x8824), QSize(12, 13));
    EXPECT_EQ(measure.Extent(table, Sjis("あ"), 0x8824), QSize(12, 13));
    EXPECT_EQ(measure.Extent(table, "AB", 0x8824), QSize(12, 13));
    measure.Extent(other, "AB", 0x8824);
    EXPECT_EQ(measure.Measurements(), 3);

    // A whole table of repeated texts: the cells' extents share the measurements.
    auto grid = grid_test::FilledGrid(40, 5);
    for (int row = 1; row < 40; ++row)
        for (int column = 1; column < 5; ++column)
            grid->SetItemText(row, column, row % 2 ? "odd" : "even");
    grid::TextMeasure pass;
    for (int row = 1; row < 40; ++row)
        for (int column = 1; column < 5; ++column)
            grid->GetCell(row, column)->GetCellExtent(grid->GetCellContext(row, column), &pass);
    EXPECT_EQ(pass.Measurements(), 2);
}

TEST(GridAutoSize, WordBreakCellsAreMeasuredAtTheirWidestLine)
{
    auto grid = KnownGrid();
    grid->GetCell(2, 1)->SetFormat(platform::TextWordBreak);
    grid->SetItemText(2, 1, "ab\nabcdef");
    const QSize extent =
        grid->GetCell(2, 1)->GetTextExtent(grid->GetItemText(2, 1), grid->GetCellContext(2, 1), nullptr);
    EXPECT_EQ(extent, QSize(36 + 12, 2 * 13 + 12));
}

}  // namespace
