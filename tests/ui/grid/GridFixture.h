#pragma once
// Grids for the tests: filled with known texts, in the fixed-pitch font of
// the code table, optionally shown at a known size under the offscreen platform.

#include <QApplication>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/Convert.h"
#include "platform/window/FontDescription.h"
#include "ui/grid/CGridCtrl.h"

namespace grid_test {

// "R<row>C<column>" for every cell.
inline std::string CellText(int row, int column)
{
    return "R" + std::to_string(row) + "C" + std::to_string(column);
}

// IPAGothic at 12 pixels, as the code table uses it.
inline platform::FontDescription TableFont()
{
    platform::FontDescription font;
    font.height = -12;
    font.weight = 400;
    font.face = "ＭＳ ゴシック";
    return font;
}

// A grid of rows × columns with the given fixed counts, every cell holding CellText.
inline std::unique_ptr<CGridCtrl> FilledGrid(int rows, int columns, int fixedRows = 1, int fixedColumns = 1)
{
    auto grid = std::make_unique<CGridCtrl>();
    grid->SetFont(TableFont());
    grid->SetColumnCount(columns);
    grid->SetRowCount(rows);
    grid->SetFixedRowCount(fixedRows);
    grid->SetFixedColumnCount(fixedColumns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            grid->SetItemText(row, column, CellText(row, column));
    return grid;
}

// Shows the grid at a size and waits until it is on the screen.
inline void Show(CGridCtrl& grid, QSize size)
{
    grid.resize(size);
    grid.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QApplication::processEvents();
}

// The centre of a cell in client (viewport) coordinates.
inline QPoint CentreOf(const CGridCtrl& grid, int row, int column)
{
    return grid.GetCellRect(row, column).value_or(QRect()).center();
}

// UTF-8 as code page 932.
inline std::string Sjis(const char* utf8)
{
    return cp932::FromUtf8(utf8).value();
}

}  // namespace grid_test
