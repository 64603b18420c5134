// Button 1064 of the main window driven through its real dialogs: the whole
// round trip of a condition list through a file, a failed write, a file that
// cannot be read, and the list view after a refused line.
#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <deque>
#include <functional>

#include "tests/ui/main/MainWindowFixture.h"
#include "ui/dialogs/CRWmodeDlg.h"
#include "ui/dialogs/CStrSelDlg.h"

namespace {

using platform::MessageAnswer;
using testing_support::Cp932;

// Answers the modal dialogs that open one after another, each with the next
// step; a modal dialog beyond the steps is a failure and is cancelled.
class ModalSteps {
public:
    using Step = std::function<void(platform::Dialog&)>;

    explicit ModalSteps(std::deque<Step> steps) : m_steps(std::move(steps))
    {
        // A zero-interval timer keeps firing inside the nested event loop of each modal dialog, so
        // Poll runs while the click that opened the dialog is still blocked.
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }
    // True once every step has been used.
    bool Done() const { return m_steps.empty(); }

private:
    void Poll()
    {
        auto* dialog = dynamic_cast<platform::Dialog*>(QApplication::activeModalWidget());
        // The timer keeps firing while a dialog stays open. The pointer check makes sure each
        // dialog is answered only once, even when a refused OK leaves it showing.
        if (!dialog || dialog == m_answered)
            return;
        m_answered = dialog;
        if (m_steps.empty()) {
            ADD_FAILURE() << "an unexpected dialog opened: " << dialog->windowTitle().toStdString();
            // Rejecting the unexpected dialog lets its event loop end, so the test fails instead
            // of hanging.
            dialog->reject();
            return;
        }
        // The step is popped before it runs. If its click opens the next modal dialog, the Poll
        // calls from that dialog's loop then find the following step at the front.
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(*dialog);
    }

    std::deque<Step> m_steps;
    QTimer m_timer;
    platform::Dialog* m_answered = nullptr;
};

void ClickButton(platform::Dialog& dialog, int id)
{
    QTest::mouseClick(dialog.ItemAs<QAbstractButton>(id), Qt::LeftButton);
}

// The mode dialog: the radio clicked, then OK.
ModalSteps::Step ChooseDirection(int radio)
{
    // In these tests radio 1066 writes the list to a file and 1065 reads one, and id 1 is OK.
    return [radio](platform::Dialog& dialog) {
        EXPECT_NE(dynamic_cast<CRWmodeDlg*>(&dialog), nullptr) << "the mode dialog should open";
        ClickButton(dialog, radio);
        ClickButton(dialog, 1);
    };
}

// The selector: every line selected, then OK; and cancel when it stays open.
void SelectAllAndConfirm(platform::Dialog& dialog)
{
    auto* selector = dynamic_cast<CStrSelDlg*>(&dialog);
    // If the dialog is not the selector, the ASSERT returns at once, so nothing is clicked in the
    // wrong dialog.
    ASSERT_NE(selector, nullptr) << "the selector should open";
    selector->ListBox().setFocus();
    QTest::keyClick(&selector->ListBox(), Qt::Key_A, Qt::ControlModifier);
    ClickButton(dialog, 1);
    // A selector still shown after OK has refused a line, so Cancel closes it and the flow can
    // end.
    if (dialog.isVisible())
        ClickButton(dialog, 2);
}

class ConditionFileFlow : public MainWindowFixture {
protected:
    QTreeWidget& ListView() { return Window().ConditionRows().ListView(); }

