#pragma once
// The fields of one sample record as the field selector lists them: one row
// per field number up to the file's largest field count, each "%-3d:【%s】",
// a field the record does not have shown as 【】. Rows are written when they
// are drawn, so a record of thousands of fields costs nothing until seen.

#include <QAbstractListModel>

#include <string>
#include <string_view>

struct SurveyValues;

class SampleFieldModel : public QAbstractListModel {
public:
    // Bytes of a field's text shown in its row; the tooltip shows it whole.
    static constexpr std::size_t ShownFieldLimit = 2047;

    explicit SampleFieldModel(const SurveyValues& survey, QObject* parent = nullptr);

    // Shows sample record number record (from 1); 0 shows no rows.
    void ShowRecord(int record);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The row of field number (from 1) holding text, in code page 932.
    static std::string EntryText(int number, std::string_view text);

private:
    const SurveyValues& m_survey;
    int m_record = 0;
};
