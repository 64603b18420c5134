#include "ui/app/CLodestrelApp.h"

#include <QFileInfo>

#include "platform/text/Convert.h"
#include "platform/window/PathText.h"
#include "platform/window/WindowPrompter.h"
#include "ui/dialogs/CAboutDlg.h"

CLodestrelApp::CLodestrelApp()
{
    ConnectCommands();
}

CLodestrelApp::CLodestrelApp(std::filesystem::path storeFile) : m_store(std::move(storeFile))
{
    ConnectCommands();
}

void CLodestrelApp::ConnectCommands()
{
    m_dialog.SetHelpCommand([this] { OnHelp(); });
    m_dialog.SetAboutCommand([this] { OnAbout(); });
}

bool CLodestrelApp::InitInstance()
{
    m_store.Load(m_dialog.Job(), m_dialog.Conditions());
    TellMovedStore();
    TakeStartPath();
    m_dialog.DoModal();
    m_store.Save(m_dialog.Job(), m_dialog.Conditions());
    return false;
}

void CLodestrelApp::TakeStartPath()
{
    if (m_startPath.isEmpty())
        return;
    // Absolute, as the browse button gives it: the name is shown, written into
    // tag-jump lines and maybe stored, long after the current directory has gone.
    const QFileInfo start(m_startPath);
    const std::optional<std::string> path = platform::PathFromQt(start.absoluteFilePath());
    if (!path) {
        platform::CurrentPrompter().Tell(platform::UnrepresentablePathMessage(start.absoluteFilePath()),
                                         platform::MessageIcon::Stop);
        return;
    }
    JobSettings& job = m_dialog.Job();
    if (start.isDir()) {
        job.DirMode = 1;
        job.SearchDir = *path;
    } else {
        job.DirMode = 0;
        job.SourceFile = *path;
    }
}

int CLodestrelApp::ExitInstance()
{
    m_dialog.Conditions().DeleteAll();
    m_help.RemoveTemporaryCopy();
    return 0;
}

void CLodestrelApp::TellMovedStore()
{
    if (m_store.MovedAsideTo().empty())
        return;
    const auto shown = [](const std::filesystem::path& path) {
        return platform::ShowablePath(QString::fromStdString(path.string()));
    };
    const QString text = QStringLiteral("設定ファイル\n%1\nは壊れていたため読み込めませんでした。\n"
                                        "このファイルは\n%2\nに名前を変えて残しました。\n"
                                        "既定の設定（検索文字列群なし）で起動します。")
                             .arg(shown(m_store.StoreFile()), shown(m_store.MovedAsideTo()));
    platform::CurrentPrompter().Tell(cp932::FromUtf16(text.toStdU16String()).value_or(std::string()),
                                     platform::MessageIcon::Stop);
}

void CLodestrelApp::OnHelp()
{
    m_help.Open(platform::CurrentPrompter());
}

void CLodestrelApp::OnAbout()
{
    CAboutDlg about(m_systemFacts, &m_dialog);
    about.SetHelpOpener([this] { OnHelp(); });
    about.DoModal();
}
