/*
 * Lists the lines of a condition file for multiple selection and, on OK, rebuilds the condition
 * list from the selected lines. The selected count is checked against SearchList::MaxCount before
 * the list is touched. The list is then emptied, and each selected line is parsed by
 * ConditionFromLine and added, in file order.
 */
#include "ui/dialogs/CStrSelDlg.h"

#include <QItemSelectionModel>
#include <QListWidget>

#include <algorithm>
#include <memory>

#include "engine/ConditionFile.h"
#include "engine/Messages.h"
#include "platform/text/Cp932Literal.h"
#include "platform/window/EditedText.h"
#include "platform/window/Fonts.h"
#include "platform/window/WindowPrompter.h"
#include "settings/SearchList.h"

namespace {

constexpr int LineList = 1037;

std::string TooManySelected(int selected)
{
    // The selected count and SearchList::MaxCount fill the two %d places, in that order.
    return msg::FillIn("選択数(%d)は、登録可能最大数(%d)を超えています。"_cp932, {std::to_string(selected), std::to_string(SearchList::MaxCount)});
}

}  // namespace

CStrSelDlg::CStrSelDlg(std::vector<std::string> lines, SearchList& list, QWidget* owner)
    : platform::Dialog(TemplateId, owner), m_lines(std::move(lines)), m_list(list)
{
}

QListWidget& CStrSelDlg::ListBox() const
{
    return *ItemAs<QListWidget>(LineList);
}

bool CStrSelDlg::OnInitDialog()
{
    const bool focusFirst = platform::Dialog::OnInitDialog();
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(m_lines.size()));
    // Each line is converted only for display. m_lines keeps the original text, which OnOK parses
    // by position.
    for (const std::string& line : m_lines)
        shown.append(platform::ShownText(line));
    ListBox().setFont(platform::FixedPitchFont());
    ListBox().addItems(shown);
    return focusFirst;
}

void CStrSelDlg::OnOK()
{
    const std::vector<int> selected = SelectedPositions();
    // Too many selected lines are refused before DeleteAll, so the list stays unchanged.
    if (selected.size() > static_cast<std::size_t>(SearchList::MaxCount)) {
        platform::CurrentPrompter().Tell(TooManySelected(static_cast<int>(selected.size())), platform::MessageIcon::Stop);
        return;
    }
    m_list.DeleteAll();
    for (int position : selected) {
        ConditionLine read = ConditionFromLine(m_lines[position]);
        if (read.refused) {
            platform::CurrentPrompter().Tell(UnsupportedFieldCountMessage(read.fieldCount), platform::MessageIcon::Stop);
            ShowRefusedLine(position);
            return;
        }
        // A line that is neither refused nor a condition is skipped without a message.
        if (read.condition)
            m_list.AddUnique(std::make_unique<CSearchInf>(std::move(*read.condition)));
    }
    EndDialog(1);
}

std::vector<int> CStrSelDlg::SelectedPositions() const
{
    std::vector<int> positions;
    for (const QModelIndex& index : ListBox().selectionModel()->selectedIndexes())
        positions.push_back(index.row());
    // Sorting puts the conditions in file order, whatever order the lines were selected in.
    std::sort(positions.begin(), positions.end());
    return positions;
}

// The refused line becomes the current one, in view, so that the user finds
// it; the selection stays as the user made it.
void CStrSelDlg::ShowRefusedLine(int position)
{
    QListWidget& list = ListBox();
    // NoUpdate moves the current row without changing the user's selection.
    list.setCurrentRow(position, QItemSelectionModel::NoUpdate);
    list.scrollToItem(list.item(position));
}
