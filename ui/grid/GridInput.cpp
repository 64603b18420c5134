/*
 * Turns mouse, wheel and keyboard events on a grid widget into calls on a GridOperations, using
 * the geometry functions over the grid's current layout to find cells and dividers. m_mode is the
 * state kept between events. Hovering over a divider makes a button press start sizing, a press on
 * a scrolling cell starts dragging a selection, and a press on the focused cell's text prepares an
 * edit that opens on release. LeftButtonUp ends each of these and resets the mode to None. While a
 * selection is dragged, a timer runs AutoScrollTick, which moves the focus by simulated arrow keys
 * when the mouse is outside the scrolling area. Keys run commands, open the editor or go through
 * Navigate for a new focus and new scroll positions.
 */
#include "ui/grid/GridInput.h"

#include <QAbstractScrollArea>
#include <QApplication>

#include "ui/grid/GridModel.h"
#include "ui/grid/GridOptions.h"
#include "ui/grid/KeyNavigation.h"

namespace grid {
namespace {

// A key with no entry here makes KeyDown return whether a Ctrl command ran.
std::optional<NavigationKey> NavigationKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return NavigationKey::Up;
    case Qt::Key_Down:
        return NavigationKey::Down;
    case Qt::Key_Left:
        return NavigationKey::Left;
    case Qt::Key_Right:
        return NavigationKey::Right;
    case Qt::Key_Tab:
        return NavigationKey::Tab;
    case Qt::Key_Backtab:
        return NavigationKey::BackTab;
    case Qt::Key_PageUp:
        return NavigationKey::PageUp;
    case Qt::Key_PageDown:
        return NavigationKey::PageDown;
    case Qt::Key_Home:
        return NavigationKey::Home;
    case Qt::Key_End:
        return NavigationKey::End;
    default:
        return std::nullopt;
    }
}

// Only in these modes does a held left button extend the selection as the mouse moves.
bool IsSelectionMode(MouseMode mode)
{
    return mode == MouseMode::SelectColumns || mode == MouseMode::SelectRows || mode == MouseMode::SelectCells;
}

// The row or column before index on screen: the one before it, or the last
// fixed one when index is the first scrolling one; -1 when nothing is there.
int PreviousOnScreen(const Axis& axis, int first, int index)
{
    // Example: fixed 2, first 5, index 5: index 4 is a scrolling one scrolled away, so the last
    // fixed one, 1, is the one on screen before it. Index 0 gives -1.
    if (index - 1 < axis.fixed || index - 1 >= first)
        return index - 1;
    return axis.fixed - 1;
}

// Where the row or column being sized starts on screen: fixed ones from 0,
// scrolling ones after the fixed ones; a hidden one starts where the next shown one does.
int StartOnScreen(const Axis& axis, int first, int index)
{
    // A scrolling index scrolled off before first has no start, so it takes the fixed extent,
    // where the scrolling area begins.
    return StartOf(axis, first, index).value_or(FixedExtent(axis));
}

// The selection start, or the cell itself when there is none.
CellPos StartOr(CellPos start, CellPos cell)
{
    return start.IsValid() ? start : cell;
}

}  // namespace

// The divider arithmetic in one direction: between columns (in the header
// rows, along x) or between rows (in the header columns, along y).
struct Lines {
    // Horizontal means column dividers: Along is the x that separates the columns, Across is the y
    // that must fall within the fixed rows, and OtherOf gives that other axis.
    Qt::Orientation orientation;

    bool Columns() const { return orientation == Qt::Horizontal; }
    int Along(QPoint point) const { return Columns() ? point.x() : point.y(); }
    int Across(QPoint point) const { return Columns() ? point.y() : point.x(); }
    int IndexOf(CellPos cell) const { return Columns() ? cell.column : cell.row; }
    const Axis& Of(const Layout& layout) const { return Columns() ? layout.columns : layout.rows; }
    const Axis& OtherOf(const Layout& layout) const { return Columns() ? layout.rows : layout.columns; }
    int FirstOf(const Layout& layout) const { return Columns() ? layout.topLeft.column : layout.topLeft.row; }
};

namespace {

constexpr Lines kColumns{Qt::Horizontal};
constexpr Lines kRows{Qt::Vertical};

}  // namespace