    // The four columns of every row.
    std::vector<std::vector<QString>> Rows()
    {
        std::vector<std::vector<QString>> rows;
        for (int row = 0; row < ListView().topLevelItemCount(); ++row) {
            std::vector<QString> columns;
            for (int column = 0; column < 4; ++column)
                columns.push_back(ListView().topLevelItem(row)->text(column));
            rows.push_back(columns);
        }
        return rows;
    }
    std::vector<std::string> SearchStrings()
    {
        std::vector<std::string> strings;
        for (int i = 0; i < Window().Conditions().Count(); ++i)
            strings.push_back(Window().Conditions().At(i).SearchString);
        return strings;
    }
    // The texts are written as UTF-8 and stored as code page 932 bytes, the same form the
    // conditions read from a file take.
    void Add(int SearchNotUse, const char* utf8, int SkipUse, const char* skipUtf8)
    {
        auto condition = std::make_unique<CSearchInf>();
        condition->SearchNotUse = SearchNotUse;
        condition->SearchString = Cp932(utf8);
        condition->SkipUse = SkipUse;
        condition->SkipStr = Cp932(skipUtf8);
        Window().Conditions().Append(std::move(condition));
    }
    void PressConditionFile(std::deque<ModalSteps::Step> steps)
    {
        // The steps live only while the button is pressed. click() returns after every modal
        // dialog it opened has closed, so Done can then check that no step was left over.
        ModalSteps modal(std::move(steps));
        window->ItemAs<QAbstractButton>(1064)->click();
        EXPECT_TRUE(modal.Done()) << "a dialog did not open";
    }
};

TEST_F(ConditionFileFlow, TwentyConditionsSavedDeletedAndReadBackAreTheListAsItWas)
{
    const char* const strings[] = {"東京都*", "大阪", "\"060*", "\"balanced\"", "@第１水準@", "#カナ#", "a?c",
                                   "神奈川", "ソ表", "ABC",   "abc",  "x y",        "福岡*",      "*市",   "札幌",
                                   "京都",   "名古屋", "\"a,b\"", "仙台", "end"};
    const char* const exclusions[] = {"", "*府*", "x,y", "*区,*市,*町", "\"q\",r"};
    // When i % 3 is 1, SearchNotUse is 1. When i % 5 is 0, SkipUse is 0. The exclusion strings
    // repeat every five conditions, so the mix covers each flag and each exclusion.
    for (int i = 0; i < 20; ++i)
        Add(i % 3 == 1 ? 1 : 0, strings[i], i % 5 == 0 ? 0 : 1, exclusions[i % 5]);
    Window().Create();
    ASSERT_EQ(ListView().topLevelItemCount(), 20);
    const auto rowsBefore = Rows();
    std::vector<CSearchInf> before;
    for (int i = 0; i < 20; ++i)
        before.push_back(Window().Conditions().At(i));

    const std::string file = PathOf("conditions.txt");
    prompter.files = {file};
    PressConditionFile({ChooseDirection(1066)});
    EXPECT_TRUE(prompter.messages.empty());
    // Condition 0 is written as "0,東京都*,0," with an empty exclusion, condition 1 as "1,大阪,1,*府*",
    // and condition 2 keeps its lone quote and the comma inside its exclusion. Every line ends in
    // CR LF.
    const std::string firstLines = Cp932("0,東京都*,0,\r\n1,大阪,1,*府*\r\n0,\"060*,1,x,y\r\n");
    EXPECT_EQ(ReadFile(file).substr(0, firstLines.size()), firstLines);

    ListView().setFocus();
    // Ctrl+A then Delete in the list view removes every condition, so reading back starts from an
    // empty list.
    QTest::keyClick(&ListView(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&ListView(), Qt::Key_Delete);
    ASSERT_EQ(Window().Conditions().Count(), 0);
    ASSERT_EQ(ListView().topLevelItemCount(), 0);

    prompter.files = {file};
    PressConditionFile({[](platform::Dialog& mode) {
                            // With the list empty, writing is disabled, and OK alone reads the
                            // file.
                            EXPECT_FALSE(mode.IsItemEnabled(1066));
                            ClickButton(mode, 1);
                        },
                        SelectAllAndConfirm});
    EXPECT_TRUE(prompter.messages.empty());
    ASSERT_EQ(Window().Conditions().Count(), 20);
    // Every field of every condition comes back as it was, quotes and commas included, and
    // WildMode is 1 for each of them.
    for (int i = 0; i < 20; ++i) {
        const CSearchInf& read = Window().Conditions().At(i);
        EXPECT_EQ(read.SearchNotUse, before[i].SearchNotUse) << i;
        EXPECT_EQ(read.WildMode, 1) << i;
        EXPECT_EQ(read.SearchString, before[i].SearchString) << i;
        EXPECT_EQ(read.SkipUse, before[i].SkipUse) << i;
        EXPECT_EQ(read.SkipStr, before[i].SkipStr) << i;
    }
    EXPECT_EQ(Rows(), rowsBefore);
}

TEST_F(ConditionFileFlow, ReadingOverConditionsAsksAndTheListViewShowsTheConditionsRead)
{
    Add(0, "old", 0, "");
    Window().Create();
    const std::string file = WriteFile("in.txt", Cp932("0,新,1,x,y\r\n\r\n\"060*\r\n"));
    // The existing condition makes the program ask before reading over it, and the scripted answer
    // is Yes.
    prompter.answers = {MessageAnswer::Yes};
    prompter.files = {file};
    PressConditionFile({ChooseDirection(1065), SelectAllAndConfirm});
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Question);
    // The empty line yields no condition, and the one-field line keeps its lone quote.
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{Cp932("新"), "\"060*"}));
    ASSERT_EQ(ListView().topLevelItemCount(), 2);
    // The exclusion string keeps its comma in column 3.
    EXPECT_EQ(ListView().topLevelItem(0)->text(3), QStringLiteral("x,y"));
    EXPECT_EQ(ListView().topLevelItem(1)->text(2), QStringLiteral("と一致"));
}

