#pragma once
// The grid control: a scrolling table of cells in rows and columns, with
// fixed header rows and columns, selection, resizing of rows and columns by
// their dividers, the clipboard and in-place editing.
//
// The concerns live apart and this widget forwards to them: the table and
// its selection state in GridModel, the layout arithmetic in GridGeometry,
// the scroll bars and positions in GridViewport, painting in GridPainter and
// each cell's Draw, sizing to the contents in GridAutoSize, the mouse and
// keyboard in GridInput, the clipboard and editing commands in GridEditing. Cells draw, measure and
// edit themselves from what the grid hands them (grid::CellContext,
// grid::EditSite) and never reach back to it. Texts are code page 932 bytes;
// they are converted only to be drawn and at the clipboard.

#include <QAbstractScrollArea>
#include <QPixmap>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/FontDescription.h"
#include "ui/grid/CellContext.h"
#include "ui/grid/CellRange.h"
#include "ui/grid/EditTrigger.h"
#include "ui/grid/GridGeometry.h"
#include "ui/grid/GridEditing.h"
#include "ui/grid/GridInput.h"
#include "ui/grid/GridModel.h"
#include "ui/grid/GridNotification.h"
#include "ui/grid/GridOperations.h"
#include "ui/grid/GridOptions.h"
#include "ui/grid/GridViewport.h"

class CGridCtrl : public QAbstractScrollArea, public grid::GridOperations {
public:
    using Repaint = grid::Repaint;
    using ScrollBarReset = grid::ScrollBarReset;

    explicit CGridCtrl(QWidget* parent = nullptr);
    ~CGridCtrl() override;

    // --- The table ---
    int GetRowCount() const { return m_model.RowCount(); }
    int GetColumnCount() const { return m_model.ColumnCount(); }
    int GetFixedRowCount() const { return m_model.FixedRowCount(); }
    int GetFixedColumnCount() const { return m_model.FixedColumnCount(); }
    // False when the count is negative or memory ran out (the user is told).
    bool SetRowCount(int count);
    bool SetColumnCount(int count);
    bool SetFixedRowCount(int count);
    bool SetFixedColumnCount(int count);
    void DeleteAllItems();

    CGridCellBase* GetCell(int row, int column) const { return m_model.GetCell(row, column); }
    // The object new cells are made of; CGridCell unless set.
    void SetCellFactory(grid::GridModel::CellFactory factory) { m_model.SetCellFactory(std::move(factory)); }
    CGridDefaultCell* GetDefaultCell(bool inFixedRow, bool inFixedColumn)
    {
        return m_model.DefaultCell(inFixedRow, inFixedColumn);
    }
    const CGridDefaultCell* GetDefaultCell(bool inFixedRow, bool inFixedColumn) const
    {
        return m_model.DefaultCell(inFixedRow, inFixedColumn);
    }
    // What the cell at (row, column) is drawn and measured with.
    grid::CellContext GetCellContext(int row, int column) const;

    bool SetItemText(int row, int column, std::string_view text);
    const std::string& GetItemText(int row, int column) const { return m_model.GetItemText(row, column); }
    void SetItemState(int row, int column, std::uint32_t state) { m_model.SetItemState(row, column, state); }
    std::uint32_t GetItemState(int row, int column) const { return m_model.GetItemState(row, column); }
    void SetModified(int row = -1, int column = -1) override;
    bool GetModified() const { return m_model.IsModified(); }

    int GetRowHeight(int row) const { return m_model.GetRowHeight(row); }
    int GetColumnWidth(int column) const { return m_model.GetColumnWidth(column); }
    bool SetRowHeight(int row, int height) override;
    bool SetColumnWidth(int column, int width) override;
    int GetFixedRowHeight() const { return m_model.FixedRowHeight(); }
    int GetFixedColumnWidth() const { return m_model.FixedColumnWidth(); }
    int GetTotalHeight() const { return m_model.TotalHeight(); }
    int GetTotalWidth() const { return m_model.TotalWidth(); }
    grid::GridModel& Model() override { return m_model; }

    // --- Switches ---
    grid::GridOptions& Options() { return m_options; }
    const grid::GridOptions& Options() const override { return m_options; }
    // List mode selects whole rows. Clears the selection, the focus and the
    // sort order; row selection from the header column goes off.
    void SetListMode(bool listMode);
    bool GetListMode() const override { return m_listMode; }
    // While drawing is off the grid neither paints nor invalidates itself;
    // switching it on again repaints everything.
    void SetRedraw(bool allowDraw);
    bool IsDrawingAllowed() const { return m_allowDraw; }
    void Refresh();

