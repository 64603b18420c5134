// The main window's commands: the option menu's toggles and check marks,
// reloading from the button and the File menu, the modes' radios, the
// companion check box, the browse and view commands.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QDir>

#include "engine/Messages.h"
#include "platform/window/MenuBar.h"
#include "tests/ui/main/MainWindowFixture.h"

namespace {

using testing_support::Cp932;

// Choose triggers the menu item's action, as a click on it would. Checked reads its check mark.
class MainWindowCommands : public MainWindowFixture {
protected:
    void Choose(int menuItem) { Window().Menu()->Item(menuItem)->trigger(); }
    bool Checked(int menuItem) const { return window->IsMenuChecked(menuItem); }
};

struct ToggleCase {
    int item;
    // A pointer to the int member that the item flips.
    int JobSettings::*field;
};

class OptionToggle : public MainWindowCommands, public testing::WithParamInterface<ToggleCase> {};

TEST_P(OptionToggle, FlipsItsFieldAndItsCheckMarkEachTime)
{
    Window().Create();
    // The test starts from whatever value Create leaves, so it holds for any default.
    const int before = Job().*GetParam().field;
    EXPECT_EQ(Checked(GetParam().item), before != 0);
    Choose(GetParam().item);
    // A flip gives 0 from any non-zero value and 1 from 0. A second choice restores the start
    // value, since the start was read as 0 or not 0.
    EXPECT_EQ(Job().*GetParam().field, before == 0 ? 1 : 0);
    EXPECT_EQ(Checked(GetParam().item), before == 0);
    Choose(GetParam().item);
    EXPECT_EQ(Job().*GetParam().field, before);
    EXPECT_EQ(Checked(GetParam().item), before != 0);
}

INSTANTIATE_TEST_SUITE_P(EveryToggle, OptionToggle,
                         testing::Values(ToggleCase{32781, &JobSettings::OnMemory}, ToggleCase{1007, &JobSettings::UppChk},
                                         ToggleCase{142, &JobSettings::DelQuot}, ToggleCase{32779, &JobSettings::ScrOFF},
                                         ToggleCase{32784, &JobSettings::FileSaveRest},
                                         ToggleCase{32785, &JobSettings::ListSeq},
                                         ToggleCase{32792, &JobSettings::AllCond},
                                         ToggleCase{32793, &JobSettings::WidthFold}));

// A choice of three menu items under 文字コード and the value it sets.
struct EncodingChoice {
    // items[v] sets the field to v.
    int items[3];  // in the order of the value
    int JobSettings::*field;
};

class EncodingItems : public MainWindowCommands, public testing::WithParamInterface<EncodingChoice> {};

TEST_P(EncodingItems, ChooseOneValueAndTickOnlyIt)
{
    const EncodingChoice& choice = GetParam();
    Job().*choice.field = 7;  // a stored value the window does not know opens as the first item's
    Window().Create();
    EXPECT_EQ(Job().*choice.field, 0);
    // Going 2, 1, 0 moves away from the current value on each choice. Each step checks that the
    // other two items are unchecked.
    for (const int value : {2, 1, 0}) {
        Choose(choice.items[value]);
        EXPECT_EQ(Job().*choice.field, value);
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(Checked(choice.items[other]), other == value) << value << " " << other;
    }
}

// The same check runs for the source encoding and the result encoding.
INSTANTIATE_TEST_SUITE_P(SourcesAndResult, EncodingItems,
                         testing::Values(EncodingChoice{{32794, 32795, 32796}, &JobSettings::EncodingMode},
                                         EncodingChoice{{32797, 32798, 32799}, &JobSettings::ResultEncoding}));

TEST_F(MainWindowCommands, AllConditionsDisablesGroupingByConditionAndKeepsItsTick)
{
    Job().ListSeq = 1;
    Window().Create();
    EXPECT_TRUE(Window().IsMenuEnabled(32785));
    Choose(32792);
    EXPECT_FALSE(Window().IsMenuEnabled(32785));
    // AllCond disables item 32785 but leaves its check mark and ListSeq as they were. Choosing
    // AllCond again enables it.
    EXPECT_TRUE(Checked(32785));
    Choose(32792);
    EXPECT_TRUE(Window().IsMenuEnabled(32785));
    EXPECT_EQ(Job().ListSeq, 1);
}

TEST_F(MainWindowCommands, AStoredAllConditionsOpensWithGroupingByConditionDisabled)
{
    Job().AllCond = 1;
    Window().Create();
    // With AllCond stored, the window opens with 32785 already disabled.
    EXPECT_TRUE(Checked(32792));
    EXPECT_FALSE(Window().IsMenuEnabled(32785));
}

TEST_F(MainWindowCommands, ACommentItemSetsTheCommentAndChecksOnlyItself)
{
    Window().Create();
    const struct {
        int item;
        int Coment;
        const char* ComentChar;
    } cases[] = {{1039, 2, "@"}, {1074, 4, "*"}, {1047, 3, "!"}, {1038, 1, "#"}, {1073, 0, "#"}};
    for (const auto& c : cases) {
        Choose(c.item);
        EXPECT_EQ(Job().Coment, c.Coment) << c.item;
        EXPECT_EQ(Job().ComentChar, c.ComentChar) << c.item;
        for (int id : {1073, 1038, 1039, 1047, 1074})
            EXPECT_EQ(Checked(id), id == c.item) << c.item << " " << id;
    }
}

TEST_F(MainWindowCommands, WithoutACompanionProgramItsBoxStaysUncheckedAndItsMenuItemToo)
{
    Window().Create();
    EXPECT_FALSE(Checked(32782));
    // Without AplName, clicking box 1121 leaves it unchecked and AplExec at 0.
    window->ItemAs<QAbstractButton>(1121)->click();
    EXPECT_EQ(window->IsChecked(1121), 0);
    EXPECT_EQ(Job().AplExec, 0);
}

TEST_F(MainWindowCommands, WithACompanionProgramItsBoxFollowsTheClicks)
{
    // Any AplName set before Create checks menu item 32782 at the start.
    Job().AplName = "/usr/bin/true";
    Window().Create();
    EXPECT_TRUE(Checked(32782));
    window->ItemAs<QAbstractButton>(1121)->click();
    EXPECT_EQ(Job().AplExec, 1);
    window->ItemAs<QAbstractButton>(1121)->click();
    EXPECT_EQ(Job().AplExec, 0);
}

TEST_F(MainWindowCommands, SwitchingOnMemoryAsksToReloadAndSurveysOnlyOnYes)
{
    const std::string source = WriteFile("source.csv", "a,b\r\nc,d\r\n");
    Job().SourceFile = source;
    Window().Create();
    // The source grows to three lines after Create. The count shown changes only once a survey
    // runs.
    WriteFile("source.csv", "a,b\r\nc,d\r\ne,f\r\n");
    // The first question is answered No, and the second Yes.
    prompter.answers = {platform::MessageAnswer::No, platform::MessageAnswer::Yes};
    Choose(32781);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, Cp932("再読込しますか？"));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Question);
    // After the No the count stays at the two lines of the first survey.
    EXPECT_EQ(Text(1018), "2");
    Choose(32781);
    // Choosing the item again is answered Yes, and the new survey shows 3.
    EXPECT_EQ(Text(1018), "3");
}

