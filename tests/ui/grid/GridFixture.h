#pragma once
// Grids for the tests: filled with known texts, in the fixed-pitch font of
// the code table, optionally shown at a known size under the offscreen platform.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/Convert.h"
#include "platform/window/FontDescription.h"
#include "ui/grid/CGridCtrl.h"
#include "ui/grid/GridInput.h"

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

// A shown 30 × 8 grid (one header row and column) of auto-sized cells, with
// the owner's notifications recorded and answered by a script.
class DrivenGrid : public testing::Test {
protected:
    void SetUp() override
    {
        grid = FilledGrid(30, 8);
        grid->AutoSize();
        Show(*grid, QSize(400, 250));
        grid->SetNotifyHandler([this](const grid::GridNotification& note) {
            notes.push_back(note);
            return answer(note);
        });
    }

    QWidget* Client() { return grid->viewport(); }
    QPoint Centre(int row, int column) { return CentreOf(*grid, row, column); }
    void Click(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(Client(), Qt::LeftButton, modifiers, Centre(row, column));
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    // Mouse events sent straight to the client area, for drags.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, at, Client()->mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(Client(), &event);
    }
    void Press(QPoint at) { Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void MoveHeld(QPoint to) { Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton); }
    void Release(QPoint at) { Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    void Hover(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void Drag(QPoint from, QPoint to)
    {
        Hover(from);
        Press(from);
        MoveHeld(to);
        Release(to);
    }
    // The codes notified since the last call.
    std::vector<grid::GridNotify> TakeCodes()
    {
        std::vector<grid::GridNotify> codes;
        for (const grid::GridNotification& note : notes)
            codes.push_back(note.code);
        notes.clear();
        return codes;
    }
    // Every selected cell must be one of range and the other way round.
    bool SelectionIs(grid::CellRange range) const
    {
        if (static_cast<int>(Cells(range).size()) != grid->GetSelectedCount())
            return false;
        for (const grid::CellPos cell : Cells(range))
            if (!grid->IsCellSelected(cell.row, cell.column))
                return false;
        return true;
    }
    static std::set<grid::CellPos> Cells(grid::CellRange range)
    {
        std::set<grid::CellPos> cells;
        for (int row = range.top; row <= range.bottom; ++row)
            for (int column = range.left; column <= range.right; ++column)
                cells.insert({row, column});
        return cells;
    }

    std::unique_ptr<CGridCtrl> grid;
    std::vector<grid::GridNotification> notes;
    std::function<bool(const grid::GridNotification&)> answer = [](const grid::GridNotification&) { return true; };
};

}  // namespace grid_test
