/*
 * A scrollable grid widget in which the table lives in a grid::GridModel, while scrolling and the
 * visible range live in the viewport helper. Mouse and keyboard input goes through
 * grid::GridInput, in-place editing through the editing helper, and painting through
 * grid::PaintGrid. The control's own methods mostly change the model, then reset the scroll bars
 * and queue repaints. m_allowDraw gates those repaints and scroll-bar resets, so a batch of
 * changes made after SetRedraw(false) is shown once, at SetRedraw(true). Scrolling repaints the
 * scrolling area instead of copying pixels.
 */
#include "ui/grid/CGridCtrl.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/window/StandardMessages.h"
#include "platform/window/WindowPrompter.h"
#include "ui/grid/CInPlaceEdit.h"
#include "ui/grid/CMemDC.h"
#include "ui/grid/GridAutoSize.h"
#include "ui/grid/GridPainter.h"

using grid::CellPos;
using grid::CellRange;
using grid::GridNotify;

// m_editing is given *m_input, so m_input has to be constructed first, and the class's member
// order decides that.
CGridCtrl::CGridCtrl(QWidget* parent)
    : QAbstractScrollArea(parent), m_viewport(*this, m_model), m_input(std::make_unique<grid::GridInput>(*this)),
      m_editing(*this, *m_input)
{
    // Every scroll closes an open editor first, so an editor is not left over a position whose
    // cell has moved.
    m_viewport.SetBeforeScroll([this] { EndEditing(); });
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // paintEvent paints the whole clip itself, so Qt is told not to clear the background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The system colours last taken are remembered, so that FollowSystemColours can tell which
    // settings still follow the system.
    m_options.backColour = platform::SystemColourOf(platform::SystemColour::ButtonShadow);
    m_followedText = platform::SystemColourOf(platform::SystemColour::WindowText);
    m_followedWindow = platform::SystemColourOf(platform::SystemColour::Window);
    m_followedShadow = m_options.backColour;
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
        bar->setRange(0, 0);
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, orientation](int action) { m_viewport.ScrollBarAction(orientation, action); });
        // A value change repaints only the scrolling part, and only when the viewport helper
        // reports that other cells come into view.
        connect(bar, &QAbstractSlider::valueChanged, this, [this, orientation] {
            if (m_viewport.ShowsOtherCells(orientation))
                InvalidateScrollingArea(orientation);
        });
    }
}

CGridCtrl::~CGridCtrl()
{
    m_editing.Close();
    // An open editor goes first, while the grid it reports to is still whole.
    for (CInPlaceEdit* editor : viewport()->findChildren<CInPlaceEdit*>())
        delete editor;
}

// --- The table ---

bool CGridCtrl::SetRowCount(int count)
{
    // Each of the four count setters goes through ChangeCount with its matching model setter.
    return ChangeCount(count, GetRowCount(), &grid::GridModel::SetRowCount);
}

bool CGridCtrl::SetColumnCount(int count)
{
    return ChangeCount(count, GetColumnCount(), &grid::GridModel::SetColumnCount);
}

bool CGridCtrl::SetFixedRowCount(int count)
{
    return ChangeCount(count, GetFixedRowCount(), &grid::GridModel::SetFixedRowCount);
}

bool CGridCtrl::SetFixedColumnCount(int count)
{
    return ChangeCount(count, GetFixedColumnCount(), &grid::GridModel::SetFixedColumnCount);
}

// One of the four counts through the model, then the scroll bars and a repaint;
// running out of memory is reported.
bool CGridCtrl::ChangeCount(int count, int current, bool (grid::GridModel::*set)(int))
{
    // Negative counts are refused. An unchanged count returns true without touching the model, the
    // bars or the display.
    if (count < 0)
        return false;
    if (count == current)
        return true;
    // The shown top-left is forgotten and the bars are reset whether or not the model succeeded. A
    // failure is reported only after the repaint is queued.
    const bool made = (m_model.*set)(count);
    m_viewport.ForgetShownTopLeft();
    ResetScrollBars();
    Refresh();
    if (!made)
        platform::CurrentPrompter().Tell(platform::OutOfMemoryMessage, platform::MessageIcon::Stop);
    return made;
}

