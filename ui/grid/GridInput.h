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
#include "ui/grid/EditTrigger.h"
#include "ui/grid/GridGeometry.h"
#include "ui/grid/GridNotification.h"

class QAbstractScrollArea;

namespace grid {

class GridModel;
struct GridOptions;

// Whether a repaint happens at once or with the next paint.
enum class Repaint { Later, Now };
// Whether an operation that changes sizes sets the scroll bars right away.
enum class ScrollBarReset { Skip, Do };

// The grid as its mouse and keyboard drive it; CGridCtrl is the one there
// is. The input reads the table, the switches and the layout on the screen;
// what a click or a key changes goes through the grid's operations, which
// repaint what they change, and its own replaceable operations.
class InputTarget {
public:
    virtual ~InputTarget() = default;

    // What the input reads and the widget it acts on.
    virtual GridModel& Model() = 0;
    virtual const GridOptions& Options() const = 0;
    virtual bool GetListMode() const = 0;
    virtual Layout CurrentLayout() const = 0;
    virtual std::optional<QRect> GetTextRect(int row, int column) const = 0;
    virtual int GetScrollPos(Qt::Orientation orientation) const = 0;
    virtual int GetScrollLimit(Qt::Orientation orientation) const = 0;
    virtual QAbstractScrollArea& Widget() = 0;

    // Focus, selection and the owner.
    virtual CellPos SetFocusCell(CellPos cell) = 0;
    virtual void SetSelectedRange(const CellRange& range, Repaint when, bool select) = 0;
    virtual bool Notify(GridNotify code, CellPos cell) = 0;

    // Scrolling and sizes.
    virtual bool Scroll(Qt::Orientation orientation, ScrollStep step) = 0;
    virtual void SetScrollPos(Qt::Orientation orientation, int position) = 0;
    virtual void EnsureVisible(int row, int column) = 0;
    virtual bool SetRowHeight(int row, int height) = 0;
    virtual bool SetColumnWidth(int column, int width) = 0;
    virtual bool AutoSizeColumn(int column, std::uint32_t style, ScrollBarReset reset) = 0;
    virtual bool AutoSizeRow(int row, ScrollBarReset reset) = 0;
    virtual void AutoSizeColumns() = 0;

    // The grid's replaceable operations: editing, header clicks, the clipboard.
    virtual void EndEditing() = 0;
    virtual void OnEditCell(int row, int column, QPoint point, const EditTrigger& trigger) = 0;
    virtual void OnFixedRowClick(CellPos cell) = 0;
    virtual void OnFixedColumnClick(CellPos cell) = 0;
    virtual void OnEditCopy() = 0;
    virtual void OnEditCut() = 0;
    virtual void OnEditPaste() = 0;
    virtual void OnEditSelectAll() = 0;
    virtual void CutSelectedText() = 0;
};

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
    explicit GridInput(InputTarget& grid);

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

    InputTarget& m_grid;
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
