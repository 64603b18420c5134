#pragma once
// Where an in-place edit of a cell opens and whom it tells when it ends. The
// grid hands it to the cell it edits, and the cell to its editor, so that
// neither of them needs to know the grid.

#include <QFont>
#include <QRect>

#include <cstdint>
#include <functional>
#include <string_view>

class QWidget;

namespace grid {

struct EditSite {
    // Called once, when the edit ends: the final text (code page 932) and the
    // Qt::Key that ended it, 0 for none.
    using Ended = std::function<void(int row, int column, std::string_view text, int key)>;

    QWidget* parent = nullptr;      // the grid's client area; the editor opens in it
    QWidget* focusOwner = nullptr;  // takes the focus back when the edit ends
    QRect rect;                     // the cell, in the parent's coordinates
    QFont font;
    int rightLimit = 0;             // the editor never widens past this x
    std::uint32_t format = 0;       // the cell's text format, its own or its default cell's
    int row = -1;
    int column = -1;
    Ended ended;
};

}  // namespace grid