void CGridCtrl::DeleteAllItems()
{
    // Editing ends before the cells go, so no editor is left reporting to a deleted cell.
    EndEditing();
    m_model.DeleteAllItems();
    ResetScrollBars();
    Refresh();
}

grid::CellContext CGridCtrl::BaseContext() const
{
    // Holds the grid-wide settings shared by all cell contexts. ContextOf in the model adds what
    // belongs to a particular cell.
    grid::CellContext context;
    context.images = m_images;
    context.gridLines = m_options.gridLines;
    context.frameFocusCell = m_options.frameFocusCell;
    context.highlightFocusHeaders = m_options.highlightFocusHeaders;
    return context;
}

grid::CellContext CGridCtrl::GetCellContext(int row, int column) const
{
    const CGridCellBase* cell = GetCell(row, column);
    return cell ? m_model.ContextOf(*cell, BaseContext()) : BaseContext();
}

bool CGridCtrl::SetItemText(int row, int column, std::string_view text)
{
    if (!GetCell(row, column))
        return false;
    // If setting the text changes the model's sort column, the old sort column's header is
    // repainted so its arrow is redrawn.
    const int sortColumn = GetSortColumn();
    m_model.SetItemText(row, column, text);
    if (GetSortColumn() != sortColumn)
        InvalidateSortHeader(sortColumn);
    return true;
}

void CGridCtrl::SetModified(int row, int column)
{
    // The model returns the column whose sort header needs repainting, or a negative value when
    // there is none.
    InvalidateSortHeader(m_model.SetModified(row, column));
}

void CGridCtrl::InvalidateSortHeader(int column)
{
    // Row 0 is taken as the header row that carries the sort arrow. A negative column means there
    // is nothing to repaint.
    if (column >= 0)
        InvalidateCellRect(0, column);
}

bool CGridCtrl::SetRowHeight(int row, int height)
{
    if (!m_model.SetRowHeight(row, height))
        return false;
    ResetScrollBars();
    return true;
}

bool CGridCtrl::SetColumnWidth(int column, int width)
{
    if (!m_model.SetColumnWidth(column, width))
        return false;
    ResetScrollBars();
    return true;
}

void CGridCtrl::SetListMode(bool listMode)
{
    // Switching mode drops the selection, the focus and the sorting, and turns off row selection
    // from the header column.
    m_model.ClearSelectionAndFocus();
    const int sortColumn = GetSortColumn();
    m_model.SetSortColumn(-1);
    InvalidateSortHeader(sortColumn);
    m_listMode = listMode;
    m_options.rowSelectionFromHeaderColumn = false;
    Refresh();
}

void CGridCtrl::SetRedraw(bool allowDraw)
{
    const bool wasAllowed = m_allowDraw;
    m_allowDraw = allowDraw;
    // Only a change from off to on resets the bars and repaints. Repeated calls with true do
    // nothing.
    if (allowDraw && !wasAllowed) {
        // The scroll bars were left alone while drawing was off.
        ResetScrollBars();
        viewport()->update();
    }
}

void CGridCtrl::Refresh()
{
    if (m_allowDraw)
        viewport()->update();
}

// --- Fonts, sorting, notifications ---

void CGridCtrl::SetFont(const platform::FontDescription& font)
{
    // The font goes to all four default cells: ordinary, fixed row, fixed column, and the corner
    // where both are fixed.
    for (const bool inFixedRow : {false, true})
        for (const bool inFixedColumn : {false, true})
            GetDefaultCell(inFixedRow, inFixedColumn)->SetFont(&font);
    Refresh();
}

const QFont* CGridCtrl::GetFont() const
{
    return GetDefaultCell(false, false)->GetFontObject();
}

void CGridCtrl::SortByColumn(int column, bool ascending)
{
    const int previous = GetSortColumn();
    m_model.ClearSelectionAndFocus();
    m_model.SortRows(column, ascending, m_compare);
    m_viewport.ForgetTopLeft();  // heights moved with their rows
    InvalidateSortHeader(previous);
    Refresh();
}

