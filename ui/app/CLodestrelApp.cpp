/*
 * Runs the application as one pass: InitInstance loads the store into the dialog's job, conditions
 * and kept size, reports what loading found, applies the command-line path, runs the dialog
 * modally and then saves. The store's load outcome and m_storeNewer are shared between the start
 * and end steps; TellStoreAtStart sets the flag and SaveSettings reads it. Both constructors wire
 * the help and About commands through ConnectCommands.
 */
#include "ui/app/CLodestrelApp.h"

#include <QFileInfo>

#include "platform/window/PathText.h"
#include "platform/window/WindowPrompter.h"
#include "ui/app/StoreMessages.h"
#include "ui/dialogs/CAboutDlg.h"

CLodestrelApp::CLodestrelApp()
{
    ConnectCommands();
}

CLodestrelApp::CLodestrelApp(std::filesystem::path storeFile) : m_store(std::move(storeFile))
{
    ConnectCommands();
}

// Both constructors call this, so the dialog's help and About commands reach OnHelp and OnAbout
// whichever store file is used.
void CLodestrelApp::ConnectCommands()
{
    m_dialog.SetHelpCommand([this] { OnHelp(); });
    m_dialog.SetAboutCommand([this] { OnAbout(); });
}

bool CLodestrelApp::InitInstance()
{
    // Load fills the dialog's own settings objects in place, so TakeStartPath, which runs later,
    // overrides a stored source file or folder.
    m_store.Load(m_dialog.Job(), m_dialog.Conditions(), m_dialog.KeptSize());
    TellStoreAtStart();
    TakeStartPath();
    m_dialog.DoModal();
    SaveSettings();
    return false;
}

void CLodestrelApp::TellStoreAtStart()
{
    platform::WindowPrompter& prompter = platform::CurrentPrompter();
    const std::filesystem::path& file = m_store.StoreFile();
    // A moved-aside store is told in addition to the opening result, so two messages can appear at
    // start.
    if (!m_store.MovedAsideTo().empty())
        prompter.Tell(StoreMovedAsideMessage(file, m_store.MovedAsideTo()), platform::MessageIcon::Stop);
    switch (m_store.LastOpening()) {
    case RegistryFile::OpenResult::InUse:
        prompter.Tell(StoreInUseMessage(file), platform::MessageIcon::Stop);
        break;
    case RegistryFile::OpenResult::Failed:
    case RegistryFile::OpenResult::Damaged:  // and could not be moved aside
        prompter.Tell(StoreUnreadMessage(file, m_store.Problem()), platform::MessageIcon::Stop);
        break;
    case RegistryFile::OpenResult::Newer:
        // Set here so that SaveSettings later returns before any save or question.
        m_storeNewer = true;
        prompter.Tell(StoreNewerMessage(file), platform::MessageIcon::Stop);
        break;
    case RegistryFile::OpenResult::Opened:
    case RegistryFile::OpenResult::Missing:
        break;
    }
}

// A store that could not be read is written over only when the user agrees;
// a failed save is told with its reason and tried again for as long as the
// user asks.
void CLodestrelApp::SaveSettings()
{
    platform::WindowPrompter& prompter = platform::CurrentPrompter();
    const std::filesystem::path& file = m_store.StoreFile();
    if (m_storeNewer)
        return;
    UnreadSettings unread = UnreadSettings::Keep;
    // unread stays Keep unless loading was incomplete and the user agreed to overwrite; declining
    // skips the save entirely.
    if (m_store.LoadIncomplete()) {
        if (!prompter.Confirm(SaveOverUnreadQuestion(file)))
            return;
        unread = UnreadSettings::Replace;
    }
    // Each pass saves the dialog's current settings again; the loop ends on StatusOk, on a Newer
    // refusal, or on any answer other than Yes.
    while (m_store.Save(m_dialog.Job(), m_dialog.Conditions(), m_dialog.KeptSize(), unread) != CRegStore::StatusOk) {
        if (m_store.LastSaveFailure() == SaveFailure::Newer) {
            prompter.Tell(SaveRefusedNewerMessage(file), platform::MessageIcon::Stop);
            return;
        }
        const std::string question = SaveFailedQuestion(file, m_store.LastSaveFailure(), m_store.Problem());
        if (prompter.Ask(question, platform::MessageIcon::Stop, platform::MessageButtons::YesNo)
            != platform::MessageAnswer::Yes)
            return;
    }
}

void CLodestrelApp::TakeStartPath()
{
    if (m_startPath.isEmpty())
        return;
    // Absolute, as the browse button gives it: the name is shown, written into
    // tag-jump lines and maybe stored, long after the current directory has gone.
    const QFileInfo start(m_startPath);
    // A path with no byte form is told to the user, and the job keeps what was loaded from the
    // store.
    const std::optional<std::string> path = platform::PathFromQt(start.absoluteFilePath());
    if (!path) {
        platform::CurrentPrompter().Tell(platform::UnrepresentablePathMessage(start.absoluteFilePath()),
                                         platform::MessageIcon::Stop);
        return;
    }
    JobSettings& job = m_dialog.Job();
    // Only a directory selects DirectoryMode; anything else, including a path that does not exist,
    // is set as the source file in FileMode.
    if (start.isDir()) {
        job.DirMode = JobSettings::DirectoryMode;
        job.SearchDir = *path;
    } else {
        job.DirMode = JobSettings::FileMode;
        job.SourceFile = *path;
    }
}

int CLodestrelApp::ExitInstance()
{
    m_dialog.Conditions().DeleteAll();
    m_help.RemoveTemporaryCopy();
    return 0;
}

void CLodestrelApp::OnHelp()
{
    m_help.Open(platform::CurrentPrompter());
}

void CLodestrelApp::OnAbout()
{
    // A new About box is built for each command, so it reads everything again; its home-page
    // button can fall back to the same OnHelp.
    CAboutDlg about(m_systemFacts, &m_dialog);
    about.SetHelpOpener([this] { OnHelp(); });
    about.DoModal();
}
