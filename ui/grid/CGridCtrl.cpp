#include "ui/grid/CGridCtrl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "platform/text/Convert.h"
#include "platform/window/EditedText.h"
#include "platform/window/StandardMessages.h"
#include "platform/window/WindowPrompter.h"
#include "ui/grid/CInPlaceEdit.h"
#include "ui/grid/CMemDC.h"
#include "ui/grid/GridClipboard.h"
#include "ui/grid/GridInput.h"
#include "ui/grid/GridPainter.h"
#include "ui/grid/TextMeasure.h"

using grid::CellPos;
using grid::CellRange;
using grid::GridNotify;

namespace {

bool IsMoveOnKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// The selection start, or the cell itself when there is none.
CellPos StartOr(CellPos start, CellPos cell)
{
    return start.IsValid() ? start : cell;
}

grid::ScrollStep StepOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return grid::ScrollStep::LineForward;
    case QAbstractSlider::SliderSingleStepSub:
        return grid::ScrollStep::LineBack;
    case QAbstractSlider::SliderPageStepAdd:
        return grid::ScrollStep::PageForward;
    case QAbstractSlider::SliderPageStepSub:
        return grid::ScrollStep::PageBack;
    case QAbstractSlider::SliderToMinimum:
        return grid::ScrollStep::ToStart;
    default:
        return grid::ScrollStep::ToEnd;
    }
}

}  // namespace

CGridCtrl::CGridCtrl(QWidget* parent)
    : QAbstractScrollArea(parent), m_model(this), m_input(std::make_unique<grid::GridInput>(*this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_options.backColour = platform::SystemColourOf(platform::SystemColour::ButtonShadow);
    m_followedText = platform::SystemColourOf(platform::SystemColour::WindowText);
    m_followedWindow = platform::SystemColourOf(platform::SystemColour::Window);
    m_followedShadow = m_options.backColour;
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
        bar->setRange(0, 0);
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, orientation](int action) { ScrollBarAction(orientation, action); });
        connect(bar, &QAbstractSlider::valueChanged, this,
                [this, orientation] { ScrollPositionChanged(orientation); });
    }
}

CGridCtrl::~CGridCtrl()
{
    m_destroying = true;
    // An open editor goes first, while the grid it reports to is still whole.
    for (CInPlaceEdit* editor : viewport()->findChildren<CInPlaceEdit*>())
        delete editor;
}

// --- The table ---

bool CGridCtrl::SetRowCount(int count)
{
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
    if (count < 0)
        return false;
    if (count == current)
        return true;
    const bool made = (m_model.*set)(count);
    m_topLeft = {};
    ResetScrollBars();
    Refresh();
    if (!made)
        platform::CurrentPrompter().Tell(platform::OutOfMemoryMessage(), platform::MessageIcon::Stop);
    return made;
}

void CGridCtrl::DeleteAllItems()
{
    EndEditing();
    m_model.DeleteAllItems();
    ResetScrollBars();
    Refresh();
}

CGridDefaultCell* CGridCtrl::GetDefaultCell(bool inFixedRow, bool inFixedColumn)
{
    return m_model.DefaultCell(inFixedRow, inFixedColumn);
}

const CGridDefaultCell* CGridCtrl::GetDefaultCell(bool inFixedRow, bool inFixedColumn) const
{
    return m_model.DefaultCell(inFixedRow, inFixedColumn);
}

bool CGridCtrl::SetItemText(int row, int column, std::string_view text)
{
    if (!GetCell(row, column))
        return false;
    const int sortColumn = GetSortColumn();
    m_model.SetItemText(row, column, text);
    if (GetSortColumn() != sortColumn)
        InvalidateSortHeader(sortColumn);
    return true;
}

void CGridCtrl::SetModified(int row, int column)
{
    InvalidateSortHeader(m_model.SetModified(row, column));
}

void CGridCtrl::InvalidateSortHeader(int column)
{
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
    m_topLeftCache.reset();  // heights moved with their rows
    InvalidateSortHeader(previous);
    Refresh();
}

bool CGridCtrl::Notify(GridNotify code, CellPos cell)
{
    return m_notify ? m_notify({code, cell}) : true;
}