void CGridCtrl::FollowSystemColours()
{
    const platform::Colour text = platform::SystemColourOf(platform::SystemColour::WindowText);
    const platform::Colour window = platform::SystemColourOf(platform::SystemColour::Window);
    const platform::Colour shadow = platform::SystemColourOf(platform::SystemColour::ButtonShadow);
    for (const bool inFixedRow : {false, true})
        for (const bool inFixedColumn : {false, true}) {
            CGridDefaultCell* cell = GetDefaultCell(inFixedRow, inFixedColumn);
            // Only colours still equal to the last system colour are replaced. For example, a
            // default cell given red text keeps red when the palette changes.
            if (cell->GetTextColour() == m_followedText)
                cell->SetTextColour(text);
            if (cell->GetBackColour() == m_followedWindow)
                cell->SetBackColour(window);
        }
    if (m_options.backColour == m_followedShadow)
        m_options.backColour = shadow;
    // The new colours become the ones followed at the next palette change.
    m_followedText = text;
    m_followedWindow = window;
    m_followedShadow = shadow;
    Refresh();
}

// --- Layout ---

std::optional<QRect> CGridCtrl::GetTextRect(int row, int column) const
{
    // The result is nullopt when the cell has no rectangle. Otherwise the cell moves the left edge
    // past its image.
    std::optional<QRect> rect = GetCellRect(row, column);
    if (const CGridCellBase* cell = GetCell(row, column); rect && cell)
        cell->GetTextRect(*rect, m_model.ContextOf(*cell, BaseContext()));
    return rect;
}

void CGridCtrl::InvalidateCellRect(int row, int column)
{
    if (!m_allowDraw)
        return;
    const grid::Layout layout = CurrentLayout();
    // Cells off screen cost no repaint.
    if (!grid::IsCellVisible(layout, row, column))
        return;
    // The rectangle is widened by one pixel to the right and below, as RedrawCell and
    // InvalidateCells' callers also do.
    if (const std::optional<QRect> rect = grid::CellRect(layout, row, column))
        viewport()->update(rect->adjusted(0, 0, 1, 1));
}

bool CGridCtrl::RedrawCell(int row, int column, Repaint when)
{
    if (!m_allowDraw || !IsCellVisible(row, column))
        return false;
    const std::optional<QRect> rect = GetCellRect(row, column);
    if (!rect)
        return false;
    // Repaint::Now paints before returning, while the other choice only queues the area.
    if (when == Repaint::Now)
        viewport()->repaint(rect->adjusted(0, 0, 1, 1));
    else
        viewport()->update(rect->adjusted(0, 0, 1, 1));
    return true;
}

// Repaints the cells in one go: the part of their bounding range on screen.
void CGridCtrl::InvalidateCells(const std::vector<CellPos>& cells, Repaint when)
{
    if (!m_allowDraw)
        return;
    QRegion region;
    for (const QRect& rect : grid::ScreenAreaOf(CurrentLayout(), cells))
        region += rect;
    if (region.isEmpty())
        return;
    if (when == Repaint::Now)
        viewport()->repaint(region);
    else
        viewport()->update(region);
}

void CGridCtrl::EnsureVisible(int row, int column)
{
    if (m_allowDraw && GetCell(row, column))
        m_viewport.EnsureVisible(row, column);
}

void CGridCtrl::ResetScrollBars()
{
    // While drawing is off, only the remembered top-left is dropped. SetRedraw(true) rebuilds the
    // bars later.
    if (m_allowDraw)
        m_viewport.ResetScrollBars();
    else
        m_viewport.ForgetTopLeft();
}

// Only what scrolls is repainted: below the fixed rows, or right of the fixed columns.
void CGridCtrl::InvalidateScrollingArea(Qt::Orientation orientation)
{
    if (!m_allowDraw)
        return;
    const QSize client = ClientSize();
    if (orientation == Qt::Vertical) {
        const int fixedHeight = GetFixedRowHeight();
        // Fixed rows stay put on a vertical scroll. A 20-pixel fixed height in a 300-pixel client
        // repaints y 20 to 299.
        viewport()->update(QRect(0, fixedHeight, client.width(), client.height() - fixedHeight));
    } else {
        const int fixedWidth = GetFixedColumnWidth();
        viewport()->update(QRect(fixedWidth, 0, client.width() - fixedWidth, client.height()));
    }
}

// --- Sizing to the contents ---

void CGridCtrl::AutoSize()
{
    grid::AutoSizeAll(m_model, m_options.autoSizeStyle, BaseContext());
    ResetScrollBars();
    Refresh();
}

