/*
 * Keeps the main window's condition list view and the SearchList side by side, so that row i shows
 * condition i. Add, Edit and the condition file first read the window's controls back into the
 * fields, then change the conditions through the editor or the condition-file flow, then refresh
 * the controls. Delete changes rows and conditions without either step. The Insert and Delete keys
 * and double-clicks drive the same methods, and the last column takes up any width the window
 * gains over its template. The editor and the file flow can be replaced after construction.
 */
#include "ui/main/ConditionList.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/Cp932Literal.h"
#include "platform/text/LeadByte.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogUnits.h"
#include "platform/window/EditedText.h"
#include "platform/window/Fonts.h"
#include "platform/window/WindowPrompter.h"
#include "settings/JobSettings.h"
#include "settings/SearchInf.h"
#include "settings/SearchList.h"
#include "ui/dialogs/ConditionFileFlow.h"
#include "ui/main/SaveDialogFolder.h"

namespace {

// Control number of the check box whose state ExclusionSwitched copies into AllSkipNoUse.
constexpr int AllSkipNoUseCheck = 1125;

struct Column {
    const char* header;  // UTF-8
    int width;           // pixels
    Qt::Alignment alignment;
};

// One entry per column, in the order RenderRow fills them: search string, state, mode, exclusion
// string.
constexpr Column Columns[] = {
    {"検索文字列", 190, Qt::AlignLeft},
    {"状態", 50, Qt::AlignHCenter},
    {"モード", 50, Qt::AlignHCenter},
    {"除外文字列", 110, Qt::AlignLeft},
};

constexpr std::string_view ListFullMessage = "登録可能最大数を超えました。検索文字を削除して下さい。"_cp932;

// The default editor counts a condition as accepted only when the dialog returns 1.
bool OpenStrAddDlg(CSearchInf& condition, StrAddMode mode, QWidget* owner)
{
    CStrAddDlg editor(condition, mode, owner);
    return editor.DoModal() == 1;
}

}  // namespace

ConditionList::ConditionList(platform::Dialog& window, SearchList& conditions, JobSettings& job, WindowExchange exchange)
    : m_window(window), m_conditions(conditions), m_job(job), m_exchange(std::move(exchange)), m_editor(OpenStrAddDlg),
      m_conditionFileFlow([this](int rowCount) { ReadOrWriteConditionFile(rowCount); })
{
}

void ConditionList::Initialise()
{
    QTreeWidget& list = ListView();
    list.setColumnCount(static_cast<int>(std::size(Columns)));
    QTreeWidgetItem* header = list.headerItem();
    for (int column = 0; column < list.columnCount(); ++column) {
        header->setText(column, QString::fromUtf8(Columns[column].header));
        header->setTextAlignment(column, Columns[column].alignment | Qt::AlignVCenter);
        list.header()->resizeSection(column, Columns[column].width);
    }
    // Key presses reach the list itself and resize events reach its viewport; both go to
    // eventFilter.
    list.installEventFilter(this);
    list.viewport()->installEventFilter(this);
    connect(&list, &QTreeWidget::doubleClicked, this, [this] { Edit(); });
    RefillList();
}

void ConditionList::RenderRow(int position, const CSearchInf& condition)
{
    QTreeWidget& list = ListView();
    // Column 3 stays blank while exclusions are switched off for the job or the condition does not
    // use its string; otherwise the string is clipped to ColumnTextLimit.
    const bool showSkipStr = m_job.AllSkipNoUse == 0 && condition.SkipUse != 0;
    auto* row = new QTreeWidgetItem;
    row->setText(0, platform::ShownText(condition.SearchString));
    // A SearchNotUse of 1 shows the condition as disabled; any other value shows it as enabled.
    row->setText(1, condition.SearchNotUse == 1 ? QStringLiteral("無効") : QStringLiteral("有効"));
    row->setText(2, condition.IsMatchMode() ? QStringLiteral("と一致") : QStringLiteral("を含む"));
    row->setText(3, showSkipStr ? platform::ShownText(cp932::Clipped(condition.SkipStr, ColumnTextLimit)) : QString());
    for (int column : {0, 3})
        row->setFont(column, platform::FixedPitchFont());
    for (int column = 0; column < list.columnCount(); ++column)
        row->setTextAlignment(column, Columns[column].alignment | Qt::AlignVCenter);
    // A negative position appends the row; otherwise the row goes in before the one at that
    // position.
    list.insertTopLevelItem(position < 0 ? list.topLevelItemCount() : position, row);
}

void ConditionList::RefillList()
{
    ListView().clear();
    for (int position = 0; position < m_conditions.Count(); ++position)
        RenderRow(-1, m_conditions.At(position));
}