void CGridCtrl::FollowSystemColours()
{
    const platform::Colour text = platform::SystemColourOf(platform::SystemColour::WindowText);
    const platform::Colour window = platform::SystemColourOf(platform::SystemColour::Window);
    const platform::Colour shadow = platform::SystemColourOf(platform::SystemColour::ButtonShadow);
    for (const bool inFixedRow : {false, true})
        for (const bool inFixedColumn : {false, true}) {
            CGridDefaultCell* cell = GetDefaultCell(inFixedRow, inFixedColumn);
            if (cell->GetTextColour() == m_followedText)
                cell->SetTextColour(text);
            if (cell->GetBackColour() == m_followedWindow)
                cell->SetBackColour(window);
        }
    if (m_options.backColour == m_followedShadow)
        m_options.backColour = shadow;
    m_followedText = text;
    m_followedWindow = window;
    m_followedShadow = shadow;
    Refresh();
}

// --- Layout ---

int CGridCtrl::ScrollBarExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
}

QSize CGridCtrl::ClientSize() const
{
    const QSize full = contentsRect().size();
    const int bar = ScrollBarExtent();
    return {std::max(0, full.width() - (m_bars.vertical ? bar : 0)),
            std::max(0, full.height() - (m_bars.horizontal ? bar : 0))};
}

grid::Layout CGridCtrl::CurrentLayout() const
{
    return {m_model.Rows(), m_model.Columns(), GetTopLeftNonFixedCell(), ClientSize()};
}

CellPos CGridCtrl::GetTopLeftNonFixedCell() const
{
    if (!m_topLeftCache)
        m_topLeftCache = CellPos{grid::FirstScrolling(m_model.Rows(), GetScrollPos(Qt::Vertical)),
                                 grid::FirstScrolling(m_model.Columns(), GetScrollPos(Qt::Horizontal))};
    return *m_topLeftCache;
}

grid::VisibleArea CGridCtrl::GetVisibleNonFixedArea() const
{
    return grid::VisibleNonFixed(CurrentLayout());
}

std::optional<QPoint> CGridCtrl::GetCellOrigin(int row, int column) const
{
    return grid::CellOrigin(CurrentLayout(), row, column);
}

std::optional<QRect> CGridCtrl::GetCellRect(int row, int column) const
{
    return grid::CellRect(CurrentLayout(), row, column);
}

std::optional<QRect> CGridCtrl::GetTextRect(int row, int column) const
{
    std::optional<QRect> rect = GetCellRect(row, column);
    const CGridCellBase* cell = GetCell(row, column);
    if (rect && cell)
        cell->GetTextRect(*rect);
    return rect;
}

CellPos CGridCtrl::GetCellFromPt(QPoint point) const
{
    return grid::CellAt(CurrentLayout(), point);
}

bool CGridCtrl::IsCellVisible(int row, int column) const
{
    return grid::IsCellVisible(CurrentLayout(), row, column);
}

bool CGridCtrl::IsCellFixed(int row, int column) const
{
    return row < GetFixedRowCount() || column < GetFixedColumnCount();
}

void CGridCtrl::InvalidateCellRect(int row, int column)
{
    if (!m_allowDraw)
        return;
    const grid::Layout layout = CurrentLayout();
    if (!grid::IsCellVisible(layout, row, column))
        return;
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
    if (when == Repaint::Now)
        viewport()->repaint(rect->adjusted(0, 0, 1, 1));
    else
        viewport()->update(rect->adjusted(0, 0, 1, 1));
    return true;
}

// Repaints the cells in one go: the part of their bounding range on screen.
void CGridCtrl::InvalidateCells(const std::vector<CellPos>& cells, Repaint when)
{
    if (!m_allowDraw || cells.empty())
        return;
    const grid::Layout layout = CurrentLayout();
    QRegion region;
    const auto add = [&](CellRange range) {
        if (!range.IsValid())
            return;
        const std::optional<QRect> first = grid::CellRect(layout, range.top, range.left);
        const std::optional<QRect> last = grid::CellRect(layout, range.bottom, range.right);
        if (first && last)
            region += QRect(first->topLeft(), last->bottomRight()).adjusted(0, 0, 1, 1);
    };
    // Rows and columns apart: the fixed ones and the scrolling ones on screen.
    const grid::VisibleArea visible = grid::VisibleNonFixed(layout);
    CellRange bounds{cells.front().row, cells.front().column, cells.front().row, cells.front().column};
    for (const CellPos cell : cells)
        bounds = {std::min(bounds.top, cell.row), std::min(bounds.left, cell.column),
                  std::max(bounds.bottom, cell.row), std::max(bounds.right, cell.column)};
    const int fixedRows = GetFixedRowCount(), fixedColumns = GetFixedColumnCount();
    const CellRange rowParts[] = {{bounds.top, 0, std::min(bounds.bottom, fixedRows - 1), 0},
                                  {std::max(bounds.top, visible.range.top), 0,
                                   std::min(bounds.bottom, visible.range.bottom), 0}};
    const CellRange columnParts[] = {{0, bounds.left, 0, std::min(bounds.right, fixedColumns - 1)},
                                     {0, std::max(bounds.left, visible.range.left), 0,
                                      std::min(bounds.right, visible.range.right)}};
    for (const CellRange& rows : rowParts)
        for (const CellRange& columns : columnParts)
            add({rows.top, columns.left, rows.bottom, columns.right});
    if (region.isEmpty())
        return;
    if (when == Repaint::Now)
        viewport()->repaint(region);
    else
        viewport()->update(region);
}

