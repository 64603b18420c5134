#pragma once
// The field selector: the user picks field numbers by looking at the source
// file's sample records instead of counting fields. It lists the fields of one
// sample record, numbered; "《" and "》" step through the records; OK gives
// the picked numbers, ascending, joined by commas. The main window opens it
// from its two "番目" buttons: for the search fields (one or more) and for the
// output field (exactly one).

#include <QListView>

#include <string>
#include <string_view>
#include <vector>

#include "platform/window/Dialog.h"
#include "ui/dialogs/SampleFieldModel.h"

struct SurveyValues;

enum class ColSelMode { OneOrMore, ExactlyOne };

class CColSelDlg : public platform::Dialog {
public:
    static constexpr int TemplateId = 139;

    // selection: the field numbers to mark at first, separated by commas.
    CColSelDlg(ColSelMode mode, const SurveyValues& survey, std::string selection, QWidget* owner = nullptr);

    // After OK: the picked field numbers, e.g. "2,5".
    const std::string& Selection() const { return m_selection; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowRecord(int record);
    void Step(int by);
    void Mark(const std::vector<int>& numbers);
    std::vector<int> PickedNumbers() const;
    void Refuse(std::string_view message);

    ColSelMode m_mode;
    const SurveyValues& m_survey;
    std::string m_selection;
    int m_record = 0;  // the sample record shown, from 1; 0 while none is
    SampleFieldModel m_fields;
    QListView m_list;  // 1037
};
