#pragma once
// The condition file's line selector ("ファイル項目選択"): shows the lines of a
// condition file and replaces the condition list with the conditions of the
// lines the user selects (click, Shift and Ctrl), at most 1000 of them. A
// selected line that is not a condition stops the taking there, with the
// conditions of the lines before it already in the list.

#include <string>
#include <vector>

#include "platform/window/Dialog.h"

class QListWidget;
class SearchList;

class CStrSelDlg : public platform::Dialog {
public:
    static constexpr int TemplateId = 134;

    // lines: the file's non-empty lines in file order, code page 932.
    CStrSelDlg(std::vector<std::string> lines, SearchList& list, QWidget* owner = nullptr);

    QListWidget& ListBox() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<int> SelectedPositions() const;
    void ShowRefusedLine(int position);

    std::vector<std::string> m_lines;
    SearchList& m_list;
};
