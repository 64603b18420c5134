#include "ui/dialogs/CAboutDlg.h"

#include "platform/system/VersionBlock.h"
#include "platform/window/PathText.h"
#include "platform/window/WaitCursor.h"
#include "platform/window/WindowPrompter.h"
#include "ui/main/MainWindowTexts.h"

namespace {

constexpr int kVersionLabel = 1056;
constexpr int kCopyrightLabel = 1058;
constexpr int kReport = 1036;
constexpr int kReadmeButton = 105;
constexpr int kHomePageButton = 104;

// The Readme text: in the current directory, beside the program, or in the
// data folder of its installation; nullopt when it is in none of them.
std::optional<std::filesystem::path> FindReadme()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::canonical(platform::RunningProgramFile(), error);
    const std::filesystem::path places[] = {std::filesystem::current_path(error), program.parent_path(),
                                            program.parent_path().parent_path() / "share" / "lodestrel"};
    for (const std::filesystem::path& folder : places)
        if (!folder.empty() && std::filesystem::is_regular_file(folder / CAboutDlg::ReadmeName, error))
            return folder / CAboutDlg::ReadmeName;
    return std::nullopt;
}

}  // namespace

CAboutDlg::CAboutDlg(platform::SystemFacts& facts, QWidget* owner)
    : platform::Dialog(TemplateId, owner),
      m_sysInfo(facts),
      m_programFile(platform::RunningProgramFile()),
      m_open(platform::OpenDocument),
      m_homePage(LODESTREL_HOME_PAGE)
{
    OnCommand(kReadmeButton, [this] { ShowReadme(); });
    OnCommand(kHomePageButton, [this] { ShowHomePage(); });
}

bool CAboutDlg::OnInitDialog()
{
    const bool result = platform::Dialog::OnInitDialog();
    // Asking the desktop for its browser can take a moment.
    platform::WaitCursor busy(nullptr);
    const platform::VersionTexts version = CSysInfo::ReadVersionBlock(m_programFile);
    SetItemText(kVersionLabel, version.FileVersion);
    SetItemText(kCopyrightLabel, version.LegalCopyright);
    SetItemText(kReport, m_sysInfo.BuildReport());
    SetItemEnabled(kHomePageButton, !m_homePage.empty());
    return result;
}

void CAboutDlg::ShowReadme()
{
    const std::optional<std::filesystem::path> readme = FindReadme();
    if (!readme) {
        platform::CurrentPrompter().Tell(main_text::ViewFailed(ReadmeName, static_cast<int>(platform::OpenResult::FileNotFound)),
                                         platform::MessageIcon::Stop);
        return;
    }
    const QString shown = QString::fromStdString(readme->string());
    if (const std::optional<std::string> path = platform::PathFromQt(shown))
        OpenWithViewer(m_open, *path, platform::CurrentPrompter());
    else
        platform::CurrentPrompter().Tell(platform::UnrepresentablePathMessage(shown), platform::MessageIcon::Stop);
}

void CAboutDlg::ShowHomePage()
{
    if (!m_homePage.empty())
        OpenWithViewer(m_open, m_homePage, platform::CurrentPrompter());
}