// The wheel setting is read once here, so later changes to the application's setting are not seen.
// The timer is started by ClickCell and stopped by StopAutoScroll, and it calls AutoScrollTick on
// each timeout.
GridInput::GridInput(GridOperations& grid) : m_grid(grid), m_wheelScrollLines(QApplication::wheelScrollLines())
{
    QObject::connect(&m_autoScroll, &QTimer::timeout, &m_autoScroll, [this] { AutoScrollTick(); });
}

CellPos GridInput::CellAt(QPoint point) const
{
    return grid::CellAt(m_grid.CurrentLayout(), point);
}

bool GridInput::IsFixed(CellPos cell) const
{
    return m_grid.Model().IsCellFixed(cell.row, cell.column);
}

// A cell with no origin on screen leaves the point as given.
QPoint GridInput::RelativeTo(CellPos cell, QPoint point) const
{
    const std::optional<QPoint> origin = CellOrigin(m_grid.CurrentLayout(), cell.row, cell.column);
    return origin ? point - *origin : point;
}

bool GridInput::InTextArea(CellPos cell, QPoint point) const
{
    const std::optional<QRect> text = m_grid.GetTextRect(cell.row, cell.column);
    return text && text->contains(point);
}

// --- Dividers ---

bool GridInput::OverDivider(Lines lines, QPoint point) const
{
    // Dividers are caught only inside the header: for columns, the point's y must fall within the
    // height of the fixed rows.
    const Layout layout = m_grid.CurrentLayout();
    if (lines.Across(point) >= FixedExtent(lines.OtherOf(layout)))
        return false;
    const CellPos cell = grid::CellAt(layout, point);
    const std::optional<QPoint> origin = CellOrigin(layout, cell.row, cell.column);
    // A -1 part of the cell gives no origin, so an invalid cell cannot get past this test.
    if (!cell.IsValid() || !origin)
        return false;
    const Axis& axis = lines.Of(layout);
    const int index = lines.IndexOf(cell);
    const int start = lines.Along(*origin);
    const int range = m_grid.Options().resizeCaptureRange;
    // A point near the cell's start edge counts only when something is on screen before the cell,
    // so the very first one has no start edge to grab. Example for the end edge: range 3, start
    // 100, size 50 and point 148 give 150 - 148 = 2, which is below 3.
    if (lines.Along(point) - start < range && PreviousOnScreen(axis, lines.FirstOf(layout), index) >= 0)
        return true;
    return start + axis.Size(index) - lines.Along(point) < range;
}

MouseMode GridInput::DividerModeAt(QPoint point) const
{
    // Columns are tried first, so in the top-left corner a point near both kinds of divider sizes
    // a column.
    if (m_grid.Options().allowColumnResize && OverDivider(kColumns, point))
        return MouseMode::OverColumnDivider;
    if (m_grid.Options().allowRowResize && OverDivider(kRows, point))
        return MouseMode::OverRowDivider;
    return MouseMode::None;
}

int GridInput::DividerIndex(Lines lines, QPoint point) const
{
    const Layout layout = m_grid.CurrentLayout();
    const Axis& axis = lines.Of(layout);
    const CellPos cell = grid::CellAt(layout, point);
    const int range = m_grid.Options().resizeCaptureRange;
    const int last = axis.Count() - 1;
    // bottomRight is the last pixel inside, so 1 is added to get the pixel after the last shown
    // cell.
    const int visibleEnd = lines.Along(VisibleNonFixed(layout).rect.bottomRight()) + 1;
    // A last row or column narrower than the capture range, even one of size 0, is picked when the
    // point is within range of the end of the shown cells, so it can still be grabbed.
    if (last >= 0 && axis.Size(last) < range && std::abs(lines.Along(point) - visibleEnd) < range)
        return last;
    const std::optional<QPoint> origin = CellOrigin(layout, cell.row, cell.column);
    // Away from the cell's start edge, the point is on the cell's end divider and the cell's own
    // index is sized; so is the index of a cell with no origin.
    if (!origin || lines.Along(point) - lines.Along(*origin) >= range)
        return lines.IndexOf(cell);
    const bool reopens = lines.Columns() ? m_grid.Options().reopenHiddenColumns : m_grid.Options().reopenHiddenRows;
    // Near the start edge the divider belongs to the one before on screen. Unless hidden ones may
    // be reopened, the walk passes back over hidden ones so that a shown one is sized, and it ends
    // at index 0.
    int index = PreviousOnScreen(axis, lines.FirstOf(layout), lines.IndexOf(cell));
    while (!reopens && index > 0 && axis.Size(index) == 0)
        --index;
    return index;
}

