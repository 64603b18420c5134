// What a shown grid paints: header edges, colours, grid lines, and the same
// picture with and without the off-screen buffer.
#include <gtest/gtest.h>

#include "GridFixture.h"
#include "platform/window/Colour.h"

namespace {

using platform::SystemColour;

class GridDrawing : public grid_test::DrivenGrid {
protected:
    QImage Picture() { return Client()->grab().toImage(); }
    QColor At(QPoint point) { return Picture().pixelColor(point); }
    static QColor System(SystemColour which) { return platform::SystemColourOf(which).ToQColor(); }
};

TEST_F(GridDrawing, HeadersOfTheFocusCellLookPressedWhileThatIsSwitchedOn)
{
    grid->SetFocusCell({3, 2});
    const QPoint rowHeader = grid->GetCellRect(3, 0)->topLeft();
    const QPoint otherHeader = grid->GetCellRect(5, 0)->topLeft();
    const QPoint columnHeader = grid->GetCellRect(0, 2)->topLeft();
    EXPECT_EQ(At(rowHeader), System(SystemColour::DarkShadow));
    EXPECT_EQ(At(columnHeader), System(SystemColour::DarkShadow));
    EXPECT_EQ(At(otherHeader), System(SystemColour::ButtonLight));
    grid->Options().highlightFocusHeaders = false;
    grid->Refresh();
    EXPECT_EQ(At(rowHeader), System(SystemColour::ButtonLight));
}

TEST_F(GridDrawing, CellsAreFilledWithTheirDefaultColourAndDividedByGridLines)
{
    grid->GetDefaultCell(false, false)->SetBackColour(platform::Colour::Rgb(255, 255, 224));
    grid->Refresh();
    const QRect cell = *grid->GetCellRect(4, 4);
    const QImage picture = Picture();
    EXPECT_EQ(picture.pixelColor(cell.left() + 1, cell.top() + 1), QColor(255, 255, 224));
    EXPECT_EQ(picture.pixelColor(cell.right(), cell.center().y()), QColor(192, 192, 192));
    EXPECT_EQ(picture.pixelColor(cell.center().x(), cell.bottom()), QColor(192, 192, 192));
    grid->GetCell(4, 4)->SetBackColour(platform::Colour::Rgb(10, 20, 30));
    grid->Refresh();
    EXPECT_EQ(At(cell.topLeft() + QPoint(1, 1)), QColor(10, 20, 30));
}

TEST_F(GridDrawing, TheAreaBeyondTheCellsHasTheGridsBackgroundColour)
{
    grid->SetColumnCount(2);
    grid->SetRowCount(3);
    grid->Refresh();
    const QSize client = grid->ClientSize();
    EXPECT_EQ(At({client.width() - 2, client.height() - 2}), grid->Options().backColour.ToQColor());
    EXPECT_EQ(grid->Options().backColour, platform::SystemColourOf(SystemColour::ButtonShadow));
}

TEST_F(GridDrawing, TheOffScreenBufferChangesNothingInThePicture)
{
    grid->SetFocusCell({2, 2});
    grid->SetSelectedRange({2, 2, 4, 3});
    const QImage buffered = Picture();
    grid->Options().doubleBuffering = false;
    grid->Refresh();
    EXPECT_EQ(Picture(), buffered);
}

}  // namespace
