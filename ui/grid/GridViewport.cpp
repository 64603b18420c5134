/*
 * Keeps a grid's table in step with the two scroll bars of a QAbstractScrollArea. ResetScrollBars
 * decides from the model's row and column sizes which bars to show, and sets their ranges and page
 * steps. The client size used everywhere else subtracts the bars recorded there. Scroll positions
 * are the bars' values. The first scrolling row and column they show are derived from those values
 * and cached until the cache is cleared. Every scroll calls the before-scroll callback first, and
 * ShowsOtherCells compares the top-left cell after a position change with the one it last
 * recorded.
 */
#include "ui/grid/GridViewport.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStyle>

#include "ui/grid/GridModel.h"

namespace grid {
namespace {

// Maps a slider action to a scroll step. Any action not listed, SliderToMaximum among them, is
// taken as ToEnd.
ScrollStep StepOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return ScrollStep::LineForward;
    case QAbstractSlider::SliderSingleStepSub:
        return ScrollStep::LineBack;
    case QAbstractSlider::SliderPageStepAdd:
        return ScrollStep::PageForward;
    case QAbstractSlider::SliderPageStepSub:
        return ScrollStep::PageBack;
    case QAbstractSlider::SliderToMinimum:
        return ScrollStep::ToStart;
    default:
        return ScrollStep::ToEnd;
    }
}

}  // namespace

GridViewport::GridViewport(QAbstractScrollArea& area, const GridModel& model) : m_area(area), m_model(model) {}

QScrollBar* GridViewport::Bar(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? m_area.horizontalScrollBar() : m_area.verticalScrollBar();
}

const Axis GridViewport::AxisOf(Qt::Orientation orientation) const
{
    // Columns scroll horizontally and rows vertically.
    return orientation == Qt::Horizontal ? m_model.Columns() : m_model.Rows();
}

int GridViewport::ClientExtent(Qt::Orientation orientation) const
{
    const QSize client = ClientSize();
    return orientation == Qt::Horizontal ? client.width() : client.height();
}

int GridViewport::ScrollBarExtent() const
{
    // The vertical bar's thickness is used for both bars.
    return m_area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_area.verticalScrollBar());
}

QSize GridViewport::ClientSize() const
{
    // The contents rectangle excludes the frame. The bars subtracted are the ones recorded by the
    // last ResetScrollBars, not the widgets' own state, and neither side drops below zero.
    const QSize full = m_area.contentsRect().size();
    const int bar = ScrollBarExtent();
    return {std::max(0, full.width() - (m_bars.vertical ? bar : 0)),
            std::max(0, full.height() - (m_bars.horizontal ? bar : 0))};
}

Layout GridViewport::CurrentLayout() const
{
    return {m_model.Rows(), m_model.Columns(), TopLeft(), ClientSize()};
}

CellPos GridViewport::TopLeft() const
{
    // Derived from the bar values on the first call after the cache is cleared, then reused.
    if (!m_topLeftCache)
        m_topLeftCache = CellPos{FirstScrolling(m_model.Rows(), Position(Qt::Vertical)),
                                 FirstScrolling(m_model.Columns(), Position(Qt::Horizontal))};
    return *m_topLeftCache;
}