void GridInput::StartSizing(QPoint point)
{
    const Layout layout = m_grid.CurrentLayout();
    // Expects a divider mode set by DividerModeAt; any mode other than the column one is taken as
    // rows.
    const Lines lines = m_mode == MouseMode::OverColumnDivider ? kColumns : kRows;
    // The mode changes before ConfinedToSizing is called, since that function reads it.
    m_mode = lines.Columns() ? MouseMode::SizingColumn : MouseMode::SizingRow;
    m_sizingIndex = DividerIndex(lines, point);
    m_sizingStart = StartOnScreen(lines.Of(layout), lines.FirstOf(layout), m_sizingIndex);
    m_lastMousePoint = ConfinedToSizing(point);
    // Repaints so that the tracking line gets drawn.
    m_grid.Widget().viewport()->update();
}

// The mouse is kept between the start of the row or column (size 0) and a
// client's width (height) of scrolling area further on.
QPoint GridInput::ConfinedToSizing(QPoint point) const
{
    const QSize client = m_grid.CurrentLayout().client;
    if (m_mode == MouseMode::SizingColumn) {
        // Example: start 120, client width 400, fixed width 50: the limit is 471, allowing a size
        // up to 351. The max keeps the clamp's bounds in order when the client is smaller than the
        // fixed area.
        const int limit = m_sizingStart + client.width() - m_grid.Model().FixedColumnWidth() + 1;
        return {std::clamp(point.x(), m_sizingStart, std::max(m_sizingStart, limit)), point.y()};
    }
    const int limit = m_sizingStart + client.height() - m_grid.Model().FixedRowHeight() + 1;
    return {point.x(), std::clamp(point.y(), m_sizingStart, std::max(m_sizingStart, limit))};
}

std::optional<QLine> GridInput::TrackingLine() const
{
    const QSize client = m_grid.CurrentLayout().client;
    // The line runs the client's full height at the confined x; outside the sizing modes there is
    // no line.
    if (m_mode == MouseMode::SizingColumn)
        return QLine(m_lastMousePoint.x(), 0, m_lastMousePoint.x(), client.height());
    if (m_mode == MouseMode::SizingRow)
        return QLine(0, m_lastMousePoint.y(), client.width(), m_lastMousePoint.y());
    return std::nullopt;
}

void GridInput::FinishSizing(QPoint point)
{
    const bool column = m_mode == MouseMode::SizingColumn;
    // Computed while m_mode still names the sizing mode, since ConfinedToSizing depends on it.
    const QPoint confined = ConfinedToSizing(point);
    m_mode = MouseMode::None;
    // A release at the press point, or at (0, 0), keeps the size as it was.
    if (point != m_buttonDownPoint && point != QPoint(0, 0)) {
        const bool mayHide = column ? m_grid.Options().hideColumnsByDrag : m_grid.Options().hideRowsByDrag;
        // The confined point is never before m_sizingStart, so the size is at least 0, and it is
        // raised to 1 unless dragging may hide. Example: start 120 and a release at x 95 confine
        // to 120, giving size 0 or 1.
        const int size = std::max((column ? confined.x() : confined.y()) - m_sizingStart, mayHide ? 0 : 1);
        if (column)
            m_grid.SetColumnWidth(m_sizingIndex, size);  // which sets the scroll bars
        else
            m_grid.SetRowHeight(m_sizingIndex, size);
    }
    m_grid.Widget().viewport()->update();
}

// --- Mouse ---