// The button and the File menu's "再読込" item do the same.
class Reload : public MainWindowCommands, public testing::WithParamInterface<int> {
protected:
    // Id 1020 is the menu item and is triggered through the menu. The other id is a button and is
    // clicked.
    void Press(int id)
    {
        if (id == 1020)
            Choose(id);
        else
            window->ItemAs<QAbstractButton>(id)->click();
    }
};

TEST_P(Reload, SurveysTheSourceFileAgainAndShowsTheNewCounts)
{
    Job().SourceFile = WriteFile("source.csv", "a,b\r\n");
    Job().PickMode = 2;
    Window().Create();
    // The new lines have 3, 2 and 1 fields.
    WriteFile("source.csv", "a,b,c\r\nd,e\r\nf\r\n");
    Type(1002, "3");
    // Messages from Create are dropped, so the ones checked come from the reload.
    prompter.messages.clear();
    Press(GetParam());
    EXPECT_EQ(Text(1018), "3");
    EXPECT_EQ(Text(1023), "3");
    // The reload puts control 1002 back to "1" over the typed "3".
    EXPECT_EQ(Text(1002), "1");
    ASSERT_FALSE(prompter.messages.empty());  // the survey's uneven field counts
    // The last message is msg::UnevenFields(1, 3).
    EXPECT_EQ(prompter.messages.back().text, msg::UnevenFields(1, 3));
}

TEST_P(Reload, DoesNothingVisibleWithoutASourceFile)
{
    Window().Create();
    Press(GetParam());
    EXPECT_TRUE(prompter.messages.empty());
    // Without a source file, the reload shows no message and the count stays "0".
    EXPECT_EQ(Text(1018), "0");
}

INSTANTIATE_TEST_SUITE_P(ButtonAndMenu, Reload, testing::Values(1025, 1020));

