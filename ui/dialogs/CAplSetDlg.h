#pragma once
// The set-up of the companion application: the program that is started on
// the result file after a run (when "連携アプリを起動する" is ticked) and on
// the file a view command shows. The dialog edits a copy of the program's
// name; its path field takes a file dropped on it, and "参照" browses for one.
// OK takes a path only when the file it names can be opened for reading; an
// empty path removes the companion program. Whether the file can be started
// is found out when it is started.

#include <string>

#include "platform/window/Dialog.h"
#include "ui/common/CDropEdit.h"

class CAplSetDlg : public platform::Dialog {
public:
    static constexpr int TemplateId = 145;

    explicit CAplSetDlg(std::string AplName, QWidget* owner = nullptr);

    // The name as the dialog ended; the caller takes it on OK.
    const std::string& AplName() const { return m_AplName; }

protected:
    void DoDataExchange(platform::Exchange& exchange) override;
    void OnOK() override;

private:
    void Browse();

    CDropEdit m_pathEdit;  // 1003
    std::string m_AplName;
};