void GridInput::LeftButtonDown(QPoint point, Qt::KeyboardModifiers modifiers)
{
    m_grid.Widget().setFocus(Qt::MouseFocusReason);
    m_buttonDownPoint = point;
    m_leftButtonDown = true;
    // The press point and cell are kept for the release, the double click and sizing, and they are
    // set even when no cell is under the point.
    m_buttonDownCell = CellAt(point);
    CGridCellBase* cell = m_grid.Model().GetCell(m_buttonDownCell.row, m_buttonDownCell.column);
    // Outside any cell the press stops here and leaves m_mode as it was.
    if (!cell)
        return;
    const bool ctrl = modifiers & Qt::ControlModifier;
    // With Shift the existing selection start is kept, and the focus becomes the start when there
    // is none; a plain press makes the pressed cell the start.
    if (modifiers & Qt::ShiftModifier) {
        if (!m_grid.Model().SelectionStart().IsValid())
            m_grid.Model().SetSelectionStart(m_grid.Model().Focus());
    } else {
        m_grid.Model().SetSelectionStart(m_buttonDownCell);
    }
    // Editing ends before the cell sees the press.
    m_grid.EndEditing();
    cell->OnButtonDown(RelativeTo(m_buttonDownCell, point));
    const bool inText = InTextArea(m_buttonDownCell, point);

    // A press without Ctrl on the text of the cell that already has the focus, in an editable grid
    // and on a writable cell, only prepares the edit; LeftButtonUp opens it.
    if (m_buttonDownCell == m_grid.Model().Focus() && !ctrl && inText && m_grid.Options().editable &&
        !cell->IsReadOnly()) {
        m_mode = MouseMode::PrepareEdit;
        return;
    }
    if (cell->IsSelected()) {
        m_grid.SetFocusCell(m_buttonDownCell);
        // Ctrl on a selected cell sets the selection to the pressed row in list mode, or otherwise
        // to the rectangle from the selection start, and then skips both ClickCell and sizing.
        if (ctrl) {
            const int row = m_buttonDownCell.row;
            const int firstColumn = m_grid.Options().selectRowsFromColumn0 ? 0 : m_grid.Model().FixedColumnCount();
            const CellRange range = m_grid.GetListMode()
                                        ? CellRange{row, firstColumn, row, m_grid.Model().ColumnCount() - 1}
                                        : CellRange::Between(m_grid.Model().SelectionStart(), m_buttonDownCell);
            m_grid.SetSelectedRange(range, Repaint::Later, false);
            return;
        }
    } else if (m_mode != MouseMode::OverColumnDivider && m_mode != MouseMode::OverRowDivider) {
        const bool fixed = IsFixed(m_buttonDownCell);
        // A fixed cell clears the focus instead of taking it; when the pointer is over a divider,
        // the focus is left alone.
        m_grid.SetFocusCell(fixed ? CellPos{} : m_buttonDownCell);
    }

    // A divider mode already set by hovering is kept; otherwise the divider test is made now.
    if (m_mode == MouseMode::None)
        m_mode = DividerModeAt(point);
    if (m_mode == MouseMode::OverColumnDivider || m_mode == MouseMode::OverRowDivider)
        StartSizing(point);
    else
        ClickCell(m_buttonDownCell, modifiers);
    // Sizing keeps the confined point that StartSizing stored; every other mode records the raw
    // point.
    if (m_mode != MouseMode::SizingColumn && m_mode != MouseMode::SizingRow)
        m_lastMousePoint = point;
    UpdateCursor();
}

void GridInput::ClickCell(CellPos cell, Qt::KeyboardModifiers modifiers)
{
    // The notice goes out before anything changes.
    m_grid.Notify(GridNotify::SelectionChanging, cell);
    m_grid.Model().PreviouslySelected().clear();
    // PreviouslySelected is emptied and then, with Ctrl, holds a copy of the current selection.
    if (modifiers & Qt::ControlModifier)
        m_grid.Model().PreviouslySelected() = m_grid.Model().Selected();
    // Fixed rows are tested first, so a corner cell in both the fixed rows and the fixed columns
    // goes to OnFixedRowClick. Only scrolling cells start a drag selection and the auto-scroll
    // timer, which LeftButtonUp stops.
    if (cell.row < m_grid.Model().FixedRowCount()) {
        m_grid.OnFixedRowClick(cell);
    } else if (cell.column < m_grid.Model().FixedColumnCount()) {
        m_grid.OnFixedColumnClick(cell);
    } else {
        m_mode = m_grid.GetListMode() ? MouseMode::SelectRows : MouseMode::SelectCells;
        Selecting(cell);
        m_autoScroll.start(m_grid.Options().autoScrollInterval);
    }
}

