// The companion set-up driven for real: the path edit, browsing, a dropped
// file, OK and Cancel.
#include "ui/dialogs/CAplSetDlg.h"

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/window/WindowPrompter.h"
#include "tests/platform/window/support/DropUrls.h"
#include "tests/platform/window/support/ScriptedPrompter.h"

namespace {

using testing_support::Cp932;

// Each test gets a fresh fixture, so the scripted prompter starts empty and no dialog exists until
// Open is called.
class CompanionSetUp : public testing::Test {
protected:
    // Builds and shows a new dialog for the given program path. Assigning to m_dialog destroys any
    // dialog from an earlier loop round, so each round starts from the constructor's state.
    CAplSetDlg& Open(const std::string& AplName)
    {
        m_dialog = std::make_unique<CAplSetDlg>(AplName);
        m_dialog->Create();
        return *m_dialog;
    }
    CAplSetDlg& Dialog() { return *m_dialog; }
    // Reads the edit with id 1003. It gives "?" when ItemText has no value, which matches no
    // expected path, so such a comparison fails visibly.
    std::string Path() const { return m_dialog->ItemText(1003).value_or("?"); }
    // QAbstractButton::click emits the usual click signals without sending a mouse event.
    void Click(int id) { m_dialog->ItemAs<QAbstractButton>(id)->click(); }
    bool Closed() const { return !m_dialog->isVisible(); }

    testing_support::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped{prompter};

private:
    // Declared last, so it is destroyed before scoped and prompter and the dialog never outlives
    // the prompter it ran with.
    std::unique_ptr<CAplSetDlg> m_dialog;
};

TEST_F(CompanionSetUp, OpensWithTheCurrentProgram)
{
    Open("/usr/bin/mousepad");
    EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("連携アプリケーション登録"));
    EXPECT_EQ(Path(), "/usr/bin/mousepad");
}

TEST_F(CompanionSetUp, BrowsingStartsAtTheTypedPathAndTakesTheChosenProgram)
{
    Open("/usr/bin/mousepad");
    Dialog().SetItemText(1003, "/usr/local/bin/viewer");
    // One scripted answer for the single file dialog the click is expected to open.
    prompter.files = {std::string("/usr/bin/gedit")};
    Click(1120);
    EXPECT_EQ(Path(), "/usr/bin/gedit");
    ASSERT_EQ(prompter.fileRequests.size(), 1u);
    const platform::FileDialogRequest& request = prompter.fileRequests[0];
    EXPECT_EQ(request.kind, platform::FileDialogKind::Open);
    EXPECT_EQ(request.title, Cp932("連携アプリ選択"));
    // The filter is pairs of a description and a pattern joined by bars and ended by a double bar,
    // compared as code page 932 bytes.
    EXPECT_EQ(request.filter, Cp932("実行ﾌｧｲﾙ|*|全てのﾌｧｲﾙ(*.*)|*.*||"));
    // Browsing starts from the edit's text at click time, not from the path the dialog was opened
    // with.
    EXPECT_EQ(request.initialPath, "/usr/local/bin/viewer");
    EXPECT_EQ(request.options, platform::FileMustExist | platform::PathMustExist | platform::ExecutablesFirst);
}

TEST_F(CompanionSetUp, ACancelledBrowseLeavesThePathAsTyped)
{
    Open("");
    Dialog().SetItemText(1003, "typed");
    // std::nullopt scripts a file dialog that returns no file, as when it is cancelled.
    prompter.files = {std::nullopt};
    Click(1120);
    EXPECT_EQ(Path(), "typed");
    EXPECT_FALSE(Closed());
}

TEST_F(CompanionSetUp, ADroppedFileBecomesThePathAFolderDoesNot)
{
    QTemporaryDir folder;
    QFile program(folder.filePath(QStringLiteral("viewer")));
    program.open(QIODevice::WriteOnly);
    program.close();
    Open("before");
    // The folder is dropped first and must leave the edit as it was; only the empty regular file
    // created above replaces the text.
    testing_support::DropUrls(*Dialog().Item(1003), {QUrl::fromLocalFile(folder.path())});
    EXPECT_EQ(Path(), "before");
    testing_support::DropUrls(*Dialog().Item(1003), {QUrl::fromLocalFile(program.fileName())});
    EXPECT_EQ(Path(), program.fileName().toStdString());
}

TEST_F(CompanionSetUp, OkTakesAFileThatOpensAndAnEmptyPathWhichRemovesTheCompanion)
{
    QTemporaryDir folder;
    const QString viewer = folder.filePath(QStringLiteral("viewer"));
    QFile program(viewer);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    // Both rounds share the fixture, so messages gathered over both are checked once after the
    // loop; the empty string is accepted too and comes back as an empty AplName.
    for (const std::string& typed : {viewer.toStdString(), std::string()}) {
        Open("/usr/bin/mousepad");
        Dialog().SetItemText(1003, typed);
        Click(1);
        EXPECT_TRUE(Closed()) << typed;
        EXPECT_EQ(Dialog().result(), 1) << typed;
        EXPECT_EQ(Dialog().AplName(), typed);
    }
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(CompanionSetUp, OkWithAPathThatDoesNotOpenSaysSoAndStaysOpen)
{
    QTemporaryDir folder;
    const std::string missing = folder.filePath(QStringLiteral("not-installed-yet")).toStdString();
    // Three paths that name no existing file: a missing file, a command with an argument and a
    // folder. Messages are cleared each round because the prompter lasts for the whole test.
    for (const std::string& typed : {missing, std::string("gedit --new-window"), folder.path().toStdString()}) {
        prompter.messages.clear();
        Open("/usr/bin/mousepad");
        Dialog().SetItemText(1003, typed);
        Click(1);
        EXPECT_FALSE(Closed()) << typed;
        ASSERT_EQ(prompter.messages.size(), 1u) << typed;
        EXPECT_EQ(prompter.messages[0].text, typed + Cp932("が存在しません。入力を確認して下さい。"));
        EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
        EXPECT_EQ(Path(), typed);
        // Cancel still works after the refusal and ends the round with result 2.
        Click(2);
        EXPECT_EQ(Dialog().result(), 2);
    }
}

TEST_F(CompanionSetUp, CancelEndsWithCancel)
{
    Open("/usr/bin/mousepad");
    Dialog().SetItemText(1003, "other");
    Click(2);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Dialog().result(), 2);
}

}  // namespace
