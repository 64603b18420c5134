/*
 * Runs the main dialog that edits the extraction job held in m_job and starts it. DoDataExchange
 * binds the controls to the job's fields. Handlers first read the controls back into the job,
 * change the job, then refresh the controls from it. The option menu changes the job directly, and
 * RefreshMenuChecks redraws the menu's ticks and enabling. Surveying a source file fills m_survey
 * with the counts, encoding and sample records that the display and the field choosers use.
 * OnInitDialog normalises the stored settings before the first refresh, and done reads the
 * controls back and keeps the window size.
 */
#include "ui/main/CLodestrelDlg.h"

#include <QScreen>
#include <QWidget>

#include "engine/DirectoryWorkers.h"
#include "engine/GuardedSurvey.h"
#include "platform/bus/SessionBusInhibitor.h"
#include "platform/text/LeadingInteger.h"
#include "platform/window/Exchange.h"
#include "platform/window/Pictures.h"
#include "platform/window/WindowPrompter.h"
#include "resources/Resources.h"
#include "ui/dialogs/CAplSetDlg.h"
#include "ui/dialogs/CColSelDlg.h"
#include "ui/main/CheckFocus.h"
#include "ui/main/MainWindowTexts.h"
#include "ui/main/SaveDialogFolder.h"
#include "ui/main/WorkerRun.h"

namespace {

// Controls of the source area.
constexpr int kFileModeRadio = 1042;
constexpr int kDirModeRadio = 1049;
constexpr int kSourceEdit = 1008;
constexpr int kBrowseSource = 1012;
constexpr int kViewSource = 1019;
constexpr int kRecordCount = 1018;
constexpr int kMaxFieldCount = 1023;
constexpr int kSourceEncoding = 1129;
constexpr int kReload = 1025;
constexpr int kFolderEdit = 1010;
constexpr int kBrowseFolder = 1014;
constexpr int kPatternEdit = 1011;
constexpr int kSubDir = 1122;
// The result file.
constexpr int kViewResult = 1024;
constexpr int kResultEdit = 1021;
constexpr int kBrowseResult = 1022;
// File kinds, search and output modes.
constexpr int kFileKindRadios[] = {1040, 1043, 1046, 1052, 1041};
constexpr int kDelimiterEdit = 1032;
constexpr int kLineSearch = 1044;
constexpr int kFieldSearch = 1045;
constexpr int kSearchColEdit = 1005;
constexpr int kChooseSearchCol = 1034;
// As with the file kinds, an id's position in this array is the PickMode value. The click handlers
// pass the index, and DoDataExchange binds the group by its first id.
constexpr int kPickModeRadios[] = {1060, 1063, 1061};
constexpr int kKeyColEdit = 1002;
constexpr int kChooseKeyCol = 1035;
constexpr int kFindBreak = 1124;
constexpr int kAplExec = 1121;
constexpr int kAllSkipNoUse = 1125;
// The condition list's buttons.
constexpr int kAddCondition = 1027;
constexpr int kDeleteConditions = 1031;
constexpr int kConditionFile = 1064;
// Menu items without a button of their own.
constexpr int kMenuReload = 1020;
constexpr int kMenuExit = 57665;
constexpr int kMenuHelp = 57670;
constexpr int kMenuAbout = 57664;
constexpr int kMenuOnMemory = 32781;
constexpr int kMenuUppChk = 1007;
constexpr int kMenuDelQuot = 142;
constexpr int kMenuScrOFF = 32779;
constexpr int kMenuFileSaveRest = 32784;
constexpr int kMenuListSeq = 32785;
constexpr int kMenuAllCond = 32792;
constexpr int kMenuWidthFold = 32793;
constexpr int kMenuCompanion = 32782;
// An item's index in this array is the Coment value. ComentCharFor maps it to a character.
constexpr int kComentItems[] = {1073, 1038, 1039, 1047, 1074};
// The items of the sources' encoding, in EncodingMode order.
constexpr int kEncodingItems[] = {32794, 32795, 32796};
// The items of the result's encoding, in ResultEncoding order.
constexpr int kResultEncodingItems[] = {32797, 32798, 32799};

// True for 0 through count - 1. Used to reject stored settings that match no radio or menu item.
constexpr bool InRange(int value, int count)
{
    return value >= 0 && value < count;
}

}  // namespace