void GridInput::MouseMove(QPoint point)
{
    if (m_leftButtonDown && IsSelectionMode(m_mode)) {
        const CellPos cell = CellAt(point);
        // The selection is extended only when the mouse reaches a cell other than the focus, so
        // moves within one cell do nothing.
        if (m_grid.Model().GetCell(cell.row, cell.column) && cell != m_grid.Model().Focus()) {
            Selecting(cell);
            // In cell mode the focus does not move onto a fixed cell, which SelectCells also
            // ignores.
            if (!(IsFixed(cell) && m_mode == MouseMode::SelectCells))
                m_grid.SetFocusCell(cell);
        }
    } else if (m_mode == MouseMode::SizingColumn || m_mode == MouseMode::SizingRow) {
        const QSize client = m_grid.CurrentLayout().client;
        const std::optional<QLine> before = TrackingLine();
        m_lastMousePoint = ConfinedToSizing(point);
        const std::optional<QLine> after = TrackingLine();
        // The old line and the new line are both repainted, each as a strip one pixel wider on
        // every side and cut to the client. Since the mode is a sizing one, TrackingLine has a
        // value here. The early return keeps the confined point.
        for (const std::optional<QLine>& line : {before, after})
            m_grid.Widget().viewport()->update(QRect(line->p1(), line->p2()).adjusted(-1, -1, 2, 2) &
                                               QRect(QPoint(), client));
        return;
    } else if (!m_leftButtonDown) {
        // With no button held, each move checks again for a divider, and a cell gets OnPointerOver
        // only when the pointer is away from any divider.
        m_mode = DividerModeAt(point);
        if (m_mode == MouseMode::None) {
            const CellPos cell = CellAt(point);
            if (CGridCellBase* hovered = m_grid.Model().GetCell(cell.row, cell.column))
                hovered->OnPointerOver();
        }
    }
    // AutoScrollTick and UpdateCursor read this point.
    m_lastMousePoint = point;
    UpdateCursor();
}

void GridInput::LeftButtonUp(QPoint point)
{
    m_leftButtonDown = false;
    StopAutoScroll();
    if (m_mode == MouseMode::PrepareEdit) {
        // The edit opens on the focused cell, which the PrepareEdit test found to be the pressed
        // one.
        const CellPos focus = m_grid.Model().Focus();
        m_grid.OnEditCell(focus.row, focus.column, RelativeTo(focus, point), EditTrigger::Mouse());
    } else if (m_mode == MouseMode::SizingColumn || m_mode == MouseMode::SizingRow) {
        FinishSizing(point);
    } else {
        const CellPos focus = m_grid.Model().Focus();
        // For any other mode, the selection is reported as changed and the focused cell gets
        // OnClicked, while Click names the pressed cell.
        m_grid.Notify(GridNotify::SelectionChanged, focus);
        if (CGridCellBase* cell = m_grid.Model().GetCell(focus.row, focus.column))
            cell->OnClicked(RelativeTo(focus, point));
        m_grid.Notify(GridNotify::Click, m_buttonDownCell);
    }
    // Every branch leaves the mode at None.
    m_mode = MouseMode::None;
    UpdateCursor();
    // The command notice is queued, so it runs from the event loop after this handler returns. The
    // lambda copies the grid pointer and the cell, not this.
    if (m_buttonDownCell.IsValid()) {
        const CellPos cell = m_buttonDownCell;
        GridOperations* grid = &m_grid;
        QMetaObject::invokeMethod(
            &m_grid.Widget(), [grid, cell] { grid->Notify(GridNotify::Command, cell); }, Qt::QueuedConnection);
    }
}

void GridInput::DoubleClick(QPoint point)
{
    // The divider is looked for again: the click before has ended any sizing.
    if (m_mode == MouseMode::None)
        m_mode = DividerModeAt(point);

    if (m_mode == MouseMode::OverColumnDivider) {
        // Auto-sizing takes the same divider index a drag would size, and it resets the scroll
        // bars.
        m_grid.AutoSizeColumn(DividerIndex(kColumns, point), m_grid.Options().autoSizeStyle, ScrollBarReset::Do);
        m_grid.Widget().viewport()->update();
        return;
    }
    if (m_mode == MouseMode::OverRowDivider) {
        m_grid.AutoSizeRow(DividerIndex(kRows, point), ScrollBarReset::Do);
        m_grid.Widget().viewport()->update();
        return;
    }
    // Any other mode still set means the double click is ignored.
    if (m_mode != MouseMode::None)
        return;
    const CellPos cell = CellAt(point);
    CGridCellBase* target = m_grid.Model().GetCell(cell.row, cell.column);
    // Editing needs a scrolling cell, a click on its text and a press that landed on a cell. The
    // cell's double-click callback and notice follow either way.
    if (target && !IsFixed(cell) && m_buttonDownCell.IsValid() && InTextArea(cell, point))
        m_grid.OnEditCell(cell.row, cell.column, RelativeTo(cell, point), EditTrigger::Mouse());
    if (target) {
        target->OnDoubleClicked(RelativeTo(cell, point));
        m_grid.Notify(GridNotify::DoubleClick, cell);
    }
}

