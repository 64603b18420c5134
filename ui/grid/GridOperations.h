#pragma once
// The operations of a grid that its input and its editing commands run, so
// that neither needs the grid's widget class, which owns them.

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The grid as its input and its editing commands work it; CGridCtrl is the
// one there is. They read the table, the switches and the layout on the
// screen; what they change goes through the grid's operations, which repaint
// what they change, and through its replaceable operations, so that a grid
// that replaces one is heard.
class GridOperations {
public:
    virtual ~GridOperations() = default;

    // What is read, and the widget acted on.
    virtual GridModel& Model() = 0;
    virtual const GridOptions& Options() const = 0;
    virtual bool GetListMode() const = 0;
    virtual Layout CurrentLayout() const = 0;
    virtual std::optional<QRect> GetTextRect(int row, int column) const = 0;
    virtual int GetScrollPos(Qt::Orientation orientation) const = 0;
    virtual int GetScrollLimit(Qt::Orientation orientation) const = 0;
    virtual QAbstractScrollArea& Widget() = 0;

    // Focus, selection, cells and the owner.
    virtual CellPos SetFocusCell(CellPos cell) = 0;
    virtual void SetSelectedRange(const CellRange& range, Repaint when, bool select) = 0;
    virtual bool Notify(GridNotify code, CellPos cell) = 0;
    // Marks a cell modified, which ends a sort order in its column.
    virtual void SetModified(int row, int column) = 0;
    virtual void InvalidateCellRect(int row, int column) = 0;
    virtual bool RedrawCell(int row, int column, Repaint when) = 0;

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
    virtual void OnEndEditCell(int row, int column, std::string_view text) = 0;
    virtual bool ValidateEdit(int row, int column, std::string_view text) = 0;
    virtual void OnFixedRowClick(CellPos cell) = 0;
    virtual void OnFixedColumnClick(CellPos cell) = 0;
    virtual void OnEditCopy() = 0;
    virtual void OnEditCut() = 0;
    virtual void OnEditPaste() = 0;
    virtual void OnEditSelectAll() = 0;
    virtual void CutSelectedText() = 0;
    virtual std::string CopyTextFromGrid() const = 0;
    virtual bool PasteTextToGrid(CellPos cell, std::string_view text) = 0;
};

}  // namespace grid