// The condition rows get the dialog's read-back and refresh as callbacks, so their buttons keep
// the job and the controls in step the same way.
CLodestrelDlg::CLodestrelDlg(QWidget* owner)
    : CToolTipDialog(res::kMainDialog, owner),
      m_conditionRows(*this, m_searchList, m_job, {[this] { return ReadBack(); }, [this] { Refresh(); }}),
      m_busy(*this),
      m_screenSave(std::make_unique<platform::SessionBusInhibitor>("ロデストレル", "抽出中")),
      m_openDocument(platform::OpenDocument)
{
    // Sets AcceptFolder on the folder edit, then registers the three edits as the controls for
    // their ids before any command is connected.
    m_folderEdit.AcceptFolder = 1;
    SetCustomControl(kSourceEdit, m_sourceEdit);
    SetCustomControl(kFolderEdit, m_folderEdit);
    SetCustomControl(kResultEdit, m_resultEdit);
    ConnectCommands();
    ConnectOptionMenu();
}

CLodestrelDlg::~CLodestrelDlg() = default;

void CLodestrelDlg::ConnectCommands()
{
    OnCommand(kFileModeRadio, [this] { SetDirMode(JobSettings::FileMode); });
    OnCommand(kDirModeRadio, [this] { SetDirMode(JobSettings::DirectoryMode); });
    OnCommand(kReload, &CLodestrelDlg::Reload);
    OnCommand(kMenuReload, &CLodestrelDlg::Reload);
    OnCommand(kBrowseSource, &CLodestrelDlg::BrowseSourceFile);
    OnCommand(kBrowseResult, &CLodestrelDlg::BrowseResultFile);
    OnCommand(kBrowseFolder, &CLodestrelDlg::BrowseFolder);
    OnCommand(kViewSource, [this] { View(&JobSettings::SourceFile); });
    OnCommand(kViewResult, [this] { View(&JobSettings::ResultFile); });
    // Each radio's lambda captures its index, which is the value handed on.
    for (int kind = 0; kind < static_cast<int>(std::size(kFileKindRadios)); ++kind)
        OnCommand(kFileKindRadios[kind], [this, kind] { FileKindClicked(kind); });
    OnCommand(kLineSearch, [this] { SearchKindClicked(JobSettings::WholeLineSearch); });
    OnCommand(kFieldSearch, [this] { SearchKindClicked(JobSettings::FieldSearch); });
    for (int mode = 0; mode < static_cast<int>(std::size(kPickModeRadios)); ++mode)
        OnCommand(kPickModeRadios[mode], [this, mode] { PickModeClicked(mode); });
    OnCommand(kAplExec, &CLodestrelDlg::AplExecClicked);
    OnCommand(kAddCondition, [this] { m_conditionRows.Add(); });
    OnCommand(kDeleteConditions, [this] { m_conditionRows.Delete(); });
    OnCommand(kAllSkipNoUse, [this] { m_conditionRows.ExclusionSwitched(); });
    OnCommand(kConditionFile, [this] { m_conditionRows.ConditionFile(); });
    // Exit takes the same path as Cancel.
    OnCommand(kMenuExit, [this] { RunCommand(kCancelCommand); });
    OnCommand(kMenuHelp, [this] {
        // Help and About do nothing until their commands are set.
        if (m_helpCommand)
            m_helpCommand();
    });
    OnCommand(kMenuAbout, [this] {
        if (m_aboutCommand)
            m_aboutCommand();
    });
    OnCommand(kMenuCompanion, &CLodestrelDlg::SetUpCompanion);
    OnCommand(kChooseSearchCol, &CLodestrelDlg::ChooseSearchFields);
    OnCommand(kChooseKeyCol, &CLodestrelDlg::ChooseOutputField);
}

