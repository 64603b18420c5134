#include "ui/dialogs/CAboutDlg.h"

#include "platform/system/DataFiles.h"
#include "platform/system/VersionBlock.h"
#include "platform/window/PathText.h"
#include "platform/window/WaitCursor.h"
#include "platform/window/WindowPrompter.h"
#include "ui/common/ViewFile.h"

namespace {

constexpr int kVersionLabel = 1056;
constexpr int kCopyrightLabel = 1058;
constexpr int kReport = 1036;
constexpr int kReadmeButton = 105;
constexpr int kHomePageButton = 104;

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
    // Decided here rather than in the constructor, so a help opener set before DoModal, as the
    // application does, enables the button.
    SetItemEnabled(kHomePageButton, !m_homePage.empty() || m_openHelp);
    return result;
}

void CAboutDlg::ShowReadme()
{
    // Only the first Readme found is opened; when none is found, the message names the bare file
    // with the FileNotFound code.
    const std::vector<std::filesystem::path> readme = platform::FindDataFile(ReadmeName);
    if (readme.empty()) {
        platform::CurrentPrompter().Tell(ViewFailed(ReadmeName, static_cast<int>(platform::OpenResult::FileNotFound)),
                                         platform::MessageIcon::Stop);
        return;
    }
    // The path goes through Qt's text to get the byte form that OpenWithViewer expects; a path
    // without one is told to the user instead.
    const QString shown = QString::fromStdString(readme.front().string());
    if (const std::optional<std::string> path = platform::PathFromQt(shown))
        OpenWithViewer(m_open, *path, platform::CurrentPrompter());
    else
        platform::CurrentPrompter().Tell(platform::UnrepresentablePathMessage(shown), platform::MessageIcon::Stop);
}

void CAboutDlg::ShowHomePage()
{
    if (!m_homePage.empty())
        OpenWithViewer(m_open, m_homePage, platform::CurrentPrompter());
    else if (m_openHelp)
        m_openHelp();
}
