#include "ui/dialogs/CAplSetDlg.h"

#include "engine/Messages.h"
#include "platform/files/OpenFile.h"
#include "platform/text/Convert.h"
#include "platform/window/Exchange.h"
#include "platform/window/WindowPrompter.h"

namespace {

constexpr int kPathEdit = 1003;
constexpr int kBrowseButton = 1120;

const std::string& BrowseTitle()
{
    static const std::string text = cp932::FromUtf8("連携アプリ選択").value();
    return text;
}

// Programs here carry no name extension: the first entry lists the files the user may run.
const std::string& BrowseFilter()
{
    static const std::string text = cp932::FromUtf8("実行ﾌｧｲﾙ|*|全てのﾌｧｲﾙ(*.*)|*.*||").value();
    return text;
}

const std::string& MissingProgramFormat()
{
    static const std::string text = cp932::FromUtf8("%sが存在しません。入力を確認して下さい。").value();
    return text;
}

}  // namespace

CAplSetDlg::CAplSetDlg(std::string AplName, QWidget* owner)
    : platform::Dialog(TemplateId, owner), m_AplName(std::move(AplName))
{
    SetCustomControl(kPathEdit, m_pathEdit);
    OnCommand(kBrowseButton, [this] { Browse(); });
}

void CAplSetDlg::DoDataExchange(platform::Exchange& exchange)
{
    exchange.Text(kPathEdit, m_AplName);
}

void CAplSetDlg::Browse()
{
    ReadBack();
    const std::optional<std::string> chosen = platform::BrowseForFile(
        this, {platform::FileDialogKind::Open, BrowseTitle(), BrowseFilter(), m_AplName,
               platform::FileMustExist | platform::PathMustExist | platform::ExecutablesFirst});
    if (!chosen)
        return;
    m_AplName = *chosen;
    Refresh();
}

void CAplSetDlg::OnOK()
{
    ReadBack();
    if (!m_AplName.empty() && platform::CheckFileReadable(m_AplName)) {
        platform::CurrentPrompter().Tell(msg::FillIn(MissingProgramFormat(), {m_AplName}),
                                         platform::MessageIcon::Stop);
        m_pathEdit.setFocus();
        return;
    }
    EndDialog(1);
}