void ConditionList::Add()
{
    auto condition = std::make_unique<CSearchInf>();
    // A refused control has been reported and has the focus; a refresh after
    // the editor would overwrite what the user typed there, so nothing happens.
    if (!m_exchange.ReadBack())
        return;
    // The row count stands for the condition count here; at MaxCount the user is told, and no
    // editor opens.
    if (ListView().topLevelItemCount() >= SearchList::MaxCount) {
        platform::CurrentPrompter().Tell(ListFullMessage, platform::MessageIcon::Stop);
        return;
    }
    if (!m_editor(*condition, StrAddMode::Add, &m_window))
        return;
    // The reference is taken before the pointer moves into the list; a refused append leaves no
    // row and no refresh.
    const CSearchInf& added = *condition;
    if (m_conditions.Append(std::move(condition)) != SearchList::AddResult::Added)
        return;
    RenderRow(-1, added);
    m_exchange.Refresh();
}

void ConditionList::Edit()
{
    if (!m_exchange.ReadBack())
        return;
    QTreeWidget& list = ListView();
    // With rows 4 and 2 selected, condition 2 is edited; with nothing selected, nothing happens.
    int topmost = -1;
    for (QTreeWidgetItem* item : list.selectedItems()) {
        const int position = list.indexOfTopLevelItem(item);
        if (topmost < 0 || position < topmost)
            topmost = position;
    }
    if (topmost < 0)
        return;
    CSearchInf& condition = m_conditions.At(topmost);
    if (!m_editor(condition, StrAddMode::Edit, &m_window))
        return;
    // The edited condition keeps its place, and only its row is replaced at the same position.
    delete list.takeTopLevelItem(topmost);
    RenderRow(topmost, condition);
    m_exchange.Refresh();
}

void ConditionList::Delete()
{
    // Deletion reads nothing back, asks nothing and refreshes nothing.
    QTreeWidget& list = ListView();
    std::vector<int> positions;
    for (QTreeWidgetItem* item : list.selectedItems())
        positions.push_back(list.indexOfTopLevelItem(item));
    // From the bottom up, so that the positions still to go stay valid.
    std::sort(positions.begin(), positions.end(), std::greater<>());
    for (int position : positions) {
        delete list.takeTopLevelItem(position);
        m_conditions.RemoveAt(position);
    }
}

void ConditionList::ExclusionSwitched()
{
    // Column 3 follows the check box even when the read back stopped at
    // another control before reaching it.
    m_exchange.ReadBack();
    // The field then comes straight from the check box, and every row is drawn again.
    m_job.AllSkipNoUse = m_window.IsChecked(AllSkipNoUseCheck);
    RefillList();
}

void ConditionList::ConditionFile()
{
    if (!m_exchange.ReadBack())
        return;
    // The flow gets the number of rows shown.
    m_conditionFileFlow(ListView().topLevelItemCount());
}

void ConditionList::ReadOrWriteConditionFile(int rowCount)
{
    switch (RunConditionFileFlow(m_conditions, rowCount, SaveDialogFolder(m_job), &m_window)) {
    case ConditionFileOutcome::ListRead:
        // However the selector closed, row i shows condition i again.
        RefillList();
        m_exchange.Refresh();
        break;
    // A written file leaves the rows as they are, so only the controls refresh.
    case ConditionFileOutcome::Written:
        m_exchange.Refresh();
        break;
    case ConditionFileOutcome::Unchanged:
        break;
    }
}

void ConditionList::SetEditor(Editor editor)
{
    m_editor = std::move(editor);
}

void ConditionList::SetConditionFileFlow(ConditionFileFlow flow)
{
    m_conditionFileFlow = std::move(flow);
}

QTreeWidget& ConditionList::ListView() const
{
    // The list is looked up by its control number on every use rather than kept.
    return *m_window.ItemAs<QTreeWidget>(ListViewId);
}

// At the template's size every column has its own width; the window's growth
// in width goes to the last column.
void ConditionList::WidenLastColumn()
{
    QTreeWidget& list = ListView();
    // The template width is in dialog units and is converted to pixels. For example, a window 700
    // px wide over a 600 px template gives a growth of 100, so the last column gets 110 + 100 =
    // 210. A narrower window clamps the growth to 0.
    const int templateWidth = m_window.Units().X(m_window.Template().cx);
    const int growth = std::max(0, list.parentWidget()->width() - templateWidth);
    const int last = static_cast<int>(std::size(Columns)) - 1;
    list.header()->resizeSection(last, Columns[last].width + growth);
}

bool ConditionList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == ListView().viewport())
        WidenLastColumn();
    // Insert and Delete are consumed here; every other event, resizes included, passes on to the
    // base filter.
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Insert:
        Add();
        return true;
    case Qt::Key_Delete:
        Delete();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
