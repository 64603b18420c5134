// Draws a filled grid into a picture (pictures/grid-filled.png in the build
// directory), so that what the grid paints can be looked at.
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include "GridFixture.h"

namespace {

using grid_test::Sjis;

TEST(GridPicture, AFilledGridWithHeadersFocusSelectionAndAnEllipsisIsDrawn)
{
    auto grid = grid_test::FilledGrid(30, 8);
    grid->SetItemText(2, 2, Sjis("全角の文字が入った長いセルの文字列"));
    grid->SetItemText(3, 1, Sjis("あいう"));
    grid->AutoSize();
    grid->SetColumnWidth(2, 60);
    grid_test::Show(*grid, QSize(420, 260));
    grid->SetFocusCell({3, 2});
    grid->SetSelectedRange({3, 2, 5, 4});
    QApplication::processEvents();

    const QImage picture = grid->grab().toImage();
    const QDir folder(QStringLiteral(LODESTREL_PICTURES_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(picture.save(folder.filePath(QStringLiteral("grid-filled.png"))));
    // The selection's highlight colour is on the picture, at a selected cell's centre.
    const QPoint selected = grid->viewport()->mapTo(grid.get(), grid_test::CentreOf(*grid, 4, 3) + QPoint(0, 0));
    EXPECT_EQ(picture.pixelColor(selected.x() - grid->GetColumnWidth(3) / 2 + 2, selected.y()),
              QApplication::palette().color(QPalette::Highlight));
}

}  // namespace
