#include "ui/app/CLodestrelApp.h"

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
    m_dialog.DoModal();
    m_store.Save(m_dialog.Job(), m_dialog.Conditions());
    return false;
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
    CAboutDlg about(m_systemFacts, &m_dialog);
    about.DoModal();
}