bool CGridCtrl::AutoSizeColumn(int column, std::uint32_t style, ScrollBarReset reset)
{
    // A style of 0 uses the grid's default auto-size style.
    if (!grid::AutoSizeColumn(m_model, column, style == 0 ? m_options.autoSizeStyle : style, BaseContext()))
        return false;
    // Callers sizing several columns can pass another value and reset the bars once at the end.
    if (reset == ScrollBarReset::Do)
        ResetScrollBars();
    return true;
}

bool CGridCtrl::AutoSizeRow(int row, ScrollBarReset reset)
{
    if (!grid::AutoSizeRow(m_model, row, BaseContext()))
        return false;
    if (reset == ScrollBarReset::Do)
        ResetScrollBars();
    return true;
}

void CGridCtrl::AutoSizeColumns()
{
    grid::AutoSizeColumns(m_model, m_options.autoSizeStyle, BaseContext());
    ResetScrollBars();
}

// --- Focus and selection ---

void CGridCtrl::InvalidateHeadersOf(CellPos cell, CellPos other)
{
    // Header cells are lit for the focus only with highlightFocusHeaders. A header shared by the
    // old and new focus, in the same column or row, is not repainted.
    if (!m_options.highlightFocusHeaders)
        return;
    if (cell.column >= 0 && cell.column != other.column)
        for (int row = 0; row < GetFixedRowCount(); ++row)
            InvalidateCellRect(row, cell.column);
    if (cell.row >= 0 && cell.row != other.row)
        for (int column = 0; column < GetFixedColumnCount(); ++column)
            InvalidateCellRect(cell.row, column);
}

CellPos CGridCtrl::SetFocusCell(CellPos cell)
{
    const CellPos previous = GetFocusCell();
    if (cell == previous)
        return previous;
    const CellPos focus = m_model.MoveFocus(cell);
    // The old and the new focus cell are both repainted, each with the headers it does not share
    // with the other. A position that has no cell is skipped.
    for (const auto& [changed, other] : {std::pair{previous, focus}, std::pair{focus, previous}})
        if (GetCell(changed.row, changed.column)) {
            InvalidateCellRect(changed.row, changed.column);
            InvalidateHeadersOf(changed, other);
        }
    return previous;
}

void CGridCtrl::SetSelectedRange(const CellRange& range, Repaint when, bool select)
{
    if (!m_options.selectionEnabled)
        return;
    // In list mode with single-row selection, the model is told to forget the previous selection.
    // Otherwise it is told to reselect it.
    const auto previous = m_listMode && m_options.singleRowSelection ? grid::GridModel::Previous::Forget
                                                                      : grid::GridModel::Previous::Reselect;
    // The model returns the cells whose selection changed, and they are repainted as one region.
    InvalidateCells(m_model.SelectRange(range, select, m_options.selectRowsFromColumn0, previous), when);
}

void CGridCtrl::SelectAllCells()
{
    // Both notifications are sent even when selection is disabled and nothing changes.
    Notify(GridNotify::SelectionChanging, GetFocusCell());
    if (m_options.selectionEnabled)
        SetSelectedRange({GetFixedRowCount(), GetFixedColumnCount(), GetRowCount() - 1, GetColumnCount() - 1});
    Notify(GridNotify::SelectionChanged, GetFocusCell());
}

// --- Header clicks ---

void CGridCtrl::OnFixedRowClick(CellPos cell)
{
    Notify(GridNotify::ColumnClick, cell);
    if (m_options.sortOnHeaderClick) {
        // A click on the column already sorted ascending sorts it descending. Any other click,
        // including one on a descending column, sorts ascending.
        const bool flip = cell.column == GetSortColumn() && GetSortAscending();
        SortByColumn(cell.column, !flip);
    }
    if (m_options.columnSelectionFromHeaderRow) {
        // A click on a header inside the fixed columns selects nothing.
        m_input->SetMode(cell.column < GetFixedColumnCount() ? grid::MouseMode::NothingSelected
                                                             : grid::MouseMode::SelectColumns);
        m_input->Selecting(cell);
    }
}