void CGridCtrl::EnsureVisible(int row, int column)
{
    if (!m_allowDraw || !GetCell(row, column))
        return;
    const grid::VisibleArea visible = GetVisibleNonFixedArea();
    if (column >= GetFixedColumnCount()) {
        for (int step = visible.range.right; step < column; ++step)
            Scroll(Qt::Horizontal, grid::ScrollStep::LineForward);
        for (int step = column; step < visible.range.left; ++step)
            Scroll(Qt::Horizontal, grid::ScrollStep::LineBack);
    }
    if (row >= GetFixedRowCount()) {
        for (int step = visible.range.bottom; step < row; ++step)
            Scroll(Qt::Vertical, grid::ScrollStep::LineForward);
        for (int step = row; step < visible.range.top; ++step)
            Scroll(Qt::Vertical, grid::ScrollStep::LineBack);
    }
    // A cell still cut at the right or bottom edge: one more line while that
    // moves anything (a cell wider than the client stops at the left edge).
    const QSize client = ClientSize();
    for (std::optional<QRect> rect = GetCellRect(row, column);
         rect && rect->right() >= client.width() && rect->left() > GetFixedColumnWidth() &&
         IsScrollBarShown(Qt::Horizontal) && Scroll(Qt::Horizontal, grid::ScrollStep::LineForward);
         rect = GetCellRect(row, column)) {
    }
    for (std::optional<QRect> rect = GetCellRect(row, column);
         rect && rect->bottom() >= client.height() && rect->top() > GetFixedRowHeight() &&
         IsScrollBarShown(Qt::Vertical) && Scroll(Qt::Vertical, grid::ScrollStep::LineForward);
         rect = GetCellRect(row, column)) {
    }
}