void GridInput::RightButtonUp(QPoint point)
{
    // The focus is set to none and then to the cell, so the cell is set from an empty focus even
    // when it already had it.
    m_grid.EndEditing();
    const CellPos cell = CellAt(point);
    CGridCellBase* target = m_grid.Model().GetCell(cell.row, cell.column);
    // Outside any cell the notice still goes out, with an invalid cell.
    if (!target) {
        m_grid.Notify(GridNotify::RightClick, CellPos{});
        return;
    }
    m_grid.SetFocusCell(CellPos{});
    m_grid.SetFocusCell(cell);
    target->OnRightClicked(RelativeTo(cell, point));
    m_grid.Notify(GridNotify::RightClick, cell);
}

void GridInput::Wheel(int delta)
{
    // Wheel deltas come in 120 units per notch. When the line count is -1, each notch scrolls a
    // page. A positive delta, from the wheel turned away from the user, scrolls back.
    if (m_wheelScrollLines == -1) {
        m_wheelRemainder += delta;
        const int pages = m_wheelRemainder / 120;
        m_wheelRemainder -= pages * 120;
        for (int page = 0; page < std::abs(pages); ++page)
            m_grid.Scroll(Qt::Vertical, pages > 0 ? ScrollStep::PageBack : ScrollStep::PageForward);
        return;
    }
    // Parts of a notch (touchpads) add up until they make whole lines.
    m_wheelRemainder += m_wheelScrollLines * delta;
    // Division truncates toward zero, so the remainder keeps its sign and builds up. Example: with
    // 3 lines, delta 40 makes 120, one line back, leaving 0; delta -200 makes -600, five lines
    // forward.
    const int lines = m_wheelRemainder / 120;
    m_wheelRemainder -= lines * 120;
    for (int line = 0; line < std::abs(lines); ++line)
        m_grid.Scroll(Qt::Vertical, lines > 0 ? ScrollStep::LineBack : ScrollStep::LineForward);
}

void GridInput::AutoScrollTick()
{
    // Each tick reads the last mouse point; x and y are clamped into the client so that the probed
    // cell is on screen.
    const QSize client = m_grid.CurrentLayout().client;
    const int fixedWidth = m_grid.Model().FixedColumnWidth();
    const int fixedHeight = m_grid.Model().FixedRowHeight();
    const QPoint point = m_lastMousePoint;
    const int x = std::clamp(point.x(), 0, std::max(0, client.width() - 1));
    const int y = std::clamp(point.y(), 0, std::max(0, client.height() - 1));
    // Below the client or over the fixed rows, a simulated arrow key moves the focus one row and
    // scrolls it into view. The selection then grows to the cell at the edge: the last pixel row,
    // or the one just below the fixed rows. KeyDown selects nothing itself here, because m_mode is
    // a selection mode. Columns follow the same way.
    if (point.y() >= client.height()) {
        KeyDown(Qt::Key_Down, Qt::NoModifier);
        Selecting(CellAt({x, client.height() - 1}));
    } else if (point.y() < fixedHeight) {
        KeyDown(Qt::Key_Up, Qt::NoModifier);
        Selecting(CellAt({x, fixedHeight + 1}));
    }
    if (point.x() >= client.width()) {
        KeyDown(Qt::Key_Right, Qt::NoModifier);
        Selecting(CellAt({client.width() - 1, y}));
    } else if (point.x() < fixedWidth) {
        KeyDown(Qt::Key_Left, Qt::NoModifier);
        Selecting(CellAt({fixedWidth + 1, y}));
    }
}

void GridInput::StopAutoScroll()
{
    m_autoScroll.stop();
}

