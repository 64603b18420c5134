/*
 * Computes the focus cell a navigation key leads to, without touching the widget. All input comes
 * in a NavigationState, and the answer is a Navigation with the target and any scroll positions to
 * set first. Helpers find the next or previous row or column of nonzero size. Backward searches
 * stop at the first scrolling index, and forward ones at the count. A key that finds nowhere to go
 * leaves the target at the focus cell; the exception is Tab at the end of the table, which asks to
 * pass the key on.
 */
#include "ui/grid/KeyNavigation.h"

namespace grid {
namespace {

// The next index after from with a size above 0, -1 for none.
int NextShown(const Axis& axis, int from)
{
    // The search starts after from, so from itself is never returned.
    for (int index = from + 1; index < axis.Count(); ++index)
        if (axis.Size(index) > 0)
            return index;
    return -1;
}

// The nearest index before from, not into the fixed ones, with a size above 0; -1 for none.
int PreviousShown(const Axis& axis, int from)
{
    // from is capped at the count, so LastShown's from of Count() searches from the last index.
    for (int index = std::min(from, axis.Count()) - 1; index >= axis.fixed; --index)
        if (axis.Size(index) > 0)
            return index;
    return -1;
}

int FirstShown(const Axis& axis)
{
    // Starting from fixed - 1 makes the first scrolling index the first candidate.
    return NextShown(axis, axis.fixed - 1);
}

int LastShown(const Axis& axis)
{
    return PreviousShown(axis, axis.Count());
}

// Page Down and Page Up: the row moves as far as the page moved the top row;
// when the page could not move, to the last (first) row.
Navigation Page(const NavigationState& state, bool down)
{
    Navigation result{state.focus, std::nullopt, std::nullopt};
    // The page is measured in rows scrolled past: the first scrolling row before the move and the
    // one at the computed position.
    const int before = FirstScrolling(state.rows, state.scroll.y());
    const int position = ScrollTarget(state.rows, down ? ScrollStep::PageForward : ScrollStep::PageBack,
                                      state.scroll.y(), state.scrollLimit.y(), state.client.height());
    result.verticalScroll = position;
    const int after = FirstScrolling(state.rows, position);
    const int lastRow = state.rows.Count() - 1;
    // For example, with the focus at row 10 and the first scrolling row moving from 5 to 25, Page
    // Down goes to row 30, capped at the last row. A page that could not move goes straight to the
    // last row.
    if (down)
        result.target.row = after == before ? lastRow : std::min(state.focus.row + (after - before), lastRow);
    else
        result.target.row = after == before ? state.rows.fixed
                                            : std::max(state.focus.row - (before - after), state.rows.fixed);
    return result;
}

Navigation Tab(const NavigationState& state, bool forward)
{
    Navigation result{state.focus, std::nullopt, std::nullopt};
    // Tab first stays in the row and moves to the next (or previous) shown column.
    const int column = forward ? NextShown(state.columns, state.focus.column)
                               : PreviousShown(state.columns, state.focus.column);
    if (column >= 0) {
        result.target.column = column;
        return result;
    }
    // At the row's end it wraps to the next (or previous) shown row, in the first (or last) shown
    // column.
    const int row = forward ? NextShown(state.rows, state.focus.row) : PreviousShown(state.rows, state.focus.row);
    const int wrapColumn = forward ? FirstShown(state.columns) : LastShown(state.columns);
    // With no row to wrap to, or no shown column at all, the key is passed on and the focus stays.
    if (row < 0 || wrapColumn < 0) {
        result.passOn = true;
        return result;
    }
    result.target = {row, wrapColumn};
    return result;
}

}  // namespace

Navigation Navigate(const NavigationState& state, NavigationKey key, bool ctrl)
{
    // Each arrow changes one coordinate, and only when a shown neighbour exists. Otherwise the
    // target stays the focus cell.
    Navigation result{state.focus, std::nullopt, std::nullopt};
    CellPos& target = result.target;
    switch (key) {
    case NavigationKey::Down:
        if (const int row = NextShown(state.rows, state.focus.row); row >= 0)
            target.row = row;
        break;
    case NavigationKey::Up:
        if (const int row = PreviousShown(state.rows, state.focus.row); row >= 0)
            target.row = row;
        break;
    case NavigationKey::Right:
        if (const int column = NextShown(state.columns, state.focus.column); column >= 0)
            target.column = column;
        break;
    case NavigationKey::Left:
        if (const int column = PreviousShown(state.columns, state.focus.column); column >= 0)
            target.column = column;
        break;
    case NavigationKey::Tab:
        return Tab(state, true);
    case NavigationKey::BackTab:
        return Tab(state, false);
    case NavigationKey::PageDown:
        return Page(state, true);
    case NavigationKey::PageUp:
        return Page(state, false);
    case NavigationKey::End:
        // End scrolls fully right. With Ctrl it also scrolls to the bottom and moves to the last
        // shown row. Either way the column becomes the last shown one.
        result.horizontalScroll = state.scrollLimit.x();
        if (ctrl) {
            result.verticalScroll = state.scrollLimit.y();
            if (const int row = LastShown(state.rows); row >= 0)
                target.row = row;
        }
        if (const int column = LastShown(state.columns); column >= 0)
            target.column = column;
        break;
    case NavigationKey::Home:
        // Home mirrors End: it scrolls to 0, and with Ctrl also to the top and the first shown
        // row. The column becomes the first shown one.
        result.horizontalScroll = 0;
        if (ctrl) {
            result.verticalScroll = 0;
            if (const int row = FirstShown(state.rows); row >= 0)
                target.row = row;
        }
        if (const int column = FirstShown(state.columns); column >= 0)
            target.column = column;
        break;
    }
    return result;
}

}  // namespace grid
