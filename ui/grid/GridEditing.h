#pragma once
// The clipboard and editing commands of a grid: copy, cut, paste and select
// all, emptying the selected cells, changing a cell's text as an edit would,
// and in-place editing from its start to the text the editor hands back. The
// grid's replaceable operations (CGridCtrl::OnEditCopy and the others) run
// these; what they run in turn goes back through the grid's operations, so
// that a grid that replaces one is heard. Texts are code page 932 bytes; the
// clipboard holds them as Unicode.

#include <QPoint>

#include <string>
#include <string_view>

#include "ui/grid/CellRange.h"
#include "ui/grid/EditTrigger.h"

namespace grid {

class GridInput;
class GridOperations;

class GridEditing {
public:
    GridEditing(GridOperations& grid, GridInput& input);

    bool CanCopy() const;
    bool CanCut() const;
    bool CanPaste() const;
    void Copy();
    void Cut();
    // Into the cell being edited, or from the selection's top-left cell (the
    // focus cell, the top-left scrolling cell) on.
    void Paste();
    // The selected cells as text: tab between cells, CR LF between rows.
    std::string SelectionText() const;
    // Places text from cell on, line by line and field by field, skipping
    // hidden rows and columns, and selects what it filled; false when nothing was placed.
    bool PasteText(CellPos cell, std::string_view text);
    void ClearSelectedCells();
    // Asks the owner, validates, marks the cell modified; false when the text was not taken.
    bool ChangeCellText(int row, int column, std::string_view text);

    // Opens the cell's editor over it, after bringing it into view and asking the owner.
    void EditCell(int row, int column, QPoint point, const EditTrigger& trigger);
    // The edit of a cell has ended with text: taken when it is valid and the owner agrees.
    void EndEditCell(int row, int column, std::string_view text);
    bool ValidateEdit(int row, int column, std::string_view text);
    // Ends the edit in progress, if any.
    void EndEditing();
    // From here on, an editor that closes tells nobody (the grid is going).
    void Close() { m_closed = true; }

private:
    // The editor closed with text, by key: a key that moves on edits the next cell.
    void EditorEnded(int row, int column, std::string_view text, int key);

    GridOperations& m_grid;
    GridInput& m_input;
    bool m_closed = false;
};

}  // namespace grid
