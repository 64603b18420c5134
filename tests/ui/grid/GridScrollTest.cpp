// Scrolling a shown grid: the wheel, the scroll bars and what is repainted.
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "GridFixture.h"

namespace {

using grid::CellPos;

// The parts of the client area repainted since the last look.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget* widget) { widget->installEventFilter(this); }
    // Pending events are processed first, so queued repaints reach the filter before the region is
    // handed back and reset.
    QRegion Take()
    {
        QApplication::processEvents();
        QRegion taken = m_region;
        m_region = QRegion();
        return taken;
    }

protected:
    // The filter only collects each paint event's region. It returns false, so the widget still
    // paints.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QRegion m_region;
};

class GridScroll : public grid_test::DrivenGrid {
protected:
    // The event is built at cell (3,3)'s centre with only a vertical angle delta, where 120 is one
    // notch. It is sent synchronously, so the scroll has happened when Wheel returns.
    void Wheel(int delta)
    {
        const QPointF at = Centre(3, 3);
        QWheelEvent event(at, Client()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Client(), &event);
    }
    // The top scrolling row shown.
    int Top() { return grid->GetTopLeftNonFixedCell().row; }
};

TEST_F(GridScroll, TheClientAreaIsTheViewportLessNothing)
{
    // Even with the vertical bar shown, the client area is exactly the viewport.
    EXPECT_EQ(grid->ClientSize(), Client()->size());
    EXPECT_TRUE(grid->IsScrollBarShown(Qt::Vertical));
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
}

TEST_F(GridScroll, AWheelNotchScrollsThreeLinesAndPartsOfNotchesAddUp)
{
    grid->Input().SetWheelScrollLines(3);
    // Ten row heights past the top puts row 11 first, since row 1 is the first scrolling row and
    // the rows share one height.
    grid->SetScrollPos(Qt::Vertical, 10 * grid->GetRowHeight(1));
    EXPECT_EQ(Top(), 11);
    // One notch up is 3 lines: 11 → 8. Two notches down (−240) are 6 lines: 8 → 14.
    Wheel(120);
    EXPECT_EQ(Top(), 8);
    Wheel(-240);
    EXPECT_EQ(Top(), 14);
    // Each 40 is a third of a notch and so one line of the three. Two of them move 14 → 12, and a
    // third moves to 11.
    Wheel(40);
    Wheel(40);
    EXPECT_EQ(Top(), 12);
    Wheel(40);
    EXPECT_EQ(Top(), 11);
    grid->Input().SetWheelScrollLines(-1);  // a page a notch
    // A page is the client height less the fixed rows.
    const int page = grid->ClientSize().height() - grid->GetFixedRowHeight();
    const int before = grid->GetScrollPos(Qt::Vertical);
    Wheel(-120);
    // The page step is clamped at the scroll limit.
    EXPECT_EQ(grid->GetScrollPos(Qt::Vertical), std::min(before + page, grid->GetScrollLimit(Qt::Vertical)));
}

TEST_F(GridScroll, TheScrollBarArrowMovesByTheHeightOfTheTopRow)
{
    // A single step moves by the top row's height: 70 while row 1 is on top, then row 2's height.
    grid->SetRowHeight(1, 70);
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid->GetScrollPos(Qt::Vertical), 70);
    EXPECT_EQ(Top(), 2);
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid->GetScrollPos(Qt::Vertical), 70 + grid->GetRowHeight(2));
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // Two steps back return to position 0.
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(grid->GetScrollPos(Qt::Vertical), 0);
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(grid->GetScrollPos(Qt::Vertical), grid->GetScrollLimit(Qt::Vertical));
    // The maximum is the scroll limit, where the last row, 29, is shown.
    EXPECT_TRUE(grid->IsCellVisible(29, 1));
}

TEST_F(GridScroll, ScrollingRepaintsOnlyWhatScrollsAndOnlyWhenTheTopCellChanges)
{
    grid->SetColumnWidth(3, 300);  // wider than the client: a horizontal bar
    PaintedArea painted(Client());
    // Paints from before the scroll are thrown away.
    painted.Take();
    const int rowHeight = grid->GetRowHeight(1);
    grid->SetScrollPos(Qt::Vertical, rowHeight + 1);  // the top row becomes row 3
    const QRegion vertical = painted.Take();
    EXPECT_FALSE(vertical.isEmpty());
    // The repaint starts below the fixed rows, so the header row is not repainted for a vertical
    // scroll.
    EXPECT_GE(vertical.boundingRect().top(), grid->GetFixedRowHeight());

    grid->SetScrollPos(Qt::Vertical, rowHeight + 5);  // still row 3
    // Moving 4 more pixels keeps the same top row, and nothing at all is repainted.
    EXPECT_TRUE(painted.Take().isEmpty());

    ASSERT_GT(grid->GetScrollLimit(Qt::Horizontal), 0);
    grid->SetScrollPos(Qt::Horizontal, grid->GetScrollLimit(Qt::Horizontal));
    const QRegion horizontal = painted.Take();
    EXPECT_FALSE(horizontal.isEmpty());
    // A horizontal scroll repaints only right of the fixed column.
    EXPECT_GE(horizontal.boundingRect().left(), grid->GetFixedColumnWidth());
}

TEST_F(GridScroll, WhenEveryRowFitsThereIsNoVerticalBarAndNothingToScroll)
{
    grid->SetRowCount(4);
    EXPECT_FALSE(grid->IsScrollBarShown(Qt::Vertical));
    EXPECT_EQ(grid->GetScrollLimit(Qt::Vertical), 0);
    // The bar's visibility is applied through events, so they are processed before it is checked.
    QApplication::processEvents();
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    // With a limit of 0, a wheel notch leaves the position at 0.
    Wheel(-120);
    EXPECT_EQ(grid->GetScrollPos(Qt::Vertical), 0);
    EXPECT_EQ(grid->ClientSize(), Client()->size());
}

TEST_F(GridScroll, AResizeAndDrawingSwitchedBackOnRecomputeTheScrollBars)
{
    grid->resize(2000, 2000);
    QApplication::processEvents();
    EXPECT_FALSE(grid->IsScrollBarShown(Qt::Vertical));
    EXPECT_FALSE(grid->IsScrollBarShown(Qt::Horizontal));
    // While drawing is off, the scroll bars are not recomputed for the 200 rows. SetRedraw(true)
    // recomputes them.
    grid->SetRedraw(false);
    grid->SetRowCount(200);
    EXPECT_FALSE(grid->IsScrollBarShown(Qt::Vertical));
    grid->SetRedraw(true);
    EXPECT_TRUE(grid->IsScrollBarShown(Qt::Vertical));
}

TEST_F(GridScroll, AKeyThatLeavesTheViewScrollsTheFocusCellFullyIntoIt)
{
    Click(1, 1);
    for (int step = 0; step < 12; ++step)
        Key(Qt::Key_Down);
    // Twelve Downs from row 1 end on row 13, which must lie fully between the fixed rows and the
    // client's bottom.
    const QRect rect = *grid->GetCellRect(13, 1);
    EXPECT_LE(rect.bottom(), grid->ClientSize().height() - 1);
    EXPECT_GE(rect.top(), grid->GetFixedRowHeight());
    for (int step = 0; step < 12; ++step)
        Key(Qt::Key_Up);
    // Twelve Ups return to row 1, which scrolls the view back to the top.
    EXPECT_EQ(Top(), 1);
}

}  // namespace
