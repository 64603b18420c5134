/*
 * Lets the user pick field numbers while looking at one sample record at a time. SampleFieldModel
 * supplies the rows, the list view holds the selection, and OnOK turns the selected rows into a
 * comma-joined string in m_selection. Stepping between records only changes which record the model
 * shows, so a selection made on one record carries over to the next.
 */
#include "ui/dialogs/CColSelDlg.h"

#include <algorithm>

#include "engine/FieldNumbers.h"
#include "engine/SurveyValues.h"
#include "platform/text/Cp932Literal.h"
#include "platform/window/WindowPrompter.h"

namespace {

constexpr int kPreviousButton = 1072;
constexpr int kRecordNumber = 1077;
constexpr int kNextButton = 1075;
constexpr int kFieldList = 1037;

constexpr std::string_view NothingPicked = "リストを選択して下さい。"_cp932;

constexpr std::string_view MoreThanOnePicked = "リストを１つのみ選択して下さい。"_cp932;

// Joins the numbers with commas and no spaces. For example, {2,5} gives "2,5", and an empty vector
// gives an empty string.
std::string Joined(const std::vector<int>& numbers)
{
    std::string text;
    for (int number : numbers)
        text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

}  // namespace

CColSelDlg::CColSelDlg(ColSelMode mode, const SurveyValues& survey, std::string selection, QWidget* owner)
    : platform::Dialog(TemplateId, owner), m_mode(mode), m_survey(survey), m_selection(std::move(selection)),
      m_fields(survey)
{
    m_list.setModel(&m_fields);
    m_list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list.setUniformItemSizes(true);
    m_list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetCustomControl(kFieldList, m_list);
    OnCommand(kPreviousButton, [this] { Step(-1); });
    OnCommand(kNextButton, [this] { Step(+1); });
}

bool CColSelDlg::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    // With no sample records, m_record stays 0, so the number field shows 0 and Step never moves.
    if (m_survey.SampleRecordCount() > 0)
        ShowRecord(1);
    // Numbers outside the list's rows are silently dropped by Mark instead of being refused.
    Mark(ParseFieldNumbers(m_selection));
    SetItemText(kRecordNumber, std::to_string(m_record));
    m_list.setFocus(Qt::OtherFocusReason);
    // Returns false because the focus has already been placed on the list here.
    return false;
}

void CColSelDlg::ShowRecord(int record)
{
    m_record = record;
    m_fields.ShowRecord(record);
    SetItemText(kRecordNumber, std::to_string(m_record));
}

void CColSelDlg::Step(int by)
{
    const int record = m_record + by;
    // The field numbers picked so far stay picked: every record has the same rows.
    if (m_record > 0 && record >= 1 && record <= m_survey.SampleRecordCount())
        ShowRecord(record);
}

void CColSelDlg::Mark(const std::vector<int>& numbers)
{
    for (int number : numbers)
        if (number >= 1 && number <= m_fields.rowCount())
            m_list.selectionModel()->select(m_fields.index(number - 1), QItemSelectionModel::Select);
}

std::vector<int> CColSelDlg::PickedNumbers() const
{
    std::vector<int> numbers;
    // Rows count from 0 and field numbers from 1. Sorting makes the result ascending whatever
    // order the rows were clicked in.
    for (const QModelIndex& index : m_list.selectionModel()->selectedRows())
        numbers.push_back(index.row() + 1);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void CColSelDlg::OnOK()
{
    const std::vector<int> picked = PickedNumbers();
    if (picked.empty())
        return Refuse(NothingPicked);
    // OneOrMore accepts any non-empty pick. ExactlyOne refuses two or more, keeping the dialog
    // open with the list focused.
    if (m_mode == ColSelMode::ExactlyOne && picked.size() >= 2)
        return Refuse(MoreThanOnePicked);
    m_selection = Joined(picked);
    EndDialog(1);
}

void CColSelDlg::Refuse(std::string_view message)
{
    platform::CurrentPrompter().Tell(message, platform::MessageIcon::Stop);
    m_list.setFocus(Qt::OtherFocusReason);
}