TEST_F(ConditionFileFlow, AFileSavedInUtf8IsReadAsUtf8AndTheListHoldsItsConditions)
{
    Window().Create();
    // Read as code page 932 bytes, the line would be the condition "0".
    const std::string file = WriteFile("utf8.txt", "\xEF\xBB\xBF" "0,大阪府,1,*市\r\n");
    // The list starts empty, so no overwrite question is asked and no message is expected at all.
    prompter.files = {file};
    PressConditionFile({ChooseDirection(1065), SelectAllAndConfirm});
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{Cp932("大阪府")}));
    ASSERT_EQ(ListView().topLevelItemCount(), 1);
    EXPECT_EQ(ListView().topLevelItem(0)->text(0), QStringLiteral("大阪府"));
}

TEST_F(ConditionFileFlow, CancellingTheSelectorAfterARefusedLineLeavesTheListViewInStepWithTheList)
{
    Add(0, "X", 0, "");
    Add(0, "Y", 0, "");
    Window().Create();
    const std::string file = WriteFile("in.txt", "A\r\nB,1\r\nC\r\n");
    // Message 0 is the overwrite question. Message 1 is the refusal of "B,1", after which
    // SelectAllAndConfirm cancels the selector.
    prompter.answers = {MessageAnswer::Yes};
    prompter.files = {file};
    PressConditionFile({ChooseDirection(1065), SelectAllAndConfirm});
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[1].text.rfind(Cp932("ファイル項目数(2)"), 0), 0u);
    // "X" and "Y" are gone, and "A", taken before the refused line, remains. The list view shows
    // exactly that one row.
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"A"}));
    ASSERT_EQ(ListView().topLevelItemCount(), 1);
    EXPECT_EQ(ListView().topLevelItem(0)->text(0), QStringLiteral("A"));
}

TEST_F(ConditionFileFlow, AFailedWriteIsReportedWithTheFileAndTheReasonAndTheListStays)
{
    Add(0, "A", 1, "x,y");
    Add(1, "B", 0, "");
    Window().Create();
    const auto rowsBefore = Rows();
    // On /dev/full the file opens but the write fails with ENOSPC. The message carries the path
    // and the system's reason text.
    prompter.files = {std::string("/dev/full")};
    PressConditionFile({ChooseDirection(1066)});
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, Cp932("/dev/full ファイルに書き込めませんでした。(No space left on device)"));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"A", "B"}));
    // After the failed write, both the list and the rows of the list view are unchanged.
    EXPECT_EQ(Rows(), rowsBefore);
}

TEST_F(ConditionFileFlow, AFileThatCannotBeCreatedIsReportedByName)
{
    Add(0, "A", 0, "");
    Window().Create();
    // The folder "no folder" does not exist, so the open fails and no file is left behind.
    const std::string file = PathOf("no folder/c.txt");
    prompter.files = {file};
    PressConditionFile({ChooseDirection(1066)});
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, file + Cp932(" ファイルがオープン出来ません。"));
    EXPECT_FALSE(Exists(file));
}

TEST_F(ConditionFileFlow, AFileThatCannotBeReadIsReportedAndNoSelectorOpens)
{
    Add(0, "kept", 0, "");
    Window().Create();
    // A folder passes for an existing file in the file dialog but cannot be read.
    const std::string folderPath = folder.path().toStdString();
    // The Yes goes to the overwrite question asked because "kept" is in the list. There is no
    // selector step, so a selector that opened would be reported as unexpected.
    prompter.answers = {MessageAnswer::Yes};
    prompter.files = {folderPath};
    PressConditionFile({ChooseDirection(1065)});
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[1].text, folderPath + Cp932(" ファイルがオープン出来ません。"));
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(ListView().topLevelItemCount(), 1);
}

