/*
 * Lets the user choose to read or write the condition file, then choose the file itself.
 * OnInitDialog disables writing for an empty list. OnOK checks the chosen direction in a fixed
 * order and then opens the file dialog that FileRequest builds. Only a chosen file ends the
 * dialog, with its path kept in m_path.
 */
#include "ui/dialogs/CRWmodeDlg.h"

#include <optional>

#include "engine/ConditionFile.h"
#include "platform/text/Cp932Literal.h"
#include "platform/window/Exchange.h"
#include "platform/window/WindowPrompter.h"

namespace {

constexpr int ReadRadio = 1065;
constexpr int WriteRadio = 1066;

constexpr std::string_view ReplaceQuestion = "現在の検索文字は全て削除されます。ファイル読み込みしますか？"_cp932;

platform::FileDialogRequest FileRequest(CRWmodeDlg::Direction direction, const std::string& saveFolder)
{
    const std::string filter("ﾃｷｽﾄﾌｧｲﾙ(*.txt;*.csv;*.dat)|*.txt;*.csv;*.dat|全てのﾌｧｲﾙ(*.*)|*.*||"_cp932);
    // Saving starts in saveFolder and asks before overwriting. Opening starts where the file
    // dialog starts on its own and needs an existing file.
    if (direction == CRWmodeDlg::WriteToFile)
        return {platform::FileDialogKind::Save, std::string("検索文字列の保存"_cp932), filter, saveFolder,
                platform::PathMustExist | platform::AskOverwrite};
    return {platform::FileDialogKind::Open, std::string("検索文字列の読込"_cp932), filter, {},
            platform::FileMustExist | platform::PathMustExist};
}

}  // namespace

CRWmodeDlg::CRWmodeDlg(int conditionCount, std::string writeRefusal, QWidget* owner)
    : platform::Dialog(TemplateId, owner), m_conditionCount(conditionCount), m_writeRefusal(std::move(writeRefusal))
{
}

bool CRWmodeDlg::OnInitDialog()
{
    const bool focusFirst = platform::Dialog::OnInitDialog();
    if (m_conditionCount == 0)
        DisableItems({WriteRadio});
    return focusFirst;
}

void CRWmodeDlg::DoDataExchange(platform::Exchange& exchange)
{
    exchange.Radio(ReadRadio, m_direction);
}

void CRWmodeDlg::OnOK()
{
    ReadBack();
    platform::WindowPrompter& prompter = platform::CurrentPrompter();
    // The refusals come before the replace question and the file dialog, so nothing is asked for a
    // write that cannot happen.
    if (m_direction == WriteToFile && m_conditionCount == 0) {
        prompter.Tell(NothingToWriteMessage, platform::MessageIcon::Stop);
        return;
    }
    if (m_direction == WriteToFile && !m_writeRefusal.empty()) {
        prompter.Tell(m_writeRefusal, platform::MessageIcon::Stop);
        return;
    }
    if (m_direction == ReadFromFile && m_conditionCount > 0 && !prompter.Confirm(ReplaceQuestion))
        return;
    // The file dialog sets the current directory back, whatever its outcome.
    const std::optional<std::string> chosen = platform::BrowseForFile(this, FileRequest(Chosen(), m_saveFolder));
    // Cancelling the file dialog keeps this dialog open with the same direction still chosen.
    if (!chosen)
        return;
    m_path = *chosen;
    EndDialog(1);
}
