// The condition file's mode dialog: the direction radios, the question before
// conditions are replaced, the file dialogs it opens and the current directory
// kept across them.
#include "ui/dialogs/CRWmodeDlg.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/platform/window/support/ScriptedPrompter.h"

namespace {

using platform::MessageAnswer;
using testing_support::Cp932;

// Ids of the two direction radio buttons.
constexpr int ReadRadio = 1065;
constexpr int WriteRadio = 1066;

class CRWmodeDlgTest : public testing::Test {
protected:
    // conditionCount is the number of conditions currently listed; with 0 the write radio is
    // expected to be disabled.
    CRWmodeDlg& Open(int conditionCount)
    {
        m_dialog = std::make_unique<CRWmodeDlg>(conditionCount);
        m_dialog->Create();
        return *m_dialog;
    }
    CRWmodeDlg& Dialog() { return *m_dialog; }
    void Click(int id) { QTest::mouseClick(Dialog().ItemAs<QAbstractButton>(id), Qt::LeftButton); }
    // Unlike Open(int), which builds a new dialog, this overload only reports whether the current
    // dialog is still showing.
    bool Open() const { return m_dialog->isVisible(); }

    testing_support::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped{prompter};

private:
    std::unique_ptr<CRWmodeDlg> m_dialog;
};

TEST_F(CRWmodeDlgTest, OpensWithItsCaptionAndReadingChosen)
{
    Open(3);
    EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("検索文字列入出力モード"));
    // IsChecked reports 1 or 0 rather than a bool.
    EXPECT_EQ(Dialog().IsChecked(ReadRadio), 1);
    EXPECT_EQ(Dialog().IsChecked(WriteRadio), 0);
    EXPECT_TRUE(Dialog().IsItemEnabled(WriteRadio));
}

TEST_F(CRWmodeDlgTest, WithAnEmptyListTheWriteRadioIsDisabledAndReadingAsksNoQuestion)
{
    Open(0);
    EXPECT_FALSE(Dialog().IsItemEnabled(WriteRadio));
    // A mouse click on the disabled radio changes nothing, so reading stays chosen.
    Click(WriteRadio);
    EXPECT_EQ(Dialog().IsChecked(ReadRadio), 1);
    prompter.files = {std::string("/data/c.txt")};
    Click(1);
    EXPECT_TRUE(prompter.messages.empty());
    ASSERT_EQ(prompter.fileRequests.size(), 1u);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Dialog().result(), 1);
    EXPECT_EQ(Dialog().Chosen(), CRWmodeDlg::ReadFromFile);
    EXPECT_EQ(Dialog().Path(), "/data/c.txt");
}

TEST_F(CRWmodeDlgTest, ReadingOverConditionsAsksFirstAndNoKeepsTheDialogOpenWithoutAFileDialog)
{
    Open(2);
    // Answers are used in order: No for the first OK and Yes for the second.
    prompter.answers = {MessageAnswer::No, MessageAnswer::Yes};
    Click(1);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, Cp932("現在の検索文字は全て削除されます。ファイル読み込みしますか？"));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Question);
    EXPECT_EQ(prompter.messages[0].buttons, platform::MessageButtons::YesNo);
    // After No, no file dialog opens and the dialog stays up.
    EXPECT_TRUE(prompter.fileRequests.empty());
    EXPECT_TRUE(Open());

    prompter.files = {std::string("/data/c.txt")};
    Click(1);
    EXPECT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.fileRequests.size(), 1u);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Dialog().Path(), "/data/c.txt");
}

TEST_F(CRWmodeDlgTest, WritingAsksNoQuestionAndEndsWithTheChosenFile)
{
    Open(2);
    Click(WriteRadio);
    prompter.files = {std::string("/data/saved.txt")};
    Click(1);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(Open());
    EXPECT_EQ(Dialog().result(), 1);
    EXPECT_EQ(Dialog().Chosen(), CRWmodeDlg::WriteToFile);
    EXPECT_EQ(Dialog().Path(), "/data/saved.txt");
}

TEST_F(CRWmodeDlgTest, EachDirectionOpensItsFileDialogWithItsTitleTheFilterAndNoPresetFile)
{
    struct Case {
        int radio;
        platform::FileDialogKind kind;
        const char* title;
        unsigned options;
    };
    const Case cases[] = {
        {ReadRadio, platform::FileDialogKind::Open, "検索文字列の読込", platform::FileMustExist | platform::PathMustExist},
        {WriteRadio, platform::FileDialogKind::Save, "検索文字列の保存", platform::PathMustExist | platform::AskOverwrite},
    };
    for (const Case& c : cases) {
        // Each round clears the requests and scripts a Yes, which only the reading round uses, for
        // the question asked over its one existing condition.
        prompter.fileRequests.clear();
        prompter.answers = {MessageAnswer::Yes};
        prompter.files = {std::string("/data/c.txt")};
        Open(1);
        Click(c.radio);
        Click(1);
        ASSERT_EQ(prompter.fileRequests.size(), 1u) << c.title;
        const platform::FileDialogRequest& request = prompter.fileRequests[0];
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.title, Cp932(c.title));
        EXPECT_EQ(request.filter, Cp932("ﾃｷｽﾄﾌｧｲﾙ(*.txt;*.csv;*.dat)|*.txt;*.csv;*.dat|全てのﾌｧｲﾙ(*.*)|*.*||"));
        // Neither direction presets a file name.
        EXPECT_EQ(request.initialPath, "");
        EXPECT_EQ(request.options, c.options) << c.title;
    }
}

TEST_F(CRWmodeDlgTest, TheCurrentDirectoryComesBackAfterTheFileDialogAndACancelKeepsTheDialogOpen)
{
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    // Runs while each file dialog is open and moves the current directory. The checks below then
    // show that the dialog restores it both when the file dialog is cancelled and when it returns
    // a file.
    prompter.whileFileDialogOpen = [&] { QDir::setCurrent(elsewhere.path()); };
    // The first OK is cancelled and leaves the dialog open; the second picks a file and ends it.
    prompter.files = {std::nullopt, std::string("/data/c.txt")};
    Open(0);
    Click(1);
    EXPECT_TRUE(Open());
    EXPECT_EQ(QDir::currentPath(), before);
    Click(1);
    EXPECT_FALSE(Open());
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_EQ(prompter.fileRequests.size(), 2u);
}

TEST_F(CRWmodeDlgTest, WritingAnEmptyListIsRefusedWithItsMessageAndTheDialogStays)
{
    Open(0);
    // The radio is disabled; a check set in spite of it still meets the refusal.
    Dialog().SetCheck(WriteRadio, 1);
    Click(1);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, Cp932("出力する検索文字が１件も有りません。"));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
    EXPECT_TRUE(prompter.fileRequests.empty());
    EXPECT_TRUE(Open());
}

TEST_F(CRWmodeDlgTest, CancelEndsWithoutAFileDialog)
{
    Open(4);
    Click(2);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Dialog().result(), 2);
    EXPECT_TRUE(prompter.fileRequests.empty());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(CRWmodeDlgTest, APictureOfTheDialogWithAnEmptyList)
{
    Open(0);
    const QImage picture = Dialog().grab().toImage();
    // The folder comes from a build-time macro; mkpath on "." creates the folder itself when it is
    // missing.
    const QDir folder(QStringLiteral(LODESTREL_PICTURES_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(picture.save(folder.filePath(QStringLiteral("condition-file-mode.png"))));
    EXPECT_GT(picture.width(), 200);
}

}  // namespace