void CLodestrelDlg::ConnectOptionMenu()
{
    OnCommand(kMenuOnMemory, &CLodestrelDlg::ToggleOnMemory);
    OnCommand(kMenuUppChk, [this] { Toggle(&JobSettings::UppChk); });
    OnCommand(kMenuDelQuot, &CLodestrelDlg::ToggleDelQuot);
    OnCommand(kMenuScrOFF, [this] { Toggle(&JobSettings::ScrOFF); });
    OnCommand(kMenuFileSaveRest, [this] { Toggle(&JobSettings::FileSaveRest); });
    OnCommand(kMenuListSeq, [this] { Toggle(&JobSettings::ListSeq); });
    OnCommand(kMenuAllCond, [this] { Toggle(&JobSettings::AllCond); });
    OnCommand(kMenuWidthFold, [this] { Toggle(&JobSettings::WidthFold); });
    for (int coment = 0; coment < static_cast<int>(std::size(kComentItems)); ++coment)
        OnCommand(kComentItems[coment], [this, coment] { SetComent(coment); });
    for (int mode = 0; mode < static_cast<int>(std::size(kEncodingItems)); ++mode)
        OnCommand(kEncodingItems[mode], [this, mode] {
            m_job.EncodingMode = mode;
            RefreshMenuChecks();
        });
    for (int mode = 0; mode < static_cast<int>(std::size(kResultEncodingItems)); ++mode)
        OnCommand(kResultEncodingItems[mode], [this, mode] {
            m_job.ResultEncoding = mode;
            RefreshMenuChecks();
        });
}

bool CLodestrelDlg::OnInitDialog()
{
    // The base initialisation runs first; everything after it works on the dialog's controls.
    CToolTipDialog::OnInitDialog();
    setWindowIcon(platform::ApplicationIcon());
    // The template size becomes the minimum before the stored size is applied, so a restored
    // window cannot be smaller than the template.
    KeepTemplateSizeAsMinimum();
    RestoreSize();
    m_conditionRows.Initialise();
    // A stored DirMode that is neither mode leaves the source controls as the template has them.
    if (m_job.DirMode == JobSettings::FileMode || m_job.DirMode == JobSettings::DirectoryMode)
        EnableSourceControls();
    ApplyFileKind(m_job.FileKind);
    // Stored values out of range are replaced by defaults here, before the radios and menu ticks
    // are set from them.
    if (!InRange(m_job.PickMode, static_cast<int>(std::size(kPickModeRadios))))
        m_job.PickMode = JobSettings::LineOutput;
    ApplyPickMode(m_job.PickMode);
    // Any stored kind other than whole-line search is applied as 1.
    ApplySearchKind(m_job.SearchKind != JobSettings::WholeLineSearch ? 1 : 0);
    // The comment character is derived again only when Coment names a menu item. Otherwise the
    // stored character stays.
    if (InRange(m_job.Coment, static_cast<int>(std::size(kComentItems))))
        m_job.ComentChar = ComentCharFor(m_job.Coment);
    // Any nonzero DelQuot becomes 1, so the toggle and the tick agree.
    if (m_job.DelQuot != 0)
        m_job.DelQuot = 1;
    if (!InRange(m_job.EncodingMode, static_cast<int>(std::size(kEncodingItems))))
        m_job.EncodingMode = JobSettings::AutomaticEncoding;
    if (!InRange(m_job.ResultEncoding, static_cast<int>(std::size(kResultEncodingItems))))
        m_job.ResultEncoding = JobSettings::SourceResultEncoding;
    RefreshMenuChecks();
    // A stored source file is surveyed before the first Refresh, so its counts show at once.
    if (!m_job.SourceFile.empty())
        SurveySourceFile();
    Refresh();
    return true;
}

void CLodestrelDlg::DoDataExchange(platform::Exchange& ex)
{
    // The record count, the field count and the encoding shown come from the survey, not from the
    // job.
    ex.Text(kSourceEdit, m_job.SourceFile)
        .Text(kResultEdit, m_job.ResultFile)
        .Shown(kRecordCount, m_survey.RecordCount)
        .Shown(kSourceEncoding, SourceEncodingShown())
        .Int(kKeyColEdit, m_job.KeyCol)
        .Shown(kMaxFieldCount, m_survey.MaxFieldCount)
        .Radio(kFileKindRadios[0], m_job.FileKind)
        .Radio(kPickModeRadios[0], m_job.PickMode)
        .Text(kDelimiterEdit, m_job.EtcDelim, 1)
        .Radio(kLineSearch, m_job.SearchKind)
        .Text(kSearchColEdit, m_job.SearchCol)
        .Check(kAplExec, m_job.AplExec)
        .Text(kFolderEdit, m_job.SearchDir)
        .Radio(kFileModeRadio, m_job.DirMode)
        .Text(kPatternEdit, m_job.SearchFile)
        .Check(kSubDir, m_job.SubDir)
        .Check(kFindBreak, m_job.FindBreak)
        .Check(kAllSkipNoUse, m_job.AllSkipNoUse);
}

