// Menu item 32782 "連携アプリケーション" of the main window: the set-up dialog
// opened modally and answered, AplName afterwards, the menu's check mark and
// the "連携アプリを起動する" box.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTimer>

#include "platform/window/MenuBar.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/dialogs/CAplSetDlg.h"

namespace {

using testing_support::Cp932;

class CompanionMenu : public MainWindowFixture {
protected:
    // Chooses the menu item; as soon as the set-up dialog is open, the path is
    // typed (when given) and the dialog is ended with button.
    void SetUpCompanion(std::optional<std::string> typed, int button)
    {
        opened = false;
        QTimer::singleShot(0, [this, typed, button] {
            auto* dialog = dynamic_cast<CAplSetDlg*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            opened = true;
            shownName = dialog->ItemText(1003).value_or("?");
            if (typed)
                dialog->SetItemText(1003, *typed);
            dialog->ItemAs<QAbstractButton>(button)->click();
            // A refused path keeps the dialog open: cancel it, so the test goes on.
            stayedOpen = dialog->isVisible();
            if (stayedOpen)
                dialog->ItemAs<QAbstractButton>(2)->click();
        });
        Window().Menu()->Item(32782)->trigger();
        EXPECT_TRUE(opened);
    }
    bool Ticked() const { return window->IsMenuChecked(32782); }
    void ClickAplExec() { window->ItemAs<QAbstractButton>(1121)->click(); }

    bool opened = false;
    bool stayedOpen = false;
    std::string shownName;
};

TEST_F(CompanionMenu, OkSetsTheProgramAndTicksTheMenuAndTheRunCheckBoxCanBeTickedThen)
{
    const std::string viewer = WriteFile("viewer", "");
    Window().Create();
    ClickAplExec();
    EXPECT_EQ(Job().AplExec, 0);
    SetUpCompanion(viewer, 1);
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(shownName, "");
    EXPECT_EQ(Job().AplName, viewer);
    EXPECT_TRUE(Ticked());
    ClickAplExec();
    EXPECT_EQ(window->IsChecked(1121), 1);
    EXPECT_EQ(Job().AplExec, 1);
}

TEST_F(CompanionMenu, CancelChangesNothingAndTheTickStaysWhileAProgramIsSet)
{
    const std::string viewer = WriteFile("viewer", "");
    Job().AplName = viewer;
    Job().AplExec = 1;
    Window().Create();
    ASSERT_TRUE(Ticked());
    SetUpCompanion("/usr/bin/other", 2);
    EXPECT_EQ(shownName, viewer);
    EXPECT_EQ(Job().AplName, viewer);
    EXPECT_TRUE(Ticked());
    EXPECT_EQ(window->IsChecked(1121), 1);
    // And again with OK on the same name.
    SetUpCompanion(std::nullopt, 1);
    EXPECT_FALSE(stayedOpen);
    EXPECT_TRUE(Ticked());
}

TEST_F(CompanionMenu, AnEmptyNameRemovesTheProgramItsTickAndTheRunCheckBoxsTick)
{
    Job().AplName = "/usr/bin/mousepad";
    Job().AplExec = 1;
    Window().Create();
    SetUpCompanion("", 1);
    EXPECT_EQ(Job().AplName, "");
    EXPECT_FALSE(Ticked());
    EXPECT_EQ(Job().AplExec, 0);
    EXPECT_EQ(window->IsChecked(1121), 0);
    ClickAplExec();
    EXPECT_EQ(window->IsChecked(1121), 0);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(CompanionMenu, AMissingProgramIsRefusedAndTheStoredOneStays)
{
    Job().AplName = "/usr/bin/mousepad";
    Window().Create();
    SetUpCompanion(PathOf("no-such-viewer"), 1);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, PathOf("no-such-viewer") + Cp932("が存在しません。入力を確認して下さい。"));
    EXPECT_EQ(Job().AplName, "/usr/bin/mousepad");
}

TEST_F(CompanionMenu, TheSetProgramIsWhatTheViewCommandsStart)
{
    const std::string source = WriteFile("source.csv", "a\r\n");
    // A file that exists but is no program passes the set-up and fails to start.
    const std::string notAProgram = WriteFile("not-a-program", "text");
    Job().SourceFile = source;
    Window().Create();
    SetUpCompanion(notAProgram, 1);
    EXPECT_FALSE(stayedOpen);
    prompter.messages.clear();
    Click(1019);
    // The program is checked when it is started: the launch reports it.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.messages[0].text.find(notAProgram), std::string::npos);
    EXPECT_TRUE(opened);
}

}  // namespace
