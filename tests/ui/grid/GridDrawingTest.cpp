// What a shown grid paints: header edges, colours, grid lines, and the same
// picture with and without the off-screen buffer.
#include <gtest/gtest.h>

#include "GridFixture.h"
#include "platform/window/Colour.h"

namespace {

using platform::SystemColour;

class GridDrawing : public grid_test::DrivenGrid {
protected:
    // Grabs the viewport as it is painted now; each call makes a new grab.
    QImage Picture() { return Client()->grab().toImage(); }
    // One grab per pixel, so tests that read several pixels take Picture once instead.
    QColor At(QPoint point) { return Picture().pixelColor(point); }
    static QColor System(SystemColour which) { return platform::SystemColourOf(which).ToQColor(); }
};

TEST_F(GridDrawing, HeadersOfTheFocusCellLookPressedWhileThatIsSwitchedOn)
{
    // The focus at (3, 2) makes (3, 0) its row header and (0, 2) its column header; the header of
    // row 5 is neither.
    grid->SetFocusCell({3, 2});
    const QPoint rowHeader = grid->GetCellRect(3, 0)->topLeft();
    const QPoint otherHeader = grid->GetCellRect(5, 0)->topLeft();
    const QPoint columnHeader = grid->GetCellRect(0, 2)->topLeft();
    EXPECT_EQ(At(rowHeader), System(SystemColour::DarkShadow));
    EXPECT_EQ(At(columnHeader), System(SystemColour::DarkShadow));
    EXPECT_EQ(At(otherHeader), System(SystemColour::ButtonLight));
    grid->Options().highlightFocusHeaders = false;
    // Repaints before grabbing, so the changed option shows in the picture.
    grid->Refresh();
    EXPECT_EQ(At(rowHeader), System(SystemColour::ButtonLight));
}

TEST_F(GridDrawing, CellsAreFilledWithTheirDefaultColourAndDividedByGridLines)
{
    // Refresh after the change, so the next grab shows the new default colour.
    grid->GetDefaultCell(false, false)->SetBackColour(platform::Colour::Rgb(255, 255, 224));
    grid->Refresh();
    const QRect cell = *grid->GetCellRect(4, 4);
    const QImage picture = Picture();
    EXPECT_EQ(picture.pixelColor(cell.left() + 1, cell.top() + 1), QColor(255, 255, 224));
    // Grid lines take the right-most column and bottom row of pixels of the cell's rectangle.
    EXPECT_EQ(picture.pixelColor(cell.right(), cell.center().y()), QColor(192, 192, 192));
    EXPECT_EQ(picture.pixelColor(cell.center().x(), cell.bottom()), QColor(192, 192, 192));
    // A cell's own background colour wins over the default cell's.
    grid->GetCell(4, 4)->SetBackColour(platform::Colour::Rgb(10, 20, 30));
    grid->Refresh();
    EXPECT_EQ(At(cell.topLeft() + QPoint(1, 1)), QColor(10, 20, 30));
}

TEST_F(GridDrawing, TheAreaBeyondTheCellsHasTheGridsBackgroundColour)
{
    // Two columns and three rows leave part of the client area with no cells, so a point 2 pixels
    // in from its bottom-right corner lies beyond them.
    grid->SetColumnCount(2);
    grid->SetRowCount(3);
    grid->Refresh();
    const QSize client = grid->ClientSize();
    EXPECT_EQ(At({client.width() - 2, client.height() - 2}), grid->Options().backColour.ToQColor());
    // The grid's background colour starts as the system button shadow colour.
    EXPECT_EQ(grid->Options().backColour, platform::SystemColourOf(SystemColour::ButtonShadow));
}

TEST_F(GridDrawing, TheOffScreenBufferChangesNothingInThePicture)
{
    grid->SetFocusCell({2, 2});
    // A focus frame and a selected block, so the comparison also covers highlighted and framed
    // cells.
    grid->SetSelectedRange({2, 2, 4, 3});
    const QImage buffered = Picture();
    grid->Options().doubleBuffering = false;
    grid->Refresh();
    EXPECT_EQ(Picture(), buffered);
}

TEST_F(GridDrawing, AnImageIsDrawnInsideTheMarginAndTheTextMovesPastIt)
{
    // Two 8 × 8 images; only image 1 is filled, with a colour that no cell uses elsewhere.
    std::vector<QPixmap> images(2, QPixmap(8, 8));
    images[1].fill(QColor(200, 0, 0));
    grid->SetImageList(&images);
    CGridCellBase* cell = grid->GetCell(4, 4);
    const QSize before = cell->GetCellExtent(grid->GetCellContext(4, 4), nullptr);
    cell->SetImage(1);
    const int margin = grid->GetDefaultCell(false, false)->GetMargin();
    // Adding the image widens the cell's extent by the image's 8 pixels plus one margin.
    EXPECT_EQ(cell->GetCellExtent(grid->GetCellContext(4, 4), nullptr).width(), before.width() + 8 + margin);
    // AutoSize widens the column to the new extent before the picture is read.
    grid->AutoSize();
    const QRect rect = *grid->GetCellRect(4, 4);
    // The image sits one margin in from the cell's top-left corner; the point 3 further in lies
    // inside its 8 × 8 square.
    EXPECT_EQ(At(rect.topLeft() + QPoint(margin + 3, margin + 3)), QColor(200, 0, 0));
    // With the table font's margin of 6, the text starts 8 + 6 + 1 = 15 pixels right of the cell's
    // left edge.
    EXPECT_EQ(grid->GetTextRect(4, 4)->left(), rect.left() + 8 + margin + 1);
    cell->SetImage(5);  // no such image: nothing is drawn and the text keeps its place
    EXPECT_EQ(grid->GetTextRect(4, 4)->left(), rect.left());
}

TEST_F(GridDrawing, ACellWithAFontOfItsOwnIsMeasuredAndDrawnInIt)
{
    platform::FontDescription large = grid_test::TableFont();
    // -24 instead of the table font's -12, so twice the pixel height.
    large.height = -24;
    CGridCellBase* cell = grid->GetCell(3, 3);
    const QSize before = cell->GetCellExtent(grid->GetCellContext(3, 3), nullptr);
    const int otherRow = grid->GetRowHeight(4);
    cell->SetFont(&large);
    const QSize after = cell->GetCellExtent(grid->GetCellContext(3, 3), nullptr);
    EXPECT_GT(after.height(), before.height());
    EXPECT_GT(after.width(), before.width());
    grid->AutoSize();
    EXPECT_EQ(grid->GetRowHeight(3), after.height());
    // Only the cell with its own font grows its row; row 4 keeps the height it had.
    EXPECT_EQ(grid->GetRowHeight(4), otherRow);
}

TEST_F(GridDrawing, TheSortedColumnsHeaderShowsAnArrowAtItsRightEdge)
{
    grid->SetColumnWidth(3, grid->GetColumnWidth(3) + 20);  // room right of the text
    grid->Refresh();
    const QRect header = *grid->GetCellRect(0, 3);
    // A strip 13 pixels wide whose right, top and bottom sides lie 2 pixels inside the header,
    // where the arrow is drawn.
    const QRect arrowPlace(header.right() - 14, header.top() + 2, 13, header.height() - 4);
    const QImage without = Picture().copy(arrowPlace);
    // true sorts ascending; the following call with false sorts descending, and the arrow must
    // differ each time.
    grid->SortByColumn(3, true);
    const QImage ascending = Picture().copy(arrowPlace);
    grid->SortByColumn(3, false);
    const QImage descending = Picture().copy(arrowPlace);
    EXPECT_NE(ascending, without);
    EXPECT_NE(descending, ascending);
    grid->SetItemText(2, 3, "changed");  // a change in the sorted column ends the order
    grid->Refresh();
    EXPECT_EQ(Picture().copy(arrowPlace), without);
}

TEST_F(GridDrawing, DefaultColoursThatFollowedTheDesktopFollowItsNewColours)
{
    const QPalette before = QApplication::palette();
    const QColor headerFace = grid->GetDefaultCell(true, false)->GetBackColour().ToQColor();
    grid->GetDefaultCell(false, true)->SetBackColour(platform::Colour::Rgb(1, 2, 3));  // chosen by the caller
    QPalette changed = before;
    changed.setColor(QPalette::Base, QColor(250, 240, 230));
    changed.setColor(QPalette::Text, QColor(20, 30, 40));
    changed.setColor(QPalette::Button, QColor(100, 110, 120));
    // processEvents lets the palette change reach the grid before its default cells are checked.
    QApplication::setPalette(changed);
    QApplication::processEvents();
    // The body's default background follows the new Base colour and the corner's text colour
    // follows the new Text colour.
    EXPECT_EQ(grid->GetDefaultCell(false, false)->GetBackColour().ToQColor(), QColor(250, 240, 230));
    EXPECT_EQ(grid->GetDefaultCell(true, true)->GetTextColour().ToQColor(), QColor(20, 30, 40));
    EXPECT_EQ(grid->GetDefaultCell(false, true)->GetBackColour(), platform::Colour::Rgb(1, 2, 3));
    // The header row's background keeps its earlier colour although the Button colour changed.
    EXPECT_EQ(grid->GetDefaultCell(true, false)->GetBackColour().ToQColor(), headerFace);  // headers keep theirs
    // Puts back the palette the test found, so later tests start from it.
    QApplication::setPalette(before);
    QApplication::processEvents();
}

}  // namespace
