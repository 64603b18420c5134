/*
 * Builds the field selector's rows for one sample record, reading each field from the survey
 * values only when a row is drawn. ShowRecord picks the record and tells the view whether to
 * rebuild or redraw. rowCount gives the file's largest field count, or no rows for record 0. data
 * formats a row through EntryText, cutting long fields and keeping the whole text for the tooltip.
 */
#include "ui/dialogs/SampleFieldModel.h"

#include "engine/SurveyValues.h"
#include "platform/text/Cp932Literal.h"
#include "platform/text/LeadByte.h"
#include "platform/window/EditedText.h"

namespace {

constexpr std::string_view EntryOpen = "【"_cp932;
constexpr std::string_view EntryClose = "】"_cp932;
constexpr std::string_view ClippedMark = "…"_cp932;

}  // namespace

SampleFieldModel::SampleFieldModel(const SurveyValues& survey, QObject* parent)
    : QAbstractListModel(parent), m_survey(survey)
{
}

void SampleFieldModel::ShowRecord(int record)
{
    // Every record has the same rows, the file's largest field count: only
    // their texts change, and the selection stays where it is.
    if ((record == 0) != (m_record == 0)) {
        // Moving between no record and a record changes the row count between 0 and MaxFieldCount,
        // so the view needs a reset rather than a data change.
        beginResetModel();
        m_record = record;
        endResetModel();
        return;
    }
    m_record = record;
    // Guards index(rowCount() - 1) when the file's largest field count is 0.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole, Qt::ToolTipRole});
}

int SampleFieldModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_record == 0 ? 0 : m_survey.MaxFieldCount;
}

QVariant SampleFieldModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int number = index.row() + 1;
    const std::string_view text = m_survey.SampleField(m_record, number);
    if (role == Qt::DisplayRole) {
        // When the clipped view is shorter than the field, the row ends with the ellipsis mark, so
        // a cut field can be told from a short one.
        const std::string_view shown = cp932::Clipped(text, ShownFieldLimit);
        return platform::ShownText(EntryText(number, shown.size() < text.size() ? std::string(shown) + std::string(ClippedMark)
                                                                                : std::string(shown)));
    }
    if (role == Qt::ToolTipRole && !text.empty())
        return platform::ShownText(text);
    return {};
}

std::string SampleFieldModel::EntryText(int number, std::string_view text)
{
    std::string entry = std::to_string(number);
    // Numbers are padded to three places before the colon, so 7 gives "7  :【…】" while 1234 stays
    // four wide.
    if (entry.size() < 3)
        entry.resize(3, ' ');
    entry += ":";
    entry += EntryOpen;
    entry += text;
    entry += EntryClose;
    return entry;
}