TEST_F(MainWindowCommands, SwitchingToTheDirectoryModeKeepsATypedSourceFileName)
{
    Window().Create();
    Type(1008, "typed.csv");
    window->ItemAs<QAbstractButton>(1049)->click();
    EXPECT_EQ(Job().DirMode, 1);
    // DirMode becomes 1, and the typed name is kept in control 1008, which is now disabled.
    EXPECT_EQ(Text(1008), "typed.csv");
    EXPECT_FALSE(window->IsItemEnabled(1008));
    EXPECT_TRUE(window->IsItemEnabled(1010));
}

TEST_F(MainWindowCommands, TheModeRadiosSetTheirFieldsAndEnabling)
{
    Window().Create();
    window->ItemAs<QAbstractButton>(1061)->click();
    EXPECT_TRUE(window->IsItemEnabled(1002));
    Type(1002, "5");
    window->ItemAs<QAbstractButton>(1063)->click();
    EXPECT_EQ(Job().PickMode, 1);
    // Radio 1063 sets PickMode to 1, resets control 1002 to "1" over the typed "5" and disables
    // 1035.
    EXPECT_EQ(Text(1002), "1");
    EXPECT_FALSE(window->IsItemEnabled(1035));
    window->ItemAs<QAbstractButton>(1045)->click();
    Type(1005, "2,3");
    EXPECT_TRUE(window->IsItemEnabled(1034));
    window->ItemAs<QAbstractButton>(1044)->click();
    // Radio 1044 empties the field list typed under 1045 and disables its edit.
    EXPECT_EQ(Text(1005), "");
    EXPECT_FALSE(window->IsItemEnabled(1005));
    window->ItemAs<QAbstractButton>(1041)->click();
    EXPECT_TRUE(window->IsItemEnabled(1032));
    window->ItemAs<QAbstractButton>(1052)->click();
    // Radio 1041 enables control 1032, and radio 1052 disables it again.
    EXPECT_FALSE(window->IsItemEnabled(1032));
}

TEST_F(MainWindowCommands, BrowsingForTheSourceFileSurveysItAndKeepsTheCurrentDirectory)
{
    const std::string source = WriteFile("source.csv", "a,b\r\nc,d\r\n");
    Window().Create();
    const QString directory = QDir::currentPath();
    // The first dialog is cancelled and leaves control 1008 empty. The second returns the source,
    // which is surveyed: 2 lines.
    prompter.files = {std::nullopt, source};
    Click(1012);
    EXPECT_EQ(Text(1008), "");
    Click(1012);
    EXPECT_EQ(Text(1008), source);
    EXPECT_EQ(Text(1018), "2");
    ASSERT_EQ(prompter.fileRequests.size(), 2u);
    EXPECT_EQ(prompter.fileRequests[0].kind, platform::FileDialogKind::Open);
    EXPECT_EQ(prompter.fileRequests[0].title, Cp932("元ファイル選択"));
    // Browsing leaves the process's current directory where it was.
    EXPECT_EQ(QDir::currentPath(), directory);
}

TEST_F(MainWindowCommands, BrowsingForTheResultFileSetsItWithoutASurvey)
{
    Window().Create();
    prompter.files = {PathOf("result.txt")};
    Click(1022);
    EXPECT_EQ(Text(1021), PathOf("result.txt"));
    ASSERT_EQ(prompter.fileRequests.size(), 1u);
    EXPECT_EQ(prompter.fileRequests[0].kind, platform::FileDialogKind::Save);
    EXPECT_EQ(prompter.fileRequests[0].title, Cp932("抽出結果ファイル選択"));
    // The result file asks with a save dialog that prompts before overwriting.
    EXPECT_TRUE(prompter.fileRequests[0].options & platform::AskOverwrite);
}