void CGridCtrl::OnFixedColumnClick(CellPos cell)
{
    if (!m_options.rowSelectionFromHeaderColumn)
        return;
    // A click on a header inside the fixed rows selects nothing.
    m_input->SetMode(cell.row < GetFixedRowCount() ? grid::MouseMode::NothingSelected : grid::MouseMode::SelectRows);
    m_input->Selecting(cell);
}

// --- Drawing and events ---

void CGridCtrl::OnDraw(QPainter& painter, const QRect& clip)
{
    if (m_allowDraw)
        grid::PaintGrid(painter, clip, m_model, m_options, CurrentLayout(), BaseContext());
}

void CGridCtrl::paintEvent(QPaintEvent* event)
{
    QPainter target(viewport());
    const QRect clip = event->rect();
    // With double buffering, the grid is drawn through CMemDC over m_buffer, given the palette's
    // button colour. Otherwise it is drawn straight onto the viewport, clipped to the event's
    // rectangle.
    if (m_options.doubleBuffering) {
        CMemDC memory(target, clip, palette().color(QPalette::Button), m_buffer);
        OnDraw(memory.Painter(), clip);
    } else {
        target.setClipRect(clip);
        OnDraw(target, clip);
    }
    // The tracking line is drawn after the grid's painting has finished, straight onto the
    // viewport.
    if (const std::optional<QLine> line = m_input->TrackingLine()) {
        // The line inverts what is under it, two pixels wide.
        target.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        target.setPen(QPen(Qt::white, 2));
        target.drawLine(*line);
    }
}

void CGridCtrl::resizeEvent(QResizeEvent* event)
{
    // While the viewport helper is resetting the bars, a resize is ignored, so ResetScrollBars
    // does not re-enter itself.
    if (!m_viewport.IsResettingScrollBars()) {
        EndEditing();
        QAbstractScrollArea::resizeEvent(event);
        ResetScrollBars();
    }
}

void CGridCtrl::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // A palette change takes up the new system colours wherever the grid still follows them.
    if (event->type() == QEvent::PaletteChange)
        FollowSystemColours();
}

bool CGridCtrl::event(QEvent* event)
{
    // Tab moves between cells unless Ctrl is held; what the grid leaves moves the focus on.
    if (event->type() == QEvent::KeyPress && m_options.handleTab) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Tab is left to Qt's default handling.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(key->modifiers() & Qt::ControlModifier)) {
            // When the grid does not use the key, focus moves to the next or previous widget.
            // Either way, Tab is consumed.
            if (!m_input->KeyDown(key->key(), key->modifiers()))
                focusNextPrevChild(key->key() == Qt::Key_Tab);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void CGridCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_input->LeftButtonDown(event->position().toPoint(), event->modifiers());
}

void CGridCtrl::mouseMoveEvent(QMouseEvent* event)
{
    m_input->MouseMove(event->position().toPoint());
}

void CGridCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_input->LeftButtonUp(event->position().toPoint());
    else if (event->button() == Qt::RightButton)
        m_input->RightButtonUp(event->position().toPoint());
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_input->DoubleClick(event->position().toPoint());
}

void CGridCtrl::wheelEvent(QWheelEvent* event)
{
    // Only the vertical wheel delta is passed on. The event is accepted so it does not reach the
    // parent.
    m_input->Wheel(event->angleDelta().y());
    event->accept();
}

void CGridCtrl::keyPressEvent(QKeyEvent* event)
{
    // Navigation keys are tried first, then the key's text as typed characters. Keys used by
    // neither go to the parent.
    if (m_input->KeyDown(event->key(), event->modifiers()) || m_input->Characters(event->text(), event->modifiers()))
        event->accept();
    else
        event->ignore();
}

void CGridCtrl::inputMethodEvent(QInputMethodEvent* event)
{
    // Committed input-method text is handled like typed characters, and preedit text is ignored.
    if (!event->commitString().isEmpty())
        m_input->Characters(event->commitString(), Qt::NoModifier);
    event->accept();
}

void CGridCtrl::focusOutEvent(QFocusEvent* event)
{
    // Losing focus stops any auto-scroll in progress before the base class handles the event.
    m_input->StopAutoScroll();
    QAbstractScrollArea::focusOutEvent(event);
}

void CGridCtrl::scrollContentsBy(int, int)
{
    // Scrolling repaints the scrolling area (see ScrollPositionChanged); nothing is copied.
}