void CGridCtrl::ResetScrollBars()
{
    m_topLeftCache.reset();
    const QSize full = contentsRect().size();
    if (!m_allowDraw || full.isEmpty() || m_resettingBars)
        return;
    m_resettingBars = true;
    const int extent = ScrollBarExtent();
    m_bars = grid::LayoutScrollBars(m_model.Rows(), m_model.Columns(), full, QSize(extent, extent));
    setVerticalScrollBarPolicy(m_bars.vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(m_bars.horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setRange(0, m_bars.HorizontalLimit());
    horizontalScrollBar()->setPageStep(std::max(1, m_bars.horizontalPage));
    verticalScrollBar()->setRange(0, m_bars.VerticalLimit());
    verticalScrollBar()->setPageStep(std::max(1, m_bars.verticalPage));
    m_resettingBars = false;
}

bool CGridCtrl::IsScrollBarShown(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? m_bars.horizontal : m_bars.vertical;
}

int CGridCtrl::GetScrollPos(Qt::Orientation orientation) const
{
    return (orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar())->value();
}

int CGridCtrl::GetScrollLimit(Qt::Orientation orientation) const
{
    return (orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar())->maximum();
}

void CGridCtrl::SetScrollPos(Qt::Orientation orientation, int position)
{
    EndEditing();
    (orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar())->setValue(position);
}

bool CGridCtrl::Scroll(Qt::Orientation orientation, grid::ScrollStep step)
{
    EndEditing();
    const bool horizontal = orientation == Qt::Horizontal;
    QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    const QSize client = ClientSize();
    const int before = bar->value();
    bar->setValue(grid::ScrollTarget(horizontal ? m_model.Columns() : m_model.Rows(), step, before, bar->maximum(),
                                     horizontal ? client.width() : client.height()));
    return bar->value() != before;
}

void CGridCtrl::ScrollBarAction(Qt::Orientation orientation, int action)
{
    if (action == QAbstractSlider::SliderMove || action == QAbstractSlider::SliderNoAction)
        return;
    EndEditing();
    const bool horizontal = orientation == Qt::Horizontal;
    QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    const QSize client = ClientSize();
    bar->setSliderPosition(grid::ScrollTarget(horizontal ? m_model.Columns() : m_model.Rows(), StepOf(action),
                                              bar->value(), bar->maximum(),
                                              horizontal ? client.width() : client.height()));
}

void CGridCtrl::ScrollPositionChanged(Qt::Orientation orientation)
{
    m_topLeftCache.reset();
    const CellPos topLeft = GetTopLeftNonFixedCell();
    const bool moved = orientation == Qt::Horizontal ? topLeft.column != m_topLeft.column
                                                     : topLeft.row != m_topLeft.row;
    m_topLeft = topLeft;
    if (moved)
        InvalidateScrollingArea(orientation);
}

// Only what scrolls is repainted: below the fixed rows, or right of the fixed columns.
void CGridCtrl::InvalidateScrollingArea(Qt::Orientation orientation)
{
    if (!m_allowDraw)
        return;
    const QSize client = ClientSize();
    if (orientation == Qt::Vertical) {
        const int fixedHeight = GetFixedRowHeight();
        viewport()->update(QRect(0, fixedHeight, client.width(), client.height() - fixedHeight));
    } else {
        const int fixedWidth = GetFixedColumnWidth();
        viewport()->update(QRect(fixedWidth, 0, client.width() - fixedWidth, client.height()));
    }
}

// --- Sizing to the contents ---

namespace {

// The indices from first up to end whose size is above 0.
std::vector<int> ShownBetween(int first, int end, const std::function<int(int)>& size)
{
    std::vector<int> shown;
    for (int index = first; index < end; ++index)
        if (size(index) > 0)
            shown.push_back(index);
    return shown;
}

}  // namespace

void CGridCtrl::AutoSize()
{
    const std::uint32_t style = m_options.autoSizeStyle;
    const int firstRow = (style & grid::AutoSizeFixedRows) ? 0 : GetFixedRowCount();
    const int endRow = (style & grid::AutoSizeOtherRows) ? GetRowCount() : GetFixedRowCount();
    const std::vector<int> rows = ShownBetween(firstRow, endRow, [this](int row) { return GetRowHeight(row); });
    const std::vector<int> columns =
        ShownBetween(0, GetColumnCount(), [this](int column) { return GetColumnWidth(column); });
    // With nothing to measure, sizes stay as they are rather than dropping to nothing.
    if (!rows.empty() && !columns.empty()) {
        grid::TextMeasure measure;
        for (const int row : rows)
            m_model.SetRowHeight(row, 1);
        for (const int column : columns) {
            int width = 0;
            QSize extent(0, 0);
            for (const int row : rows) {
                if (const CGridCellBase* cell = GetCell(row, column))
                    extent = cell->GetCellExtent(&measure);
                width = std::max(width, extent.width());
                m_model.SetRowHeight(row, std::max(GetRowHeight(row), extent.height()));
            }
            m_model.SetColumnWidth(column, width);
        }
    }
    ResetScrollBars();
    Refresh();
}

bool CGridCtrl::AutoSizeColumn(int column, std::uint32_t style, ScrollBarReset reset)
{
    if (GetColumnWidth(column) <= 0)
        return false;
    if (style == 0)
        style = m_options.autoSizeStyle;
    const int firstRow = (style & grid::AutoSizeFixedRows) ? 0 : GetFixedRowCount();
    const int endRow = (style & grid::AutoSizeOtherRows) ? GetRowCount() : GetFixedRowCount();
    grid::TextMeasure measure;
    int width = -1;
    for (const int row : ShownBetween(firstRow, endRow, [this](int row) { return GetRowHeight(row); }))
        if (const CGridCellBase* cell = GetCell(row, column))
            width = std::max(width, cell->GetCellExtent(&measure).width());
    if (width >= 0)
        m_model.SetColumnWidth(column, width);
    if (reset == ScrollBarReset::Do)
        ResetScrollBars();
    return true;
}

bool CGridCtrl::AutoSizeRow(int row, ScrollBarReset reset)
{
    if (GetRowHeight(row) <= 0)
        return false;
    grid::TextMeasure measure;
    int height = -1;
    for (const int column : ShownBetween(0, GetColumnCount(), [this](int column) { return GetColumnWidth(column); }))
        if (const CGridCellBase* cell = GetCell(row, column))
            height = std::max(height, cell->GetCellExtent(&measure).height());
    if (height >= 0)
        m_model.SetRowHeight(row, height);
    if (reset == ScrollBarReset::Do)
        ResetScrollBars();
    return true;
}

void CGridCtrl::AutoSizeColumns()
{
    for (int column = 0; column < GetColumnCount(); ++column)
        AutoSizeColumn(column, 0, ScrollBarReset::Skip);
    ResetScrollBars();
}

// --- Focus and selection ---

void CGridCtrl::InvalidateHeadersOf(CellPos cell, CellPos other)
{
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
    if (cell.row >= 0 && cell.row < GetFixedRowCount())
        cell.row = GetFixedRowCount();
    if (cell.column >= 0 && cell.column < GetFixedColumnCount())
        cell.column = GetFixedColumnCount();
    // A position the table does not have (a grid of headers only) is no focus.
    if ((cell.row >= 0 || cell.column >= 0) && !GetCell(cell.row, cell.column))
        cell = {};
    if (CGridCellBase* old = GetCell(previous.row, previous.column)) {
        old->SetState(old->GetState() & ~CellFocused);
        InvalidateCellRect(previous.row, previous.column);
        InvalidateHeadersOf(previous, cell);
    }
    m_model.SetFocus(cell);
    if (CGridCellBase* focus = GetCell(cell.row, cell.column)) {
        focus->SetState(focus->GetState() | CellFocused);
        InvalidateCellRect(cell.row, cell.column);
        InvalidateHeadersOf(cell, previous);
    }
    return previous;
}

void CGridCtrl::SetSelectedRange(const CellRange& range, Repaint when, bool select)
{
    if (!m_options.selectionEnabled)
        return;
    const auto previous = m_listMode && m_options.singleRowSelection ? grid::GridModel::Previous::Forget
                                                                      : grid::GridModel::Previous::Reselect;
    InvalidateCells(m_model.SelectRange(range, select, m_options.selectRowsFromColumn0, previous), when);
}

bool CGridCtrl::IsCellSelected(int row, int column) const
{
    return m_model.Selected().count({row, column}) != 0;
}

void CGridCtrl::SelectAllCells()
{
    Notify(GridNotify::SelectionChanging, GetFocusCell());
    if (m_options.selectionEnabled)
        SetSelectedRange({GetFixedRowCount(), GetFixedColumnCount(), GetRowCount() - 1, GetColumnCount() - 1});
    Notify(GridNotify::SelectionChanged, GetFocusCell());
}

void CGridCtrl::SelectColumns(CellPos cell)
{
    if (!m_options.selectionEnabled || !GetCell(cell.row, cell.column) || cell.column < GetFixedColumnCount())
        return;
    const int first = m_options.singleColumnSelection ? cell.column : StartOr(m_selectionStart, cell).column;
    SetSelectedRange({GetFixedRowCount(), std::min(first, cell.column), GetRowCount() - 1, std::max(first, cell.column)});
}

void CGridCtrl::SelectRows(CellPos cell)
{
    if (!m_options.selectionEnabled || !GetCell(cell.row, cell.column) || cell.row < GetFixedRowCount())
        return;
    const int first = m_listMode && m_options.singleRowSelection ? cell.row : StartOr(m_selectionStart, cell).row;
    const int left = m_options.selectRowsFromColumn0 ? 0 : GetFixedColumnCount();
    SetSelectedRange({std::min(first, cell.row), left, std::max(first, cell.row), GetColumnCount() - 1});
}

void CGridCtrl::SelectCells(CellPos cell)
{
    if (!m_options.selectionEnabled || !GetCell(cell.row, cell.column) || IsCellFixed(cell.row, cell.column))
        return;
    SetSelectedRange(CellRange::Between(StartOr(m_selectionStart, cell), cell));
}

void CGridCtrl::ForgetPreviousSelection()
{
    m_model.PreviouslySelected().clear();
}

void CGridCtrl::KeepSelectionAsPrevious()
{
    m_model.PreviouslySelected() = m_model.Selected();
}

// --- Clipboard and editing commands ---

bool CGridCtrl::CanCopy() const
{
    return GetSelectedCount() > 0;
}

bool CGridCtrl::CanCut() const
{
    return m_options.editable && GetSelectedCount() > 0;
}

bool CGridCtrl::CanPaste() const
{
    const CellPos focus = GetFocusCell();
    const CGridCellBase* cell = GetCell(focus.row, focus.column);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return cell && m_options.editable && !cell->IsReadOnly() && data && data->hasText();
}

void CGridCtrl::OnEditCopy()
{
    if (CanCopy())
        QGuiApplication::clipboard()->setText(platform::ShownText(CopyTextFromGrid()));
}

void CGridCtrl::OnEditCut()
{
    if (!m_options.editable)
        return;
    OnEditCopy();
    CutSelectedText();
}

void CGridCtrl::OnEditPaste()
{
    if (!m_options.editable)
        return;
    CellPos target = GetSelectedRange().TopLeft();
    if (!target.IsValid())
        target = GetFocusCell();
    if (!target.IsValid())
        target = GetTopLeftNonFixedCell();
    const CGridCellBase* cell = GetCell(target.row, target.column);
    if (cell && cell->IsEditing()) {
        if (auto* editor = qobject_cast<QLineEdit*>(cell->GetEditor())) {
            editor->paste();
            return;
        }
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    const std::optional<std::string> text = cp932::FromUtf16(data->text().toStdU16String());
    if (!text) {
        platform::CurrentPrompter().Tell(platform::NoCp932FormMessage(), platform::MessageIcon::Stop);
        return;
    }
    PasteTextToGrid(target, *text);
}

void CGridCtrl::OnEditSelectAll()
{
    SelectAllCells();
}

std::string CGridCtrl::CopyTextFromGrid() const
{
    return grid::SelectionText(m_model);
}

bool CGridCtrl::PasteTextToGrid(CellPos cell, std::string_view text)
{
    const CGridCellBase* target = GetCell(cell.row, cell.column);
    if (!m_options.editable || !target || target->IsReadOnly())
        return false;
    CellPos last = cell;
    int row = cell.row;
    for (const std::vector<std::string>& fields : grid::PastedFields(text)) {
        while (row < GetRowCount() && GetRowHeight(row) <= 0)
            ++row;
        if (row >= GetRowCount())
            break;
        int column = cell.column;
        for (const std::string& field : fields) {
            while (column < GetColumnCount() && GetColumnWidth(column) <= 0)
                ++column;
            if (column >= GetColumnCount())
                break;
            ChangeCellText(row, column, field);
            SetItemState(row, column, GetItemState(row, column) & ~CellSelected);
            InvalidateCellRect(row, column);
            last = {row, std::max(last.column, column)};
            ++column;
        }
        ++row;
    }
    SetSelectedRange(CellRange::Between(cell, last));
    return true;
}

void CGridCtrl::CutSelectedText()
{
    if (!m_options.editable)
        return;
    const std::set<CellPos> selected = m_model.Selected();
    for (const CellPos cell : selected)
        ChangeCellText(cell.row, cell.column, "");
}

bool CGridCtrl::ChangeCellText(int row, int column, std::string_view text)
{
    CGridCellBase* cell = GetCell(row, column);
    if (!m_options.editable || !cell || cell->IsReadOnly() || !Notify(GridNotify::BeginEdit, {row, column}))
        return false;
    if (cell->GetText() == text)
        return true;
    const std::string old = cell->GetText();
    cell->SetText(text);
    if (ValidateEdit(row, column, text) && Notify(GridNotify::EndEdit, {row, column})) {
        SetModified(row, column);
        RedrawCell(row, column);
        return true;
    }
    cell->SetText(old);
    return false;
}

// --- Editing ---

void CGridCtrl::OnEditCell(int row, int column, QPoint point, const grid::EditTrigger& trigger)
{
    CGridCellBase* cell = GetCell(row, column);
    if (!cell || !m_options.editable || cell->IsReadOnly())
        return;
    EnsureVisible(row, column);
    const std::optional<QRect> rect = GetCellRect(row, column);
    if (!IsCellVisible(row, column) || !rect || !Notify(GridNotify::BeginEdit, {row, column}))
        return;
    cell->Edit(row, column, *rect, point, trigger);
}

void CGridCtrl::OnEndEditCell(int row, int column, std::string_view text)
{
    CGridCellBase* cell = GetCell(row, column);
    if (!cell)
        return;
    if (cell->GetText() != text) {
        const std::string old = cell->GetText();
        cell->SetText(text);
        if (ValidateEdit(row, column, text) && Notify(GridNotify::EndEdit, {row, column}))
            SetModified(row, column);
        else
            cell->SetText(old);
        RedrawCell(row, column);
    } else {
        Notify(GridNotify::EndEdit, {row, column});
    }
    cell->OnEndEdit();
}

bool CGridCtrl::ValidateEdit(int row, int column, std::string_view text)
{
    CGridCellBase* cell = GetCell(row, column);
    return cell && cell->ValidateEdit(text);
}

void CGridCtrl::EndEditing()
{
    for (CInPlaceEdit* editor : viewport()->findChildren<CInPlaceEdit*>(Qt::FindDirectChildrenOnly))
        if (editor->isVisible())
            editor->EndEdit();
}

void CGridCtrl::EndInPlaceEdit(int row, int column, std::string_view text, int key)
{
    if (m_destroying)
        return;
    OnEndEditCell(row, column, text);
    if (!IsMoveOnKey(key))
        return;
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    m_input->KeyDown(key, modifiers);
    const CellPos focus = GetFocusCell();
    OnEditCell(focus.row, focus.column, QPoint(-1, -1), grid::EditTrigger::Key(key));
}

// --- Header clicks ---

void CGridCtrl::OnFixedRowClick(CellPos cell)
{
    Notify(GridNotify::ColumnClick, cell);
    if (m_options.sortOnHeaderClick) {
        const bool flip = cell.column == GetSortColumn() && GetSortAscending();
        SortByColumn(cell.column, !flip);
    }
    if (m_options.columnSelectionFromHeaderRow) {
        m_input->SetMode(cell.column < GetFixedColumnCount() ? grid::MouseMode::NothingSelected
                                                             : grid::MouseMode::SelectColumns);
        m_input->Selecting(cell);
    }
}

void CGridCtrl::OnFixedColumnClick(CellPos cell)
{
    if (!m_options.rowSelectionFromHeaderColumn)
        return;
    m_input->SetMode(cell.row < GetFixedRowCount() ? grid::MouseMode::NothingSelected : grid::MouseMode::SelectRows);
    m_input->Selecting(cell);
}

// --- Drawing and events ---

void CGridCtrl::OnDraw(QPainter& painter, const QRect& clip)
{
    grid::PaintGrid(*this, painter, clip);
}

void CGridCtrl::paintEvent(QPaintEvent* event)
{
    QPainter target(viewport());
    const QRect clip = event->rect();
    if (m_options.doubleBuffering) {
        CMemDC memory(target, clip, palette().color(QPalette::Button), m_buffer);
        OnDraw(memory.Painter(), clip);
    } else {
        target.setClipRect(clip);
        OnDraw(target, clip);
    }
    if (const std::optional<QLine> line = m_input->TrackingLine()) {
        // The line inverts what is under it, two pixels wide.
        target.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        target.setPen(QPen(Qt::white, 2));
        target.drawLine(*line);
    }
}

void CGridCtrl::resizeEvent(QResizeEvent* event)
{
    if (!m_resettingBars) {
        EndEditing();
        QAbstractScrollArea::resizeEvent(event);
        ResetScrollBars();
    }
}

void CGridCtrl::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        FollowSystemColours();
}

bool CGridCtrl::event(QEvent* event)
{
    // Tab moves between cells unless Ctrl is held; what the grid leaves moves the focus on.
    if (event->type() == QEvent::KeyPress && m_options.handleTab) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(key->modifiers() & Qt::ControlModifier)) {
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
    m_input->Wheel(event->angleDelta().y());
    event->accept();
}

void CGridCtrl::keyPressEvent(QKeyEvent* event)
{
    if (m_input->KeyDown(event->key(), event->modifiers()) || m_input->Characters(event->text(), event->modifiers()))
        event->accept();
    else
        event->ignore();
}

void CGridCtrl::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty())
        m_input->Characters(event->commitString(), Qt::NoModifier);
    event->accept();
}

void CGridCtrl::focusOutEvent(QFocusEvent* event)
{
    m_input->StopAutoScroll();
    QAbstractScrollArea::focusOutEvent(event);
}

void CGridCtrl::scrollContentsBy(int, int)
{
    // Scrolling repaints the scrolling area (see ScrollPositionChanged); nothing is copied.
}
