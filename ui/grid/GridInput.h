#pragma once
// How a grid answers the mouse and the keyboard: clicks and drags select
// cells, rows or columns (with Shift and Ctrl), a drag beyond the edge
// scrolls, the dividers between header cells resize rows and columns, double
// clicks auto-size or edit, keys move the focus cell, scroll, run the
// clipboard commands and start in-place edits, and the wheel scrolls.

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <cstdint>
#include <optional>

#include "ui/grid/CellRange.h"
#include "ui/grid/GridOperations.h"

namespace grid {

enum class MouseMode {
    None = 0,
    NothingSelected = 1,  // a click on the corner: selects nothing
    SelectColumns = 2,
    SelectRows = 3,
    SelectCells = 4,
    OverRowDivider = 6,
    SizingRow = 7,
    OverColumnDivider = 8,
    SizingColumn = 9,
    PrepareEdit = 10,  // a click on the focus cell: releasing the button edits it
};

struct Lines;

class GridInput {
public:
    explicit GridInput(GridOperations& grid);

    void LeftButtonDown(QPoint point, Qt::KeyboardModifiers modifiers);
    void MouseMove(QPoint point);
    void LeftButtonUp(QPoint point);
    void DoubleClick(QPoint point);
    void RightButtonUp(QPoint point);
    // delta in eighths of a degree, 120 for one notch; positive scrolls up.
    void Wheel(int delta);
    // True when the grid took the key; false leaves it to the window around.
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Typed text: starts (or feeds) an edit of the focus cell. True when taken.
    bool Characters(const QString& text, Qt::KeyboardModifiers modifiers);
    // One step of the scroll while the button is held beyond the edge.
    void AutoScrollTick();
    void StopAutoScroll();
    bool IsAutoScrolling() const { return m_autoScroll.isActive(); }

    MouseMode Mode() const { return m_mode; }
    void SetMode(MouseMode mode) { m_mode = mode; }
    // Extends the selection to cell as the mouse mode says: from the
    // selection start to the cell's columns, rows or rectangle.
    void Selecting(CellPos cell);
    // The line that follows the mouse while a divider is dragged.
    std::optional<QLine> TrackingLine() const;
    // Lines a wheel notch scrolls; -1 for a page.
    int WheelScrollLines() const { return m_wheelScrollLines; }
    void SetWheelScrollLines(int lines) { m_wheelScrollLines = lines; }

private:
    bool OverDivider(Lines lines, QPoint point) const;
    // OverColumnDivider or OverRowDivider where resizing is allowed, None elsewhere.
    MouseMode DividerModeAt(QPoint point) const;
    // The column (row) a divider drag or double click at point sizes.
    int DividerIndex(Lines lines, QPoint point) const;
    void StartSizing(QPoint point);
    void FinishSizing(QPoint point);
    QPoint ConfinedToSizing(QPoint point) const;
    void ClickCell(CellPos cell, Qt::KeyboardModifiers modifiers);
    bool InTextArea(CellPos cell, QPoint point) const;
    QPoint RelativeTo(CellPos cell, QPoint point) const;
    void UpdateCursor();
    bool RunCommandKey(int key, Qt::KeyboardModifiers modifiers);
    void SelectColumns(CellPos cell);
    void SelectRows(CellPos cell);
    void SelectCells(CellPos cell);
    CellPos CellAt(QPoint point) const;
    bool IsFixed(CellPos cell) const;

    GridOperations& m_grid;
    MouseMode m_mode = MouseMode::None;
    bool m_leftButtonDown = false;
    QPoint m_buttonDownPoint;
    QPoint m_lastMousePoint;
    CellPos m_buttonDownCell;
    int m_sizingIndex = -1;    // the row or column whose divider is dragged
    int m_sizingStart = 0;     // where that row or column starts
    QTimer m_autoScroll;
    int m_wheelScrollLines;
    int m_wheelRemainder = 0;  // what a part of a notch left over
};

}  // namespace grid
