#pragma once
// The About box: the program's name, its version and copyright notice read
// from the program file's version block, a report on the machine (CSysInfo),
// and buttons that open the Readme text and the maker's home page (the help
// page when the build names no home page). Every opening reads everything again.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/window/Dialog.h"
#include "ui/dialogs/CSysInfo.h"
#include "ui/common/ViewFile.h"

class CAboutDlg : public platform::Dialog {
public:
    static constexpr int TemplateId = 100;
    static constexpr const char* ReadmeName = "Readme.txt";

    explicit CAboutDlg(platform::SystemFacts& facts, QWidget* owner = nullptr);

    // The program file whose version block is shown; the running program's by default.
    void SetProgramFile(std::filesystem::path programFile) { m_programFile = std::move(programFile); }
    // The desktop's "open" action for the Readme text and the home page.
    void SetDocumentOpener(DocumentOpener opener) { m_open = std::move(opener); }
    // The maker's home page; without one the button opens the help page.
    void SetHomePage(std::string address) { m_homePage = std::move(address); }
    // What opens the help page; the button is disabled while there is
    // neither a home page nor this.
    void SetHelpOpener(std::function<void()> openHelp) { m_openHelp = std::move(openHelp); }

protected:
    bool OnInitDialog() override;

private:
    void ShowReadme();
    void ShowHomePage();

    CSysInfo m_sysInfo;
    std::filesystem::path m_programFile;
    DocumentOpener m_open;
    std::string m_homePage;
    std::function<void()> m_openHelp;
};
