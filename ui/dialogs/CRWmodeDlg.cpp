#include "ui/dialogs/CRWmodeDlg.h"

#include <optional>

#include "engine/ConditionFile.h"
#include "platform/text/Convert.h"
#include "platform/window/Exchange.h"
#include "platform/window/WindowPrompter.h"

namespace {

constexpr int ReadRadio = 1065;
constexpr int WriteRadio = 1066;

std::string Convert(const char* utf8)
{
    return cp932::FromUtf8(utf8).value();
}

const std::string& ReplaceQuestion()
{
    static const std::string text = Convert("現在の検索文字は全て削除されます。ファイル読み込みしますか？");
    return text;
}

platform::FileDialogRequest FileRequest(CRWmodeDlg::Direction direction, const std::string& saveFolder)
{
    static const std::string filter = Convert("ﾃｷｽﾄﾌｧｲﾙ(*.txt;*.csv;*.dat)|*.txt;*.csv;*.dat|全てのﾌｧｲﾙ(*.*)|*.*||");
    static const std::string readTitle = Convert("検索文字列の読込");
    static const std::string writeTitle = Convert("検索文字列の保存");
    if (direction == CRWmodeDlg::WriteToFile)
        return {platform::FileDialogKind::Save, writeTitle, filter, saveFolder,
                platform::PathMustExist | platform::AskOverwrite};
    return {platform::FileDialogKind::Open, readTitle, filter, {}, platform::FileMustExist | platform::PathMustExist};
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
    if (m_direction == WriteToFile && m_conditionCount == 0) {
        prompter.Tell(NothingToWriteMessage(), platform::MessageIcon::Stop);
        return;
    }
    if (m_direction == WriteToFile && !m_writeRefusal.empty()) {
        prompter.Tell(m_writeRefusal, platform::MessageIcon::Stop);
        return;
    }
    if (m_direction == ReadFromFile && m_conditionCount > 0 && !prompter.Confirm(ReplaceQuestion()))
        return;
    // The file dialog sets the current directory back, whatever its outcome.
    const std::optional<std::string> chosen = platform::BrowseForFile(this, FileRequest(Chosen(), m_saveFolder));
    if (!chosen)
        return;
    m_path = *chosen;
    EndDialog(1);
}
