/*
 * Edits the companion program's path. The constructor binds the drop-capable path field and the
 * browse button, and DoDataExchange moves text between that field and m_AplName. Browse and OnOK
 * both call ReadBack first, so text the user has typed is never lost.
 */
#include "ui/dialogs/CAplSetDlg.h"

#include "engine/Messages.h"
#include "platform/files/OpenFile.h"
#include "platform/text/Cp932Literal.h"
#include "platform/window/Exchange.h"
#include "platform/window/WindowPrompter.h"

namespace {

constexpr int kPathEdit = 1003;
constexpr int kBrowseButton = 1120;

constexpr std::string_view BrowseTitle = "連携アプリ選択"_cp932;

// Programs here carry no name extension: the first entry lists the files the user may run.
constexpr std::string_view BrowseFilter = "実行ﾌｧｲﾙ|*|全てのﾌｧｲﾙ(*.*)|*.*||"_cp932;

constexpr std::string_view MissingProgramFormat = "%sが存在しません。入力を確認して下さい。"_cp932;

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
    // The text is read back first, so the file dialog starts from what the user has typed rather
    // than from the path last shown.
    ReadBack();
    const std::optional<std::string> chosen = platform::BrowseForFile(
        this, {platform::FileDialogKind::Open, std::string(BrowseTitle), std::string(BrowseFilter), m_AplName,
               platform::FileMustExist | platform::PathMustExist | platform::ExecutablesFirst});
    if (!chosen)
        return;
    m_AplName = *chosen;
    Refresh();
}

void CAplSetDlg::OnOK()
{
    ReadBack();
    // An empty name skips the file check and ends the dialog. On a refusal the dialog stays open
    // and the path field gets the focus.
    if (!m_AplName.empty() && platform::CheckFileReadable(m_AplName)) {
        platform::CurrentPrompter().Tell(msg::FillIn(MissingProgramFormat, {m_AplName}),
                                         platform::MessageIcon::Stop);
        m_pathEdit.setFocus();
        return;
    }
    EndDialog(1);
}
