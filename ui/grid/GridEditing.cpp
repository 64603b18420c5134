// The grid's clipboard and editing commands: copy, cut, paste and select
// all, emptying the selected cells, and in-place editing from its start to
// the text the editor hands back. Texts are code page 932 bytes; the
// clipboard holds them as Unicode.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

#include "platform/text/Convert.h"
#include "platform/window/EditedText.h"
#include "platform/window/StandardMessages.h"
#include "platform/window/WindowPrompter.h"
#include "ui/grid/CGridCtrl.h"
#include "ui/grid/CInPlaceEdit.h"
#include "ui/grid/EditSite.h"
#include "ui/grid/GridClipboard.h"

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

}  // namespace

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
    grid::EditSite site;
    site.parent = viewport();
    site.focusOwner = this;
    site.rect = *rect;
    site.font = GetFont() ? *GetFont() : font();
    site.rightLimit = ClientSize().width();
    site.format = m_model.ContextOf(*cell, BaseContext()).FormatOf(*cell);
    site.row = row;
    site.column = column;
    site.ended = [this](int endRow, int endColumn, std::string_view text, int key) {
        EndInPlaceEdit(endRow, endColumn, text, key);
    };
    cell->Edit(site, point, trigger);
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