// The result file's dialog starts where a file can be written: at the result
// file while its folder is there, else in the source's folder, else at home.
// (A folder that is gone stands for one that cannot be written: the tests
// may run as the superuser, who can write into any folder there is.)
TEST_F(MainWindowCommands, TheResultFileDialogStartsInAFolderThatCanBeWritten)
{
    const std::string source = WriteFile("source.csv", "a\r\n");
    QDir(folder.path()).mkdir(QStringLiteral("home"));
    const QByteArray home = qgetenv("HOME");
    // HOME is pointed at a folder inside the test folder, so the last fallback has a known path.
    qputenv("HOME", PathOf("home").c_str());
    struct Case {
        std::string ResultFile;
        std::string SourceFile;
        std::string start;
    };
    // The expected start folders: the existing out.txt itself, then the source's folder when no
    // result file is set, again when the result's folder is gone, and HOME when both folders are
    // gone.
    const Case cases[] = {
        {PathOf("out.txt"), source, PathOf("out.txt")},
        {"", source, folder.path().toStdString()},
        {PathOf("gone/out.txt"), source, folder.path().toStdString()},
        {PathOf("gone/out.txt"), PathOf("gone too/source.csv"), PathOf("home")},
    };
    Window().Create();
    for (const Case& c : cases) {
        Job().ResultFile = c.ResultFile;
        Job().SourceFile = c.SourceFile;
        // The changed settings are pushed into the controls before the dialog reads them.
        Window().Refresh();
        prompter.fileRequests.clear();
        // Each dialog is cancelled, so only its request is recorded.
        prompter.files = {std::nullopt};
        Click(1022);
        ASSERT_EQ(prompter.fileRequests.size(), 1u);
        EXPECT_EQ(prompter.fileRequests[0].initialPath, c.start) << c.ResultFile << " " << c.SourceFile;
    }
    // The saved HOME is put back.
    qputenv("HOME", home);
}

TEST_F(MainWindowCommands, TheFolderBrowserNamesTheCurrentFolderInItsTitle)
{
    Job().DirMode = 1;
    Job().SearchDir = folder.path().toStdString();
    Window().Create();
    prompter.folders = {std::nullopt};
    Click(1014);
    ASSERT_EQ(prompter.folderRequests.size(), 1u);
    // The title fills the two %s with the dialog's name and the current SearchDir.
    EXPECT_EQ(prompter.folderRequests[0].title, msg::FillIn(Cp932("%s 【現在のﾌｫﾙﾀﾞ=%s】"), {Cp932("ディレクトリ選択"), Job().SearchDir}));
    // The cancelled dialog leaves control 1010 at SearchDir.
    EXPECT_EQ(Text(1010), Job().SearchDir);
}

TEST_F(MainWindowCommands, ViewingAFileThatDoesNotExistDoesNothing)
{
    Job().ResultFile = PathOf("missing.txt");
    Window().Create();
    Click(1024);
    // A missing file opens nothing and shows no message.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(MainWindowCommands, ViewingAFileOpensItWithTheDesktopAndReportsAFailure)
{
    Job().ResultFile = WriteFile("result.txt", "x\r\n");
    Window().Create();
    // The menu item opens the file first, and then the button with the same id is used.
    Choose(1024);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Job().ResultFile);
    // openResult scripts the outcome of the next open.
    openResult = platform::OpenResult::NoApplication;
    Click(1024);
    ASSERT_EQ(prompter.messages.size(), 1u);
    // Without a viewer on the desktop, the message says what to do about it.
    EXPECT_EQ(prompter.messages[0].text,
              msg::FillIn(Cp932("表示ファイル<%s>が起動出来ませんでした。(%d)\n"
                                "ファイルを表示するプログラムがありません。xdg-utils をインストールするか、"
                                "オプションの「連携アプリケーション」で表示に使うプログラムを設定して下さい。"),
                          {Job().ResultFile, "31"}));
    // A missing viewer adds a second paragraph to the message and passes 31 as its number.
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
    // A file the viewer cannot find is no missing viewer: the message stays as it was.
    prompter.messages.clear();
    openResult = platform::OpenResult::FileNotFound;
    Click(1024);
    ASSERT_EQ(prompter.messages.size(), 1u);
    // A missing file gives the plain message with the number 2.
    EXPECT_EQ(prompter.messages[0].text,
              msg::FillIn(Cp932("表示ファイル<%s>が起動出来ませんでした。(%d)"), {Job().ResultFile, "2"}));
}

TEST_F(MainWindowCommands, AFileNameEditTakesNoLookAlikeSymbolFromAnInputMethod)
{
    // A name on disk must be found as it is: 〜 (U+301C) is not turned into ～.
    Window().Create();
    // The commit event goes straight to edit 1008, as an input method would send it.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("a\u301Cb"));
    QApplication::sendEvent(Window().Item(1008), &commit);
    // A commit containing U+301C is refused whole, and the edit stays empty.
    EXPECT_EQ(platform::WidgetText(*Window().Item(1008)), QString());
    commit.setCommitString(QStringLiteral("a\uFF5Eb"));
    QApplication::sendEvent(Window().Item(1008), &commit);
    // The same name with U+FF5E is taken as it came.
    EXPECT_EQ(platform::WidgetText(*Window().Item(1008)), QStringLiteral("a\uFF5Eb"));
}

}  // namespace