void CLodestrelDlg::OnOK()
{
    // A value the controls cannot give (an empty output field number) stops
    // the run before anything is created; the exchange has told the user.
    if (!ReadBack())
        return;
    // The run gets the job, the condition list, the survey and both counters together.
    JobState state{m_job, m_searchList, m_survey, m_hitCount, m_skipCount};
    // state lives on this stack frame, and the lambda takes it by reference. The result
    // RunOnWorker returns is kept in m_lastRun.
    m_lastRun = RunOnWorker({*this, m_busy, m_screenSave, [this] { Refresh(); }},
                            [&state](RunHost& host) {
                                RunOptions options;
                                // One job per processor.
                                options.jobs = ProcessorCount();
                                return RunExtraction(state, host, options);
                            });
    // However the run ended (done, cancelled, a failed write), the controls show the job as it now is.
    Refresh();
    // FocusControlOf gives 0 when the run's check names no control, and then the focus stays where
    // it is.
    if (const int control = FocusControlOf(m_lastRun.check); control != 0)
        FocusControl(control);
}

void CLodestrelDlg::done(int result)
{
    // However the dialog closes, the controls are read back into the job and the size is kept
    // before the base class closes it.
    ReadBack();
    KeepSize();
    // The sample records are dropped before closing.
    m_survey.SampleRecords.clear();
    CToolTipDialog::done(result);
}

void CLodestrelDlg::FocusControl(int id)
{
    if (QWidget* control = Item(id))
        control->setFocus(Qt::OtherFocusReason);
}

// The stored size, within the screen; the window keeps to its minimum by itself.
void CLodestrelDlg::RestoreSize()
{
    // A size never stored (0 or less) leaves the template size.
    if (m_keptSize.WindowWidth <= 0 || m_keptSize.WindowHeight <= 0)
        return;
    QSize size(m_keptSize.WindowWidth, m_keptSize.WindowHeight);
    if (const QScreen* shownOn = screen())
        size = size.boundedTo(shownOn->availableGeometry().size());
    resize(size);
}

// A maximised window keeps the size it will return to, not the screen's.
void CLodestrelDlg::KeepSize()
{
    // A maximised or full-screen window with a known normal geometry keeps that normal size. Any
    // other window keeps its current size.
    const bool normal = !(isMaximized() || isFullScreen()) || normalGeometry().isEmpty();
    const QSize size = normal ? this->size() : normalGeometry().size();
    m_keptSize = {size.width(), size.height()};
}

// Source area

void CLodestrelDlg::EnableSourceControls()
{
    const bool fileMode = m_job.DirMode == JobSettings::FileMode;
    // File mode enables the file controls and disables the folder ones. Any other DirMode does the
    // reverse.
    for (int id : {kBrowseSource, kSourceEdit, kViewSource, kReload})
        SetItemEnabled(id, fileMode);
    for (int id : {kBrowseFolder, kFolderEdit, kPatternEdit, kSubDir})
        SetItemEnabled(id, !fileMode);
    Refresh();
}

void CLodestrelDlg::SetDirMode(int DirMode)
{
    // Reading back first lets text typed in the edits survive the Refresh that
    // EnableSourceControls ends with.
    ReadBack();
    m_job.DirMode = DirMode;
    EnableSourceControls();
}

std::string_view CLodestrelDlg::SourceEncodingShown() const
{
    // Only an encoding other than code page 932 is named. With no source file, nothing is shown.
    if (m_job.SourceFile.empty() || m_survey.SourceEncoding == platform::TextEncoding::Cp932)
        return {};
    return platform::EncodingName(m_survey.SourceEncoding);
}

void CLodestrelDlg::SurveySourceFile()
{
    // The survey runs interactively, prompting through the current prompter, with the dialog's
    // busy state passed in.
    GuardedSurvey(Survey::Interactive, m_job, m_survey, platform::CurrentPrompter(), m_busy);
}