TEST_F(ConditionFileFlow, AListWithAConditionTheFileCannotCarryIsNotWrittenAndTheModeDialogStaysOpen)
{
    Add(0, "A", 0, "");
    // The comma in "a,1" is checked before any file is chosen.
    Add(0, "a,1", 0, "");
    Window().Create();
    const std::string file = PathOf("c.txt");
    prompter.files = {file};
    bool stayedOpen = false;
    PressConditionFile({[&stayedOpen](platform::Dialog& mode) {
        ClickButton(mode, 1066);
        ClickButton(mode, 1);
        // After the refusal the mode dialog is still shown and no file dialog has been asked for.
        // Cancel then closes it.
        stayedOpen = mode.isVisible();
        ClickButton(mode, 2);
    }});
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, Cp932("検索文字列(a,1)はカンマを含むため、ファイルに保存できません。"));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
    EXPECT_TRUE(prompter.fileRequests.empty());
    EXPECT_FALSE(Exists(file));
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"A", "a,1"}));
}

// The dialog of the file to write starts in the source's folder while it can
// be written, else in the result file's (a folder that is gone cannot be).
TEST_F(ConditionFileFlow, TheSaveDialogStartsInAFolderThatCanBeWritten)
{
    Add(0, "A", 0, "");
    Job().SourceFile = WriteFile("source.csv", "A\r\n");
    Job().ResultFile = PathOf("out.txt");
    Window().Create();
    // nullopt answers the file dialog as cancelled, so only the requested starting folder is
    // checked.
    prompter.files = {std::nullopt};
    PressConditionFile({[](platform::Dialog& mode) {
        ClickButton(mode, 1066);
        ClickButton(mode, 1);
        ClickButton(mode, 2);
    }});
    ASSERT_EQ(prompter.fileRequests.size(), 1u);
    EXPECT_EQ(prompter.fileRequests[0].initialPath, folder.path().toStdString());

    QDir(folder.path()).mkdir(QStringLiteral("results"));
    Job().SourceFile = PathOf("gone/source.csv");
    Job().ResultFile = PathOf("results/out.txt");
    // Refresh makes the window use the changed source and result paths before the button is
    // pressed again.
    Window().Refresh();
    prompter.fileRequests.clear();
    prompter.files = {std::nullopt};
    PressConditionFile({[](platform::Dialog& mode) {
        ClickButton(mode, 1066);
        ClickButton(mode, 1);
        ClickButton(mode, 2);
    }});
    ASSERT_EQ(prompter.fileRequests.size(), 1u);
    // The source's folder no longer exists, so the folder of the result file is offered instead.
    EXPECT_EQ(prompter.fileRequests[0].initialPath, PathOf("results"));
}

// A file beyond the limits of condition input (here a line of commas longer
// than 64 KiB) is refused as a read error naming the file, the line and the
// limit, before any line is offered.
TEST_F(ConditionFileFlow, AFileBeyondTheLimitsIsRefusedNamingTheLineAndNoSelectorOpens)
{
    Add(0, "kept", 0, "");
    Window().Create();
    // The second line is one comma longer than 64 KiB.
    const std::string file = WriteFile("long.txt", "A\r\n" + std::string(64 * 1024 + 1, ',') + "\r\n");
    prompter.answers = {MessageAnswer::Yes};
    prompter.files = {file};
    PressConditionFile({ChooseDirection(1065)});
    // Message 0 is the overwrite question, and message 1 is the read error.
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[1].text, Cp932(("ファイル(" + file + ")読込エラー(line 2 is longer than 64 KiB)").c_str()));
    EXPECT_EQ(prompter.messages[1].icon, platform::MessageIcon::Stop);
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"kept"}));
}

TEST_F(ConditionFileFlow, CancellingTheModeDialogChangesNothing)
{
    Add(0, "kept", 0, "");
    Window().Create();
    // Cancel on the mode dialog asks for no file and shows no message, and the list is left as it
    // was.
    PressConditionFile({[](platform::Dialog& mode) { ClickButton(mode, 2); }});
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(prompter.fileRequests.empty());
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"kept"}));
}

}  // namespace