void GridInput::Selecting(CellPos cell)
{
    // With selection disabled, drags and key moves leave the selection as it is.
    if (!m_grid.Options().selectionEnabled)
        return;
    switch (m_mode) {
    case MouseMode::SelectColumns:
        SelectColumns(cell);
        break;
    case MouseMode::SelectRows:
        SelectRows(cell);
        break;
    case MouseMode::SelectCells:
        SelectCells(cell);
        break;
    default:
        break;
    }
}

// All scrolling rows of the columns from the selection start's to the cell's
// (only the cell's with single-column selection).
void GridInput::SelectColumns(CellPos cell)
{
    const GridModel& model = m_grid.Model();
    // A fixed column is ignored; the range always spans the rows from the first scrolling one to
    // the last.
    if (!model.GetCell(cell.row, cell.column) || cell.column < model.FixedColumnCount())
        return;
    const int first =
        m_grid.Options().singleColumnSelection ? cell.column : StartOr(model.SelectionStart(), cell).column;
    m_grid.SetSelectedRange({model.FixedRowCount(), std::min(first, cell.column), model.RowCount() - 1,
                             std::max(first, cell.column)},
                            Repaint::Later, true);
}

// All columns (from 0 or from the first scrolling one) of the rows from the
// selection start's to the cell's (only the cell's with single-row selection in list mode).
void GridInput::SelectRows(CellPos cell)
{
    const GridModel& model = m_grid.Model();
    const GridOptions& options = m_grid.Options();
    // A fixed row is ignored; the range always runs to the last column.
    if (!model.GetCell(cell.row, cell.column) || cell.row < model.FixedRowCount())
        return;
    const bool singleRow = m_grid.GetListMode() && options.singleRowSelection;
    const int first = singleRow ? cell.row : StartOr(model.SelectionStart(), cell).row;
    const int left = options.selectRowsFromColumn0 ? 0 : model.FixedColumnCount();
    m_grid.SetSelectedRange({std::min(first, cell.row), left, std::max(first, cell.row), model.ColumnCount() - 1},
                            Repaint::Later, true);
}

// The rectangle between the selection start and a scrolling cell.
void GridInput::SelectCells(CellPos cell)
{
    // Fixed cells are ignored, so the rectangle is never extended into the header.
    if (!m_grid.Model().GetCell(cell.row, cell.column) || IsFixed(cell))
        return;
    m_grid.SetSelectedRange(CellRange::Between(StartOr(m_grid.Model().SelectionStart(), cell), cell), Repaint::Later,
                            true);
}

void GridInput::UpdateCursor()
{
    QWidget* viewport = m_grid.Widget().viewport();
    // Divider and sizing modes set the resize cursors. Otherwise the cell under the last mouse
    // point may set its own cursor and return true, and when it does not, the arrow is used.
    switch (m_mode) {
    case MouseMode::OverRowDivider:
    case MouseMode::SizingRow:
        viewport->setCursor(Qt::SizeVerCursor);
        return;
    case MouseMode::OverColumnDivider:
    case MouseMode::SizingColumn:
        viewport->setCursor(Qt::SizeHorCursor);
        return;
    default:
        break;
    }
    const CellPos cell = CellAt(m_lastMousePoint);
    CGridCellBase* hovered = m_grid.Model().GetCell(cell.row, cell.column);
    if (hovered && hovered->SetCursorOn(*viewport))
        return;
    viewport->setCursor(Qt::ArrowCursor);
}

// --- Keyboard ---

// Ctrl with C or Insert, A, V, X and the keypad's plus: true when one ran.
bool GridInput::RunCommandKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Called only with Ctrl held. Plus counts only from the keypad, so Ctrl with the main-keyboard
    // plus runs nothing.
    switch (key) {
    case Qt::Key_C:
    case Qt::Key_Insert:
        m_grid.OnEditCopy();
        return true;
    case Qt::Key_A:
        m_grid.OnEditSelectAll();
        return true;
    case Qt::Key_V:
        m_grid.OnEditPaste();
        return true;
    case Qt::Key_X:
        m_grid.OnEditCut();
        return true;
    case Qt::Key_Plus:
        if (!(modifiers & Qt::KeypadModifier))
            return false;
        m_grid.AutoSizeColumns();
        m_grid.Widget().viewport()->update();
        return true;
    default:
        return false;
    }
}

