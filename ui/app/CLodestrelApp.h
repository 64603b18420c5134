#pragma once
// The application: it owns the main window and the settings store, loads the
// settings, shows the main window once, saves the settings however the window
// was closed, and at the end deletes the conditions and removes the temporary
// copy of the help file. It also carries out the help and About commands.
// A file named on the command line becomes the source file before the
// window opens.
//
// Nothing about the store goes unsaid: a store that could not be read at start
// (damaged, in use by another program, of a newer format) is told before the
// window opens; one that could not be read is written at the end only if the
// user agrees, one of a newer format never; and a save that fails is told
// with the file and the reason, and can be tried again.

#include <QString>

#include <filesystem>

#include "platform/system/LinuxSystemFacts.h"
#include "settings/store/RegStore.h"
#include "ui/app/HelpFile.h"
#include "ui/main/CLodestrelDlg.h"

class CLodestrelApp {
public:
    // The settings store of the current user.
    CLodestrelApp();
    // The settings store in storeFile.
    explicit CLodestrelApp(std::filesystem::path storeFile);

    // The file (or folder) named on the command line: after the settings are
    // loaded it becomes the source file, and the window surveys it as it opens,
    // as if it had been chosen with the browse button; a folder becomes the
    // folder of the directory mode.
    void OpenAtStart(QString path) { m_startPath = std::move(path); }

    // Loads the settings, shows the main window until it is closed, and saves
    // them (see above). Returns false: no message loop follows.
    bool InitInstance();
    // Deletes the conditions and removes the temporary help copy; the program's exit code.
    int ExitInstance();
    // Menu 57670: the help file.
    void OnHelp();
    // Menu 57664: the About box.
    void OnAbout();

    CLodestrelDlg& MainWindow() { return m_dialog; }
    CRegStore& Store() { return m_store; }
    HelpFile& Help() { return m_help; }

private:
    void ConnectCommands();
    void TakeStartPath();
    // Tells the user what loading found, when it could not read the store.
    void TellStoreAtStart();
    void SaveSettings();

    CLodestrelDlg m_dialog;
    CRegStore m_store;
    HelpFile m_help;
    platform::LinuxSystemFacts m_systemFacts;  // what the About box reports
    QString m_startPath;  // from the command line; empty when none was given
    bool m_storeNewer = false;  // loading found a store of a newer format, which is never saved over
};