    // --- Fonts ---
    // Gives the four default cells this font, which sets their margins and
    // the sizes of new rows and columns; existing sizes stay (see AutoSize).
    void SetFont(const platform::FontDescription& font);
    // The normal default cell's font.
    const QFont* GetFont() const;

    // --- Images, sorting, notifications ---
    // Images for cells by index; not owned; nullptr for none.
    void SetImageList(const std::vector<QPixmap>* images) { m_images = images; }
    const std::vector<QPixmap>* GetImageList() const { return m_images; }
    void SetCompareFunction(grid::GridModel::Compare compare) { m_compare = std::move(compare); }
    // Sorts the rows below the fixed rows by a column; clears the selection and the focus.
    void SortByColumn(int column, bool ascending);
    int GetSortColumn() const { return m_model.SortColumn(); }
    bool GetSortAscending() const { return m_model.SortAscending(); }
    void SetNotifyHandler(grid::NotifyHandler handler) { m_notify = std::move(handler); }
    // Tells the owner; its answer (true without an owner).
    bool Notify(grid::GridNotify code, grid::CellPos cell) override { return m_notify ? m_notify({code, cell}) : true; }

    // --- Layout ---
    // The client area: the window less its frame and the scroll bars shown.
    QSize ClientSize() const { return m_viewport.ClientSize(); }
    grid::Layout CurrentLayout() const override { return m_viewport.CurrentLayout(); }
    grid::CellPos GetTopLeftNonFixedCell() const { return m_viewport.TopLeft(); }
    grid::VisibleArea GetVisibleNonFixedArea() const { return grid::VisibleNonFixed(CurrentLayout()); }
    std::optional<QPoint> GetCellOrigin(int row, int column) const
    {
        return grid::CellOrigin(CurrentLayout(), row, column);
    }
    std::optional<QRect> GetCellRect(int row, int column) const { return grid::CellRect(CurrentLayout(), row, column); }
    // The text area of a cell, in client coordinates.
    std::optional<QRect> GetTextRect(int row, int column) const override;
    grid::CellPos GetCellFromPt(QPoint point) const { return grid::CellAt(CurrentLayout(), point); }
    bool IsCellVisible(int row, int column) const { return grid::IsCellVisible(CurrentLayout(), row, column); }
    bool IsCellFixed(int row, int column) const { return m_model.IsCellFixed(row, column); }
    // Marks a visible cell for repainting (with its right and bottom grid lines).
    void InvalidateCellRect(int row, int column) override;
    // Repaints a visible cell, at once or soon; false when it is not visible.
    bool RedrawCell(int row, int column, Repaint when = Repaint::Later) override;
    // Scrolls until the cell is in view.
    void EnsureVisible(int row, int column) override;
    // Shows the scroll bars the grid needs and sets their ranges.
    void ResetScrollBars();
    bool IsScrollBarShown(Qt::Orientation orientation) const { return m_viewport.IsScrollBarShown(orientation); }
    int GetScrollPos(Qt::Orientation orientation) const override { return m_viewport.Position(orientation); }
    // The largest position of a scroll bar (0 without one).
    int GetScrollLimit(Qt::Orientation orientation) const override { return m_viewport.Limit(orientation); }
    // One step of a scroll bar; true when the position changed. Either ends an edit first.
    bool Scroll(Qt::Orientation orientation, grid::ScrollStep step) override
    {
        return m_viewport.Scroll(orientation, step);
    }
    void SetScrollPos(Qt::Orientation orientation, int position) override
    {
        m_viewport.SetPosition(orientation, position);
    }

    // --- Sizing to the contents ---
    // Fits rows (of the auto-size style's range) and columns to their cells.
    void AutoSize();
    // style 0 means the grid's auto-size style. False for a hidden or
    // missing column (row).
    bool AutoSizeColumn(int column, std::uint32_t style = 0, ScrollBarReset reset = ScrollBarReset::Do) override;
    bool AutoSizeRow(int row, ScrollBarReset reset = ScrollBarReset::Do) override;
    void AutoSizeColumns() override;