void GridViewport::ResetScrollBars()
{
    // The cache is cleared even when the rest of the reset is skipped.
    m_topLeftCache.reset();
    const QSize full = m_area.contentsRect().size();
    // With an empty contents area the bars stay as they are. m_resetting makes a call that arrives
    // while the bars are being set return at once.
    if (full.isEmpty() || m_resetting)
        return;
    m_resetting = true;
    const int extent = ScrollBarExtent();
    m_bars = LayoutScrollBars(m_model.Rows(), m_model.Columns(), full, QSize(extent, extent));
    // The policies follow the computed layout exactly, so a bar is shown or hidden only as that
    // layout says.
    m_area.setVerticalScrollBarPolicy(m_bars.vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_area.setHorizontalScrollBarPolicy(m_bars.horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Bar(Qt::Horizontal)->setRange(0, m_bars.HorizontalLimit());
    // Page steps stay at 1 or more, even when the computed page is 0.
    Bar(Qt::Horizontal)->setPageStep(std::max(1, m_bars.horizontalPage));
    Bar(Qt::Vertical)->setRange(0, m_bars.VerticalLimit());
    Bar(Qt::Vertical)->setPageStep(std::max(1, m_bars.verticalPage));
    m_resetting = false;
}

bool GridViewport::IsScrollBarShown(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? m_bars.horizontal : m_bars.vertical;
}

int GridViewport::Position(Qt::Orientation orientation) const
{
    return Bar(orientation)->value();
}

int GridViewport::Limit(Qt::Orientation orientation) const
{
    return Bar(orientation)->maximum();
}

void GridViewport::SetPosition(Qt::Orientation orientation, int position)
{
    // The grid hears of the jump before the value changes. QScrollBar clamps the new value to its
    // range.
    if (m_beforeScroll)
        m_beforeScroll();
    Bar(orientation)->setValue(position);
}

bool GridViewport::Scroll(Qt::Orientation orientation, ScrollStep step)
{
    if (m_beforeScroll)
        m_beforeScroll();
    QScrollBar* bar = Bar(orientation);
    const int before = bar->value();
    // ScrollTarget works out the new value from the axis sizes, the current value, the limit and
    // the client extent.
    bar->setValue(ScrollTarget(AxisOf(orientation), step, before, bar->maximum(), ClientExtent(orientation)));
    // False when the bar could not move, for instance at its end. This is what stops the loops in
    // EnsureVisible.
    return bar->value() != before;
}

void GridViewport::ScrollBarAction(Qt::Orientation orientation, int action)
{
    // A drag moves the value by itself, and no action means nothing to do.
    if (action == QAbstractSlider::SliderMove || action == QAbstractSlider::SliderNoAction)
        return;
    if (m_beforeScroll)
        m_beforeScroll();
    QScrollBar* bar = Bar(orientation);
    // This runs while Qt applies the slider action. Setting the slider position here replaces the
    // position Qt's own step would give with the grid's step.
    bar->setSliderPosition(
        ScrollTarget(AxisOf(orientation), StepOf(action), bar->value(), bar->maximum(), ClientExtent(orientation)));
}

void GridViewport::EnsureVisible(int row, int column)
{
    const VisibleArea visible = VisibleNonFixed(CurrentLayout());
    // Fixed columns and rows never scroll, so a target among them leaves that axis alone.
    if (column >= m_model.FixedColumnCount()) {
        // One line is scrolled per column beyond the visible range. For example, with visible
        // columns 3 to 7, target 10 takes three steps forward and target 1 takes two steps back.
        for (int step = visible.range.right; step < column; ++step)
            Scroll(Qt::Horizontal, ScrollStep::LineForward);
        for (int step = column; step < visible.range.left; ++step)
            Scroll(Qt::Horizontal, ScrollStep::LineBack);
    }
    if (row >= m_model.FixedRowCount()) {
        for (int step = visible.range.bottom; step < row; ++step)
            Scroll(Qt::Vertical, ScrollStep::LineForward);
        for (int step = row; step < visible.range.top; ++step)
            Scroll(Qt::Vertical, ScrollStep::LineBack);
    }
    // A cell still cut at the right or bottom edge: one more line while that
    // moves anything (a cell wider than the client stops at the left edge).
    const QSize client = ClientSize();
    // Recomputed from a fresh layout after each step, because each scroll moves the cells.
    const auto rect = [&] { return CellRect(CurrentLayout(), row, column); };
    // The loop has no body. Its condition scrolls one line at a time. It stops once the cell fits,
    // once it starts at the fixed edge, when there is no bar, or when the scroll did not move.
    for (std::optional<QRect> cell = rect(); cell && cell->right() >= client.width() &&
                                             cell->left() > m_model.FixedColumnWidth() &&
                                             IsScrollBarShown(Qt::Horizontal) &&
                                             Scroll(Qt::Horizontal, ScrollStep::LineForward);
         cell = rect()) {
    }
    for (std::optional<QRect> cell = rect(); cell && cell->bottom() >= client.height() &&
                                             cell->top() > m_model.FixedRowHeight() &&
                                             IsScrollBarShown(Qt::Vertical) &&
                                             Scroll(Qt::Vertical, ScrollStep::LineForward);
         cell = rect()) {
    }
}

bool GridViewport::ShowsOtherCells(Qt::Orientation orientation)
{
    // The cached cell may predate the new position, so the top-left cell is found again.
    m_topLeftCache.reset();
    const CellPos topLeft = TopLeft();
    // Only the asked axis is compared, but both coordinates are recorded for the next call.
    const bool moved = orientation == Qt::Horizontal ? topLeft.column != m_shownTopLeft.column
                                                     : topLeft.row != m_shownTopLeft.row;
    m_shownTopLeft = topLeft;
    return moved;
}

}  // namespace grid