void CLodestrelDlg::Reload()
{
    ReadBack();
    // Without a source file there is nothing to survey, and the controls are not refreshed.
    if (m_job.SourceFile.empty())
        return;
    SurveySourceFile();
    Refresh();
}

// File kind, search and output modes

void CLodestrelDlg::ApplyFileKind(int FileKind)
{
    // The delimiter edit is enabled only for OtherKind. An out-of-range kind changes nothing.
    if (InRange(FileKind, static_cast<int>(std::size(kFileKindRadios))))
        SetItemEnabled(kDelimiterEdit, FileKind == JobSettings::OtherKind);
}

void CLodestrelDlg::FileKindClicked(int FileKind)
{
    // Only the enabling follows the click; FileKind takes the radio at the next read back.
    ApplyFileKind(FileKind);
}

void CLodestrelDlg::ApplySearchKind(int SearchKind)
{
    const bool fields = SearchKind != JobSettings::WholeLineSearch;
    SetItemEnabled(kSearchColEdit, fields);
    SetItemEnabled(kChooseSearchCol, fields);
    // The kind is stored at once. Whole-line search clears the search fields.
    m_job.SearchKind = SearchKind;
    if (!fields)
        m_job.SearchCol.clear();
}

void CLodestrelDlg::SearchKindClicked(int SearchKind)
{
    ReadBack();
    ApplySearchKind(SearchKind);
    Refresh();
}

void CLodestrelDlg::ApplyPickMode(int PickMode)
{
    const bool field = PickMode == JobSettings::FieldOutput;
    SetItemEnabled(kKeyColEdit, field);
    SetItemEnabled(kChooseKeyCol, field);
    m_job.PickMode = PickMode;
    // Any mode but field output has no output field, so KeyCol goes back to 1.
    if (!field)
        m_job.KeyCol = 1;
}

void CLodestrelDlg::PickModeClicked(int PickMode)
{
    ReadBack();
    ApplyPickMode(PickMode);
    Refresh();
}

void CLodestrelDlg::ChooseSearchFields()
{
    ReadBack();
    CColSelDlg selector(ColSelMode::OneOrMore, m_survey, m_job.SearchCol, this);
    // A result of 1 is taken as acceptance.
    if (selector.DoModal() == 1)
        m_job.SearchCol = selector.Selection();
    // Also after Cancel: the edits show again what the job holds.
    Refresh();
}

void CLodestrelDlg::ChooseOutputField()
{
    ReadBack();
    // The chooser gets the current field number as text. LeadingInteger turns its selection back
    // into a number.
    CColSelDlg selector(ColSelMode::ExactlyOne, m_survey, std::to_string(m_job.KeyCol), this);
    if (selector.DoModal() == 1)
        m_job.KeyCol = LeadingInteger(selector.Selection());
    Refresh();
}

void CLodestrelDlg::AplExecClicked()
{
    // Without a companion program the box cannot stay ticked, so both the job's flag and the check
    // are cleared.
    if (m_job.AplName.empty()) {
        m_job.AplExec = 0;
        SetCheck(kAplExec, 0);
        return;
    }
    // Otherwise the job follows the check box.
    m_job.AplExec = IsChecked(kAplExec);
}

void CLodestrelDlg::SetUpCompanion()
{
    CAplSetDlg dialog(m_job.AplName, this);
    if (dialog.DoModal() == 1) {
        m_job.AplName = dialog.AplName();
        // Without a companion program there is nothing to start after a run.
        if (m_job.AplName.empty()) {
            m_job.AplExec = 0;
            SetCheck(kAplExec, 0);
        }
    }
    // Also after Cancel: choosing the ticked menu item has taken its tick away.
    RefreshMenuChecks();
}

// Browsing and viewing

void CLodestrelDlg::BrowseSourceFile()
{
    ReadBack();
    // Cancel returns without surveying. A chosen file replaces the source and is surveyed at once.
    const std::optional<std::string> chosen = platform::BrowseForFile(
        this, {platform::FileDialogKind::Open, std::string(main_text::SourceFileTitle), std::string(main_text::SourceFileFilter),
               m_job.SourceFile, platform::FileMustExist | platform::PathMustExist});
    if (!chosen)
        return;
    m_job.SourceFile = *chosen;
    SurveySourceFile();
    Refresh();
}

