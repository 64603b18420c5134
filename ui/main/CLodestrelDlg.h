#pragma once
// The main window: it holds the job's options and the condition list, shows
// every option in a control, keeps the controls' enabled state in step with
// the chosen modes, and carries the program's commands: browse for and view
// the source and result files, survey the source file again, the option
// menu, the condition list, the field selector, the companion set-up, help
// and About, the extraction run ("抽出", Enter) and closing. It can be made
// larger than its template, never smaller, and opens at the size it was last
// closed with (KeptSize, kept by the settings store).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/CScreenSave.h"
#include "engine/ExtractionRun.h"
#include "engine/SurveyValues.h"
#include "settings/JobSettings.h"
#include "settings/SearchList.h"
#include "settings/WindowSize.h"
#include "ui/common/CDropEdit.h"
#include "ui/common/CToolTipDialog.h"
#include "ui/main/ConditionList.h"
#include "ui/common/ViewFile.h"
#include "ui/main/WindowBusyIndicator.h"

class CLodestrelDlg : public CToolTipDialog {
public:
    explicit CLodestrelDlg(QWidget* owner = nullptr);
    ~CLodestrelDlg() override;

    JobSettings& Job() { return m_job; }
    SearchList& Conditions() { return m_searchList; }
    const SurveyValues& Survey() const { return m_survey; }
    ConditionList& ConditionRows() { return m_conditionRows; }
    // The window's size: the one stored, until the window closes with its own.
    WindowSize& KeptSize() { return m_keptSize; }
    std::int64_t HitCount() const { return m_hitCount; }
    std::int64_t SkipCount() const { return m_skipCount; }
    // How the last extraction run ended.
    const RunOutcome& LastRun() const { return m_lastRun; }

    // File mode enables the source-file controls, directory mode the
    // directory controls; then the controls show the fields.
    void EnableSourceControls();
    // The option menu's check marks from the fields.
    void RefreshMenuChecks();

    // The application's help command (menu 57670).
    void SetHelpCommand(std::function<void()> help) { m_helpCommand = std::move(help); }
    // The application's About command (menu 57664).
    void SetAboutCommand(std::function<void()> about) { m_aboutCommand = std::move(about); }
    // The desktop's viewer for the view commands.
    void SetDocumentOpener(DocumentOpener opener) { m_openDocument = std::move(opener); }

    // Every way of closing ends here: the fields take what the controls show last.
    void done(int result) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::Exchange& exchange) override;
    // The extraction run.
    void OnOK() override;

private:
    void ConnectCommands();
    void ConnectOptionMenu();

    void SurveySourceFile();
    // The name of the source's encoding beside its record count: empty for
    // code page 932, and when no source file is shown.
    std::string_view SourceEncodingShown() const;
    void SetDirMode(int DirMode);
    void Reload();

    void ApplyFileKind(int FileKind);
    void ApplySearchKind(int SearchKind);
    void ApplyPickMode(int PickMode);
    void FileKindClicked(int FileKind);
    void SearchKindClicked(int SearchKind);
    void PickModeClicked(int PickMode);
    void ChooseSearchFields();
    void ChooseOutputField();
    void AplExecClicked();
    void SetUpCompanion();

    void BrowseSourceFile();
    void BrowseResultFile();
    void BrowseFolder();
    void View(const std::string JobSettings::*file);

    void Toggle(int JobSettings::*field);
    void ToggleOnMemory();
    void ToggleDelQuot();
    void SetComent(int Coment);

    void FocusControl(int id);
    void RestoreSize();
    void KeepSize();

    JobSettings m_job;
    SearchList m_searchList;
    SurveyValues m_survey;
    std::int64_t m_hitCount = 0;   // records written by the last run
    std::int64_t m_skipCount = 0;  // hits cancelled by an exclusion string in the last run
    RunOutcome m_lastRun;
    WindowSize m_keptSize;

    CDropEdit m_sourceEdit;  // 1008
    CDropEdit m_folderEdit;  // 1010
    CDropEdit m_resultEdit;  // 1021
    ConditionList m_conditionRows;
    WindowBusyIndicator m_busy;
    CScreenSave m_screenSave;  // asks the desktop, else the X server; the time-outs as the program found them
    std::function<void()> m_helpCommand;
    std::function<void()> m_aboutCommand;
    DocumentOpener m_openDocument;
};