    // --- Focus and selection ---
    // Returns the previous focus cell. Positions in the fixed rows or columns
    // move to the first scrolling row or column.
    grid::CellPos SetFocusCell(grid::CellPos cell) override;
    grid::CellPos GetFocusCell() const { return m_model.Focus(); }
    // Selects or deselects a range (all -1 clears the selection); only while
    // selection is enabled.
    void SetSelectedRange(const grid::CellRange& range, Repaint when = Repaint::Later, bool select = true) override;
    grid::CellRange GetSelectedRange() const { return m_model.SelectionBounds(); }
    int GetSelectedCount() const { return static_cast<int>(m_model.Selected().size()); }
    bool IsCellSelected(int row, int column) const { return m_model.Selected().count({row, column}) != 0; }
    // Tells the owner and selects every scrolling cell.
    void SelectAllCells();

    // --- Clipboard and editing commands (grid::GridEditing) ---
    void OnEditCopy() override { m_editing.Copy(); }
    void OnEditCut() override { m_editing.Cut(); }
    void OnEditPaste() override { m_editing.Paste(); }
    void OnEditSelectAll() override { SelectAllCells(); }
    bool CanCopy() const { return m_editing.CanCopy(); }
    bool CanCut() const { return m_editing.CanCut(); }
    bool CanPaste() const { return m_editing.CanPaste(); }
    bool CanSelectAll() const { return m_options.selectionEnabled; }
    // The selected cells as text: tab between cells, CR LF between rows.
    std::string CopyTextFromGrid() const override { return m_editing.SelectionText(); }
    // Places text (code page 932) from cell on; false when nothing was placed.
    bool PasteTextToGrid(grid::CellPos cell, std::string_view text) override { return m_editing.PasteText(cell, text); }
    // Empties every selected cell (the Delete key).
    void CutSelectedText() override { m_editing.ClearSelectedCells(); }

    // --- Editing ---
    void OnEditCell(int row, int column, QPoint point, const grid::EditTrigger& trigger) override
    {
        m_editing.EditCell(row, column, point, trigger);
    }
    // The in-place edit of a cell has ended with text.
    void OnEndEditCell(int row, int column, std::string_view text) override
    {
        m_editing.EndEditCell(row, column, text);
    }
    bool ValidateEdit(int row, int column, std::string_view text) override
    {
        return m_editing.ValidateEdit(row, column, text);
    }
    // Ends the edit of the focus cell, if any.
    void EndEditing() override { m_editing.EndEditing(); }
    // Sets a cell's text as an edit would: asks the owner, validates, marks
    // the cell modified; false when the text was not taken.
    bool ChangeCellText(int row, int column, std::string_view text)
    {
        return m_editing.ChangeCellText(row, column, text);
    }

    // --- Header clicks ---
    void OnFixedRowClick(grid::CellPos cell) override;
    void OnFixedColumnClick(grid::CellPos cell) override;

    grid::GridInput& Input() { return *m_input; }
    QAbstractScrollArea& Widget() override { return *this; }

protected:
    // Draws the part of the grid inside clip.
    virtual void OnDraw(QPainter& painter, const QRect& clip);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The context every cell's starts from: the images and the drawing switches.
    grid::CellContext BaseContext() const;
    void InvalidateScrollingArea(Qt::Orientation orientation);
    void InvalidateCells(const std::vector<grid::CellPos>& cells, Repaint when);
    void InvalidateHeadersOf(grid::CellPos cell, grid::CellPos other);
    void InvalidateSortHeader(int column);
    void FollowSystemColours();
    bool ChangeCount(int count, int current, bool (grid::GridModel::*set)(int));

    grid::GridModel m_model;
    grid::GridOptions m_options;
    grid::GridViewport m_viewport;
    std::unique_ptr<grid::GridInput> m_input;
    grid::GridEditing m_editing;
    bool m_listMode = false;
    bool m_allowDraw = true;
    const std::vector<QPixmap>* m_images = nullptr;
    grid::GridModel::Compare m_compare;
    grid::NotifyHandler m_notify;
    // The desktop colours the default colours followed at the last look:
    // window text, window, button shadow (the grid's background).
    platform::Colour m_followedText;
    platform::Colour m_followedWindow;
    platform::Colour m_followedShadow;
    QPixmap m_buffer;  // the off-screen picture, reused between repaints
};
