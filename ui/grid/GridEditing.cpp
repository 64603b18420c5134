/*
 * Carries out a grid's clipboard and editing commands through GridOperations, calling back for
 * each step a grid may replace, and through GridInput, which replays the key that closed an
 * editor. Copy, cut and paste move text between the model's selection and the clipboard,
 * converting code page 932 bytes to and from UTF-16. Every text change runs the same way: the
 * owner is told BeginEdit, the text is set, validated and confirmed with EndEdit, and it is
 * restored when either refuses. In-place editing builds an EditSite whose ended callback returns
 * through EditorEnded.
 */
#include "ui/grid/GridEditing.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

#include <algorithm>
#include <set>

#include "platform/text/Convert.h"
#include "platform/window/EditedText.h"
#include "platform/window/StandardMessages.h"
#include "platform/window/WindowPrompter.h"
#include "ui/grid/CInPlaceEdit.h"
#include "ui/grid/EditSite.h"
#include "ui/grid/GridClipboard.h"
#include "ui/grid/GridInput.h"
#include "ui/grid/GridModel.h"
#include "ui/grid/GridOperations.h"
#include "ui/grid/GridOptions.h"

namespace grid {
namespace {

// Keys after which editing goes on in the cell the key moves to; Return and any other key, 0
// included, only end the edit.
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

}  // namespace

// Both references are kept, so the grid's operations and input must outlive this object.
GridEditing::GridEditing(GridOperations& grid, GridInput& input) : m_grid(grid), m_input(input) {}

// --- Clipboard ---

bool GridEditing::CanCopy() const
{
    return !m_grid.Model().Selected().empty();
}

bool GridEditing::CanCut() const
{
    return m_grid.Options().editable && CanCopy();
}

bool GridEditing::CanPaste() const
{
    GridModel& model = m_grid.Model();
    // Checks the focus cell, while Paste may aim at the selection's top-left cell instead.
    const CGridCellBase* cell = model.GetCell(model.Focus().row, model.Focus().column);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return cell && m_grid.Options().editable && !cell->IsReadOnly() && data && data->hasText();
}

void GridEditing::Copy()
{
    if (CanCopy())
        QGuiApplication::clipboard()->setText(platform::ShownText(m_grid.CopyTextFromGrid()));
}

void GridEditing::Cut()
{
    if (!m_grid.Options().editable)
        return;
    // Copy runs first, through the grid's replaceable operation, so the text is on the clipboard
    // before the selected cells are emptied.
    m_grid.OnEditCopy();
    m_grid.CutSelectedText();
}

void GridEditing::Paste()
{
    if (!m_grid.Options().editable)
        return;
    const GridModel& model = m_grid.Model();
    CellPos target = model.SelectionBounds().TopLeft();
    if (!target.IsValid())
        target = model.Focus();
    if (!target.IsValid())
        target = m_grid.CurrentLayout().topLeft;
    const CGridCellBase* cell = model.GetCell(target.row, target.column);
    // A cell being edited in a line edit gets the clipboard through the editor's own paste, and
    // the model is left alone.
    if (cell && cell->IsEditing()) {
        if (auto* editor = qobject_cast<QLineEdit*>(cell->GetEditor())) {
            editor->paste();
            return;
        }
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    // Text with any character outside code page 932 is refused as a whole, with a stop message,
    // and nothing is pasted.
    const std::optional<std::string> text = cp932::FromUtf16(data->text().toStdU16String());
    if (!text) {
        platform::CurrentPrompter().Tell(platform::NoCp932FormMessage, platform::MessageIcon::Stop);
        return;
    }
    m_grid.PasteTextToGrid(target, *text);
}

std::string GridEditing::SelectionText() const
{
    return grid::SelectionText(m_grid.Model());
}

bool GridEditing::PasteText(CellPos cell, std::string_view text)
{
    GridModel& model = m_grid.Model();
    const CGridCellBase* target = model.GetCell(cell.row, cell.column);
    if (!m_grid.Options().editable || !target || target->IsReadOnly())
        return false;
    CellPos last = cell;
    int row = cell.row;
    for (const std::vector<std::string>& fields : PastedFields(text)) {
        while (row < model.RowCount() && model.GetRowHeight(row) <= 0)
            ++row;
        if (row >= model.RowCount())
            break;
        int column = cell.column;
        for (const std::string& field : fields) {
            while (column < model.ColumnCount() && model.GetColumnWidth(column) <= 0)
                ++column;
            if (column >= model.ColumnCount())
                break;
            // ChangeCellText may refuse a field (read-only cell, owner, validation); that cell is
            // still cleared of selection and counted in last.
            ChangeCellText(row, column, field);
            model.SetItemState(row, column, model.GetItemState(row, column) & ~CellSelected);
            m_grid.InvalidateCellRect(row, column);
            // Example: "1\t2\n3" at (2,1) with nothing hidden fills (2,1), (2,2) and (3,1); last
            // becomes (3,2), so rows 2 to 3 and columns 1 to 2 end up selected.
            last = {row, std::max(last.column, column)};
            ++column;
        }
        ++row;
    }
    m_grid.SetSelectedRange(CellRange::Between(cell, last), Repaint::Later, true);
    return true;
}

void GridEditing::ClearSelectedCells()
{
    if (!m_grid.Options().editable)
        return;
    // A copy of the set, so the loop does not rely on the model's set staying unchanged while each
    // text changes.
    const std::set<CellPos> selected = m_grid.Model().Selected();
    for (const CellPos cell : selected)
        ChangeCellText(cell.row, cell.column, "");
}

bool GridEditing::ChangeCellText(int row, int column, std::string_view text)
{
    CGridCellBase* cell = m_grid.Model().GetCell(row, column);
    if (!m_grid.Options().editable || !cell || cell->IsReadOnly() ||
        !m_grid.Notify(GridNotify::BeginEdit, {row, column}))
        return false;
    // Unchanged text counts as taken, with no EndEdit notification and no modified mark.
    if (cell->GetText() == text)
        return true;
    const std::string old = cell->GetText();
    // The new text sits in the cell while validation and the owner's EndEdit run; the old text
    // returns if either refuses.
    cell->SetText(text);
    if (m_grid.ValidateEdit(row, column, text) && m_grid.Notify(GridNotify::EndEdit, {row, column})) {
        m_grid.SetModified(row, column);
        m_grid.RedrawCell(row, column, Repaint::Later);
        return true;
    }
    cell->SetText(old);
    return false;
}

// --- In-place editing ---

void GridEditing::EditCell(int row, int column, QPoint point, const EditTrigger& trigger)
{
    const GridModel& model = m_grid.Model();
    CGridCellBase* cell = model.GetCell(row, column);
    if (!cell || !m_grid.Options().editable || cell->IsReadOnly())
        return;
    // Scrolls first so that the layout read next, and the rect taken from it, match where the cell
    // now is.
    m_grid.EnsureVisible(row, column);
    const Layout layout = m_grid.CurrentLayout();
    const std::optional<QRect> rect = CellRect(layout, row, column);
    if (!IsCellVisible(layout, row, column) || !rect || !m_grid.Notify(GridNotify::BeginEdit, {row, column}))
        return;
    const QFont* font = model.DefaultCell(false, false)->GetFontObject();
    EditSite site;
    site.parent = m_grid.Widget().viewport();
    site.focusOwner = &m_grid.Widget();
    site.rect = *rect;
    site.font = font ? *font : m_grid.Widget().font();
    site.rightLimit = layout.client.width();
    site.format = model.ContextOf(*cell, {}).FormatOf(*cell);
    site.row = row;
    site.column = column;
    // The callback holds this; Close only silences it, so this object must still exist when an
    // editor ends.
    site.ended = [this](int endRow, int endColumn, std::string_view text, int key) {
        EditorEnded(endRow, endColumn, text, key);
    };
    cell->Edit(site, point, trigger);
}

void GridEditing::EndEditCell(int row, int column, std::string_view text)
{
    CGridCellBase* cell = m_grid.Model().GetCell(row, column);
    if (!cell)
        return;
    if (cell->GetText() != text) {
        const std::string old = cell->GetText();
        cell->SetText(text);
        if (m_grid.ValidateEdit(row, column, text) && m_grid.Notify(GridNotify::EndEdit, {row, column}))
            m_grid.SetModified(row, column);
        else
            cell->SetText(old);
        m_grid.RedrawCell(row, column, Repaint::Later);
    } else {
        m_grid.Notify(GridNotify::EndEdit, {row, column});
    }
    // Runs whether or not the text changed or was taken.
    cell->OnEndEdit();
}

bool GridEditing::ValidateEdit(int row, int column, std::string_view text)
{
    CGridCellBase* cell = m_grid.Model().GetCell(row, column);
    return cell && cell->ValidateEdit(text);
}

void GridEditing::EndEditing()
{
    // Only visible editors among the viewport's direct children are ended.
    for (CInPlaceEdit* editor :
         m_grid.Widget().viewport()->findChildren<CInPlaceEdit*>(Qt::FindDirectChildrenOnly))
        if (editor->isVisible())
            editor->EndEdit();
}

void GridEditing::EditorEnded(int row, int column, std::string_view text, int key)
{
    if (m_closed)
        return;
    m_grid.OnEndEditCell(row, column, text);
    if (!IsMoveOnKey(key))
        return;
    // Backtab is passed with Shift held; the other keys are passed with no modifier.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    m_input.KeyDown(key, modifiers);
    const CellPos focus = m_grid.Model().Focus();
    // The new focus cell opens with the key as its trigger and no point.
    m_grid.OnEditCell(focus.row, focus.column, QPoint(-1, -1), EditTrigger::Key(key));
}

}  // namespace grid