void CLodestrelDlg::BrowseResultFile()
{
    ReadBack();
    const std::optional<std::string> chosen = platform::BrowseForFile(
        this, {platform::FileDialogKind::Save, std::string(main_text::ResultFileTitle), std::string(main_text::ResultFileFilter),
               ResultDialogStart(m_job), platform::PathMustExist | platform::AskOverwrite});
    if (!chosen)
        return;
    m_job.ResultFile = *chosen;
    Refresh();
}

void CLodestrelDlg::BrowseFolder()
{
    ReadBack();
    // The title names the current folder when there is one.
    const std::string title
        = m_job.SearchDir.empty() ? std::string(main_text::FolderTitle) : main_text::FolderTitleWith(m_job.SearchDir);
    if (const std::optional<std::string> chosen = platform::CurrentPrompter().ChooseFolder(this, {title, m_job.SearchDir}))
        m_job.SearchDir = *chosen;
    // Refreshed after Cancel too.
    Refresh();
}

void CLodestrelDlg::View(const std::string JobSettings::*file)
{
    ReadBack();
    // file is a member pointer that picks the source or the result path. ViewFile gets that path
    // with the companion name, the open-document function and the prompter.
    ViewFile(m_job.*file, m_job.AplName, m_openDocument, platform::CurrentPrompter());
}

// Option menu

void CLodestrelDlg::Toggle(int JobSettings::*field)
{
    // Any nonzero value counts as on and becomes 0; 0 becomes 1.
    m_job.*field = m_job.*field == 0 ? 1 : 0;
    RefreshMenuChecks();
}

void CLodestrelDlg::ToggleDelQuot()
{
    Toggle(&JobSettings::DelQuot);
    // The field selector shows the fields as the search sees them.
    if (!m_survey.SampleRecords.empty())
        BuildSampleRecords(m_job, m_survey);
}

void CLodestrelDlg::ToggleOnMemory()
{
    // The toggle stands whatever the answer. A reload is offered only when a source file is set.
    Toggle(&JobSettings::OnMemory);
    if (m_job.SourceFile.empty() || !platform::CurrentPrompter().Confirm(main_text::ReloadQuestion))
        return;
    // The source path is read back from its edit and checked again before surveying.
    ReadBack();
    if (m_job.SourceFile.empty())
        return;
    SurveySourceFile();
    Refresh();
}

void CLodestrelDlg::SetComent(int Coment)
{
    m_job.Coment = Coment;
    // ComentCharFor gives the character that goes with the chosen item.
    m_job.ComentChar = ComentCharFor(Coment);
    RefreshMenuChecks();
}

void CLodestrelDlg::RefreshMenuChecks()
{
    SetMenuCheck(kMenuUppChk, m_job.UppChk != 0);
    SetMenuCheck(kMenuDelQuot, m_job.DelQuot != 0);
    SetMenuCheck(kMenuScrOFF, m_job.ScrOFF != 0);
    SetMenuCheck(kMenuOnMemory, m_job.OnMemory != 0);
    SetMenuCheck(kMenuListSeq, m_job.ListSeq != 0);
    SetMenuCheck(kMenuAllCond, m_job.AllCond != 0);
    SetMenuCheck(kMenuWidthFold, m_job.WidthFold != 0);
    // Hits that must match every condition belong to no single one.
    SetMenuEnabled(kMenuListSeq, m_job.AllCond == 0);
    for (int coment = 0; coment < static_cast<int>(std::size(kComentItems)); ++coment)
        SetMenuCheck(kComentItems[coment], m_job.Coment == coment);
    for (int mode = 0; mode < static_cast<int>(std::size(kEncodingItems)); ++mode)
        SetMenuCheck(kEncodingItems[mode], m_job.EncodingMode == mode);
    for (int mode = 0; mode < static_cast<int>(std::size(kResultEncodingItems)); ++mode)
        SetMenuCheck(kResultEncodingItems[mode], m_job.ResultEncoding == mode);
    // The companion item is ticked whenever a companion program is set.
    SetMenuCheck(kMenuCompanion, !m_job.AplName.empty());
    SetMenuCheck(kMenuFileSaveRest, m_job.FileSaveRest != 0);
}
