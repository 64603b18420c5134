#pragma once
// Where a grid's table lies in its client area: the scroll bars the table
// needs and their ranges, the scroll positions and the top-left cell they
// show, the layout of the cells that follows, scroll steps, and scrolling a
// cell into view. It works the scroll area's bars and knows nothing of the
// cells, editing or painting: the grid is told before every scroll (to end an
// edit) and asks after a change of position whether to repaint.

#include <QSize>

#include <functional>
#include <optional>

#include "ui/grid/CellRange.h"
#include "ui/grid/GridGeometry.h"

class QAbstractScrollArea;
class QScrollBar;

namespace grid {

class GridModel;

class GridViewport {
public:
    GridViewport(QAbstractScrollArea& area, const GridModel& model);
    GridViewport(const GridViewport&) = delete;
    GridViewport& operator=(const GridViewport&) = delete;

    // Runs before every scroll step or jump.
    void SetBeforeScroll(std::function<void()> beforeScroll) { m_beforeScroll = std::move(beforeScroll); }

    // The client area: the window less its frame and the scroll bars shown.
    QSize ClientSize() const;
    Layout CurrentLayout() const;
    // The first scrolling row and column shown; kept until ForgetTopLeft.
    CellPos TopLeft() const;
    // Every scroll, count and size change makes the top-left cell be found again.
    void ForgetTopLeft() { m_topLeftCache.reset(); }
    // The next change of position repaints whatever it shows.
    void ForgetShownTopLeft() { m_shownTopLeft = {}; }

    // Shows the scroll bars the table needs and sets their ranges; nothing
    // but ForgetTopLeft while the client area is empty.
    void ResetScrollBars();
    bool IsResettingScrollBars() const { return m_resetting; }
    bool IsScrollBarShown(Qt::Orientation orientation) const;
    int Position(Qt::Orientation orientation) const;
    // The largest position of a scroll bar (0 without one).
    int Limit(Qt::Orientation orientation) const;
    void SetPosition(Qt::Orientation orientation, int position);
    // One step; true when the position changed.
    bool Scroll(Qt::Orientation orientation, ScrollStep step);
    // A step the user took on a scroll bar (a QAbstractSlider::SliderAction).
    void ScrollBarAction(Qt::Orientation orientation, int action);
    // Scrolls line by line until the cell is in view, as far as that goes.
    void EnsureVisible(int row, int column);
    // After a scroll bar's position changed: true when another first
    // scrolling row (column) is shown, which is when the grid repaints.
    bool ShowsOtherCells(Qt::Orientation orientation);

private:
    QScrollBar* Bar(Qt::Orientation orientation) const;
    const Axis AxisOf(Qt::Orientation orientation) const;
    int ClientExtent(Qt::Orientation orientation) const;
    int ScrollBarExtent() const;

    QAbstractScrollArea& m_area;
    const GridModel& m_model;
    std::function<void()> m_beforeScroll;
    ScrollBars m_bars;
    CellPos m_shownTopLeft;  // what the last scroll position showed, to repaint only on a change
    mutable std::optional<CellPos> m_topLeftCache;
    bool m_resetting = false;
};

}  // namespace grid