bool GridInput::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const CellPos focus = m_grid.Model().Focus();
    // Without a focused cell no key is handled, Ctrl commands included.
    if (!m_grid.Model().GetCell(focus.row, focus.column))
        return false;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    // The Ctrl command runs first, and its result is returned only for keys that are not
    // navigation keys. Delete and F2 act whatever the modifiers.
    const bool ranCommand = ctrl && RunCommandKey(key, modifiers);
    if (shift && !ctrl && key == Qt::Key_Insert) {
        m_grid.OnEditPaste();
        return true;
    }
    if (key == Qt::Key_Delete) {
        m_grid.CutSelectedText();
        return true;
    }
    if (key == Qt::Key_F2) {
        m_grid.OnEditCell(focus.row, focus.column, QPoint(-1, -1), EditTrigger::Mouse());
        return true;
    }
    const std::optional<NavigationKey> navigation = NavigationKeyOf(key);
    if (!navigation)
        return ranCommand;
    const bool tab = *navigation == NavigationKey::Tab || *navigation == NavigationKey::BackTab;
    // Returning false lets the widget around the grid move the focus on Tab.
    if (tab && m_grid.Options().tabLeavesGrid)
        return false;

    const Layout layout = m_grid.CurrentLayout();
    // Scroll positions and limits are given x before y.
    const NavigationState state{layout.rows,
                                layout.columns,
                                focus,
                                {m_grid.GetScrollPos(Qt::Horizontal), m_grid.GetScrollPos(Qt::Vertical)},
                                {m_grid.GetScrollLimit(Qt::Horizontal), m_grid.GetScrollLimit(Qt::Vertical)},
                                layout.client};
    const Navigation move = Navigate(state, *navigation, ctrl);
    // passOn hands the key back unhandled.
    if (move.passOn)
        return false;
    // The scroll positions are applied before the focus moves.
    if (move.horizontalScroll)
        m_grid.SetScrollPos(Qt::Horizontal, *move.horizontalScroll);
    if (move.verticalScroll)
        m_grid.SetScrollPos(Qt::Vertical, *move.verticalScroll);
    const CellPos target = move.target;
    if (target == focus)
        return true;
    // Only without a mouse mode: during a drag or an auto-scroll tick the focus moves alone. The
    // mode is set just for Selecting and then reset. Shift without Tab keeps the selection start,
    // so the selection extends; otherwise the start moves to the target and the selection shrinks
    // to it.
    if (m_mode == MouseMode::None) {
        m_grid.Model().PreviouslySelected().clear();
        m_mode = m_grid.GetListMode() ? MouseMode::SelectRows : MouseMode::SelectCells;
        if (!shift || tab)
            m_grid.Model().SetSelectionStart(target);
        m_grid.Notify(GridNotify::SelectionChanging, target);
        Selecting(target);
        m_grid.Notify(GridNotify::SelectionChanged, target);
        m_mode = MouseMode::None;
    }
    m_grid.SetFocusCell(target);
    m_grid.EnsureVisible(target.row, target.column);
    return true;
}

bool GridInput::Characters(const QString& text, Qt::KeyboardModifiers modifiers)
{
    // Nothing is typed with Ctrl or Alt held, or while a mouse mode is active.
    if (text.isEmpty() || (modifiers & (Qt::ControlModifier | Qt::AltModifier)) || m_mode != MouseMode::None)
        return false;
    const QChar first = text.front();
    EditTrigger trigger = EditTrigger::Text(text);
    // Space and backspace reach the editor as keys, and other printable text reaches it as text.
    if (first == u' ')
        trigger = EditTrigger::Key(Qt::Key_Space);
    else if (first == u'\b')
        trigger = EditTrigger::Key(Qt::Key_Backspace);
    else if (!first.isPrint())
        return false;  // Escape, Enter and Tab belong to the window around; other controls are nothing to type
    const CellPos focus = m_grid.Model().Focus();
    // Typing opens an editor only on a focused cell in an editable grid, at the same point F2
    // uses.
    if (!m_grid.Model().GetCell(focus.row, focus.column) || !m_grid.Options().editable)
        return false;
    m_grid.OnEditCell(focus.row, focus.column, QPoint(-1, -1), trigger);
    return true;
}

}  // namespace grid
