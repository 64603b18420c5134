// The condition list on the main window's list view, driven with clicks and
// keys; the condition editor is a script here (CStrAddDlgTest tests it).
#include "ui/main/ConditionList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/main/ListHost.h"
#include "tests/platform/window/support/Typing.h"
#include "platform/window/EditedText.h"
#include "tests/platform/window/support/ScriptedPrompter.h"

namespace {

using testing_support::ListHost;
using testing_support::Cp932;

// Builds one condition for the list. The defaults are notUse 0 and wildMode 1 with no exclusion,
// which the column table below shows as 有効 / を含む, so most tests pass only the search string.
std::unique_ptr<CSearchInf> Condition(const std::string& searchString, int notUse = 0, int wildMode = 1,
                                      int skipUse = 0, const std::string& skipStr = "")
{
    // Returned as a unique_ptr so that it can go straight into conditions.Append without a named
    // variable.
    auto condition = std::make_unique<CSearchInf>();
    condition->SearchNotUse = notUse;
    condition->WildMode = wildMode;
    condition->SearchString = searchString;
    condition->SkipUse = skipUse;
    condition->SkipStr = skipStr;
    return condition;
}

// Each test gets its own ListHost. The scripted prompter is installed for the test's lifetime and
// records every message instead of showing it.
class ConditionListTest : public testing::Test {
protected:
    // Conditions "c1" to "cN" (N = count), then the window open.
    void OpenWith(int count)
    {
        // The conditions must be in the list before Create, because the window builds its rows
        // from the list when it opens; count 3 gives c1, c2 and c3.
        for (int i = 1; i <= count; ++i)
            host.conditions.Append(Condition("c" + std::to_string(i)));
        host.Create();
    }

    QTreeWidget& List() { return host.list.ListView(); }
    // Dereferences topLevelItem unchecked, so position must be a row that exists (0 to row count
    // minus 1).
    QTreeWidgetItem& Row(int position) { return *List().topLevelItem(position); }
    QPoint RowCentre(int position)
    {
        // Scrolling first keeps the row's visual rectangle inside the viewport; with MaxCount rows
        // a row below the fold would give a point the click cannot reach.
        List().scrollToItem(&Row(position));
        return List().visualItemRect(&Row(position)).center();
    }

    void ClickRow(int position, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Clicks in viewport coordinates; with Qt::ControlModifier the click adds or removes the
        // row in the extended selection instead of replacing it.
        QTest::mouseClick(List().viewport(), Qt::LeftButton, modifiers, RowCentre(position));
    }
    // What the window system delivers for a double click: press, release, press, double click, release.
    void DoubleClickRow(int position, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* viewport = List().viewport();
        const QPoint at = RowCentre(position);
        // mouseClick supplies the first press and release, so together with the three calls below
        // the list sees the full five-event sequence described above.
        QTest::mouseClick(viewport, Qt::LeftButton, modifiers, at);
        QTest::mousePress(viewport, Qt::LeftButton, modifiers, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, modifiers, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, at);
    }
    // id is the control's dialog id, and ItemAs gives it as a button so that QTest can click it.
    void Click(int id) { QTest::mouseClick(host.ItemAs<QAbstractButton>(id), Qt::LeftButton); }
    void PressKeyInList(Qt::Key key)
    {
        // The key goes to the list only while it has focus, as it would for a user.
        List().setFocus();
        QTest::keyClick(&List(), key);
    }

    // Positions come out in ascending order, which lets tests compare against a sorted vector.
    std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        for (int position = 0; position < List().topLevelItemCount(); ++position)
            if (Row(position).isSelected())
                rows.push_back(position);
        return rows;
    }
    // Reads the condition list itself rather than the view, so expectations check the stored data.
    std::vector<std::string> SearchStrings()
    {
        std::vector<std::string> strings;
        for (int position = 0; position < host.conditions.Count(); ++position)
            strings.push_back(host.conditions.At(position).SearchString);
        return strings;
    }

    // Row i shows condition i, for every i, and there are as many rows as conditions.
    void ExpectRowsAgreeWithList()
    {
        // ASSERT stops the test here if the counts differ, so the loop below never asks for a row
        // that does not exist.
        ASSERT_EQ(List().topLevelItemCount(), host.conditions.Count());
        // Compares against ShownText of the stored string, the conversion the view uses to display
        // it.
        for (int position = 0; position < host.conditions.Count(); ++position)
            EXPECT_EQ(Row(position).text(0), platform::ShownText(host.conditions.At(position).SearchString)) << position;
    }

    testing_support::ScriptedPrompter prompter;
    // Declared after prompter, so it is built after the prompter and destroyed before it: the
    // installed prompter outlives its installation.
    platform::ScopedPrompter scoped{prompter};
    // Declared last, so the window is destroyed first, while the scripted prompter is still
    // installed.
    ListHost host;
};

TEST_F(ConditionListTest, TheColumnsHaveTheirHeadersWidthsAndAlignments)
{
    // One row is enough to check that the row cells share each header's alignment.
    OpenWith(1);
    struct Expected {
        QString header;
        int width;
        Qt::Alignment alignment;
    };
    const Expected columns[] = {
        {"検索文字列", 190, Qt::AlignLeft},
        {"状態", 50, Qt::AlignHCenter},
        {"モード", 50, Qt::AlignHCenter},
        {"除外文字列", 110, Qt::AlignLeft},
    };
    ASSERT_EQ(List().columnCount(), 4);
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(List().headerItem()->text(column), columns[column].header);
        EXPECT_EQ(List().header()->sectionSize(column), columns[column].width);
        // Masks to the horizontal bits so that vertical alignment flags cannot make the comparison
        // fail.
        EXPECT_EQ(Qt::Alignment(List().headerItem()->textAlignment(column)) & Qt::AlignHorizontal_Mask,
                  columns[column].alignment);
        EXPECT_EQ(Qt::Alignment(Row(0).textAlignment(column)) & Qt::AlignHorizontal_Mask, columns[column].alignment);
    }
    // Extended selection is what lets Control-clicks build the multi-row selections used by the
    // delete and double-click tests.
    EXPECT_EQ(List().selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(ConditionListTest, EachRowShowsItsConditionsTextsInTheFourColumns)
{
    struct Case {
        int notUse, wildMode;
        std::string searchString;
        int skipUse;
        std::string skipStr;
        int allSkipNoUse;
        QStringList columns;
    };
    // Read from the table: only notUse 1 shows 無効, and 0 and 2 both show 有効. Mode shows と一致 only
    // when wildMode is 1 and the string has * or ?; wildMode 0 keeps を含む even for a*c. The
    // exclusion text shows only when SkipUse is 1 and AllSkipNoUse is 0.
    const std::vector<Case> cases = {
        {0, 1, "abc", 0, "", 0, {"abc", "有効", "を含む", ""}},
        {1, 1, "abc", 0, "", 0, {"abc", "無効", "を含む", ""}},
        {2, 1, "abc", 0, "", 0, {"abc", "有効", "を含む", ""}},
        {0, 1, "a*c", 0, "", 0, {"a*c", "有効", "と一致", ""}},
        {0, 1, "a?c", 0, "", 0, {"a?c", "有効", "と一致", ""}},
        {0, 0, "a*c", 0, "", 0, {"a*c", "有効", "を含む", ""}},
        {0, 1, "abc", 1, "x,y*", 0, {"abc", "有効", "を含む", "x,y*"}},
        {0, 1, "abc", 0, "x,y*", 0, {"abc", "有効", "を含む", ""}},
        {0, 1, "abc", 1, "x,y*", 1, {"abc", "有効", "を含む", ""}},
        {0, 1, Cp932("東京*"), 1, Cp932("大阪,ソ"), 0, {"東京*", "有効", "と一致", "大阪,ソ"}},
    };
    for (const Case& c : cases) {
        // A fresh window for each case, because AllSkipNoUse has to be set before Create builds
        // the row.
        ListHost window;
        window.job.AllSkipNoUse = c.allSkipNoUse;
        window.conditions.Append(Condition(c.searchString, c.notUse, c.wildMode, c.skipUse, c.skipStr));
        window.Create();
        QTreeWidgetItem* row = window.list.ListView().topLevelItem(0);
        ASSERT_NE(row, nullptr);
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(row->text(column), c.columns[column]) << c.searchString << " column " << column;
    }
}

// Condition texts are drawn in the fixed-pitch font, where a full-width
// letter is twice as wide as a half-width one; the other columns keep the
// dialog font.
TEST_F(ConditionListTest, TheConditionColumnsShowTheirTextInTheFixedPitchFont)
{
    // A full-width search string and a half-width exclusion string, so both fixed-pitch columns
    // have text.
    host.conditions.Append(Condition(Cp932("ＮＴＴ"), 0, 1, 1, "NTT"));
    host.Create();
    const QTreeWidgetItem& row = *host.list.ListView().topLevelItem(0);
    for (int column : {0, 3}) {
        EXPECT_EQ(row.font(column).family(), QStringLiteral("IPAGothic")) << column;
        EXPECT_EQ(row.font(column).pointSize(), 9) << column;
    }
    EXPECT_NE(row.font(1).family(), QStringLiteral("IPAGothic"));
    const QFontMetrics metrics(row.font(0));
    // Three full-width letters against three half-width ones: in a fixed-pitch font the first
    // advance is exactly twice the second.
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("ＮＴＴ")), 2 * metrics.horizontalAdvance(QStringLiteral("NTT")));
}

TEST_F(ConditionListTest, AnExclusionColumnOver2047BytesIsCutBeforeTheCharacterThatCrossesTheLimit)
{
    const std::string kanji = Cp932("東");
    struct Case {
        std::string skipStr;
        QString shown;
    };
    // The limit is 2047 bytes. In the third case, 2045 bytes plus the two-byte 東 is exactly 2047,
    // so only the trailing b goes. In the fourth, 東 would occupy bytes 2047 and 2048 and cross the
    // limit, so it is dropped whole and 2046 a remain.
    const Case cases[] = {
        {std::string(2047, 'a'), QString(2047, 'a')},
        {std::string(3000, 'a'), QString(2047, 'a')},
        {std::string(2045, 'a') + kanji + "b", QString(2045, 'a') + "東"},
        {std::string(2046, 'a') + kanji, QString(2046, 'a')},
    };
    for (const Case& c : cases) {
        ListHost window;
        window.conditions.Append(Condition("x", 0, 1, 1, c.skipStr));
        window.Create();
        EXPECT_EQ(window.list.ListView().topLevelItem(0)->text(3), c.shown) << c.skipStr.size();
        // Only the shown text is cut; the stored exclusion string keeps every byte.
        EXPECT_EQ(window.conditions.At(0).SkipStr, c.skipStr);
    }
}

TEST_F(ConditionListTest, TheAddButtonOpensTheEditorOnAFreshConditionAndAppendsItWhenItEndsWithOk)
{
    OpenWith(2);
    // Stands in for the editor: it changes the condition it is handed, and returning true means
    // the editor ended with OK.
    host.editorAnswer = [](CSearchInf& condition) {
        condition.SearchString = "new*";
        return true;
    };
    Click(1027);
    ASSERT_EQ(host.editorCalls.size(), 1u);
    EXPECT_EQ(host.editorCalls[0].mode, StrAddMode::Add);
    // before is the condition as the editor received it, so these checks see the fresh defaults
    // and not the edited result.
    const CSearchInf& fresh = host.editorCalls[0].before;
    EXPECT_EQ(fresh.SearchNotUse, 0);
    EXPECT_EQ(fresh.WildMode, 1);
    EXPECT_EQ(fresh.SearchString, "");
    EXPECT_EQ(fresh.SkipUse, 0);
    EXPECT_EQ(fresh.SkipStr, "");
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"c1", "c2", "new*"}));
    // The editor was handed the very object that now sits at position 2, shown by comparing
    // addresses.
    EXPECT_EQ(&host.conditions.At(2), host.editorCalls[0].condition);
    // new* contains a wildcard and the fresh condition has wildMode 1, hence と一致.
    EXPECT_EQ(Row(2).text(2), "と一致");
    EXPECT_FALSE(Row(2).isSelected());
    ExpectRowsAgreeWithList();
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ConditionListTest, AddReadsTheWindowBackBeforeTheEditorAndRefreshesItAfter)
{
    OpenWith(1);
    // 1002 is the edit box tied to job.KeyCol. Typing 7 without committing shows whether Add reads
    // the window back into the job before opening the editor.
    host.ItemAs<QLineEdit>(1002)->setText("7");
    int keyColSeenByEditor = -1;
    host.editorAnswer = [&](CSearchInf& condition) {
        keyColSeenByEditor = host.job.KeyCol;
        // The editor changes the job itself; 9 must then appear in the box, showing the window is
        // refreshed from the job after the editor closes.
        host.job.KeyCol = 9;
        condition.SearchString = "x";
        return true;
    };
    Click(1027);
    EXPECT_EQ(keyColSeenByEditor, 7);
    EXPECT_EQ(host.ItemAs<QLineEdit>(1002)->text(), "9");
}

TEST_F(ConditionListTest, CancellingTheEditorInAddModeAddsNothing)
{
    OpenWith(3);
    host.editorAnswer = [](CSearchInf& condition) {
        condition.SearchString = "typed but cancelled";
        // Returning false is Cancel, so the typed string must be thrown away with the fresh
        // condition.
        return false;
    };
    Click(1027);
    EXPECT_EQ(host.editorCalls.size(), 1u);
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"c1", "c2", "c3"}));
    ExpectRowsAgreeWithList();
}

// No duplicate check: the same search string is appended as a second row.
TEST_F(ConditionListTest, AddingASearchStringThatIsAlreadyListedGivesTwoRowsWithTheSameText)
{
    OpenWith(2);
    host.editorAnswer = [](CSearchInf& condition) {
        condition.SearchString = "c1";
        return true;
    };
    Click(1027);
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"c1", "c2", "c1"}));
    ExpectRowsAgreeWithList();
}

TEST_F(ConditionListTest, TheInsertKeyAddsAndTheDeleteKeyDeletesTheSelectedRows)
{
    OpenWith(3);
    host.editorAnswer = [](CSearchInf& condition) {
        condition.SearchString = "by key";
        return true;
    };
    PressKeyInList(Qt::Key_Insert);
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"c1", "c2", "c3", "by key"}));
    ClickRow(1);
    // Row 3 is the condition just added by Insert, so the delete removes c2 and "by key" together.
    ClickRow(3, Qt::ControlModifier);
    PressKeyInList(Qt::Key_Delete);
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"c1", "c3"}));
    ExpectRowsAgreeWithList();
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ConditionListTest, OtherKeysInTheListNeitherAddNorDelete)
{
    OpenWith(3);
    ClickRow(1);
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Space, Qt::Key_A, Qt::Key_F2})
        PressKeyInList(key);
    EXPECT_TRUE(host.editorCalls.empty());
    EXPECT_EQ(host.conditions.Count(), 3);
    ExpectRowsAgreeWithList();
}

TEST_F(ConditionListTest, With1000ConditionsAddShowsTheLimitMessageBeforeTheEditorAndAfterADeleteAddsAgain)
{
    // Fills the list to its maximum so that the next Add hits the limit.
    OpenWith(SearchList::MaxCount);
    host.editorAnswer = [](CSearchInf& condition) {
        condition.SearchString = "one more";
        return true;
    };
    Click(1027);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, Cp932("登録可能最大数を超えました。検索文字を削除して下さい。"));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
    // The limit is checked before the editor opens, so the editor is never called.
    EXPECT_TRUE(host.editorCalls.empty());
    EXPECT_EQ(host.conditions.Count(), SearchList::MaxCount);

    // Deleting row 0 leaves MaxCount minus 1 conditions, so the next Add passes the limit check
    // and appends at the last position.
    ClickRow(0);
    Click(1031);
    Click(1027);
    EXPECT_EQ(host.editorCalls.size(), 1u);
    EXPECT_EQ(host.conditions.Count(), SearchList::MaxCount);
    EXPECT_EQ(host.conditions.At(SearchList::MaxCount - 1).SearchString, "one more");
    // Still one message: the second Add raised none.
    EXPECT_EQ(prompter.messages.size(), 1u);
    ExpectRowsAgreeWithList();
}

TEST_F(ConditionListTest, DeletingRowsTwoFiveAndSevenOfTenLeavesTheOtherSevenInTheirOrder)
{
    // Positions 1, 4 and 6 hold c2, c5 and c7, the three that must disappear.
    OpenWith(10);
    ClickRow(1);
    ClickRow(4, Qt::ControlModifier);
    ClickRow(6, Qt::ControlModifier);
    ASSERT_EQ(SelectedRows(), (std::vector<int>{1, 4, 6}));
    Click(1031);
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"c1", "c3", "c4", "c6", "c8", "c9", "c10"}));
    ExpectRowsAgreeWithList();
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ConditionListTest, DeleteWithNothingSelectedChangesNothing)
{
    OpenWith(4);
    // Neither the delete button nor the Delete key may remove anything when no row is selected.
    Click(1031);
    PressKeyInList(Qt::Key_Delete);
    EXPECT_EQ(host.conditions.Count(), 4);
    ExpectRowsAgreeWithList();
}

TEST_F(ConditionListTest, DoubleClickingWithThreeRowsSelectedEditsOnlyTheTopmostAndDeselectsIt)
{
    OpenWith(6);
    ClickRow(2);
    ClickRow(4, Qt::ControlModifier);
    ClickRow(5, Qt::ControlModifier);
    ASSERT_EQ(SelectedRows(), (std::vector<int>{2, 4, 5}));
    host.editorAnswer = [](CSearchInf& condition) {
        condition.SearchString = "edited?";
        condition.SearchNotUse = 1;
        return true;
    };
    // The Control modifier keeps rows 2 and 5 selected while row 4 is double-clicked; the edit
    // still goes to the topmost selected row, position 2.
    DoubleClickRow(4, Qt::ControlModifier);
    ASSERT_EQ(host.editorCalls.size(), 1u);
    EXPECT_EQ(host.editorCalls[0].mode, StrAddMode::Edit);
    EXPECT_EQ(host.editorCalls[0].condition, &host.conditions.At(2));
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"c1", "c2", "edited?", "c4", "c5", "c6"}));
    EXPECT_EQ(Row(2).text(1), "無効");
    EXPECT_EQ(Row(2).text(2), "と一致");
    // Only the edited row leaves the selection; the other two stay selected.
    EXPECT_EQ(SelectedRows(), (std::vector<int>{4, 5}));
    ExpectRowsAgreeWithList();
}

TEST_F(ConditionListTest, CancellingAnEditLeavesTheRowAndItsConditionAsTheyWere)
{
    host.conditions.Append(Condition("keep", 0, 1, 1, "x"));
    host.Create();
    host.editorAnswer = [](CSearchInf&) { return false; };
    DoubleClickRow(0);
    ASSERT_EQ(host.editorCalls.size(), 1u);
    const CSearchInf& condition = host.conditions.At(0);
    EXPECT_EQ(condition.SearchString, "keep");
    EXPECT_EQ(condition.SkipUse, 1);
    EXPECT_EQ(condition.SkipStr, "x");
    EXPECT_EQ(Row(0).text(3), "x");
    // After a cancelled edit the double-clicked row stays selected, unlike after OK, where the
    // edited row is deselected.
    EXPECT_TRUE(Row(0).isSelected());
}

TEST_F(ConditionListTest, TheExclusionSwitchEmptiesTheExclusionColumnAndBringsItBackWithoutTouchingConditions)
{
    host.conditions.Append(Condition("a", 0, 1, 1, "x1"));
    host.conditions.Append(Condition("b", 0, 1, 0, "x2"));
    host.conditions.Append(Condition("c", 0, 1, 1, "x3"));
    host.Create();
    const auto column3 = [&] {
        return QStringList{Row(0).text(3), Row(1).text(3), Row(2).text(3)};
    };
    EXPECT_EQ(column3(), (QStringList{"x1", "", "x3"}));

    // 1125 is the check box behind job.AllSkipNoUse. It only empties the shown exclusion column;
    // SkipUse and SkipStr stay as stored.
    Click(1125);
    EXPECT_EQ(host.job.AllSkipNoUse, 1);
    EXPECT_EQ(column3(), (QStringList{"", "", ""}));
    EXPECT_EQ(host.conditions.At(0).SkipUse, 1);
    EXPECT_EQ(host.conditions.At(0).SkipStr, "x1");

    Click(1125);
    EXPECT_EQ(host.job.AllSkipNoUse, 0);
    EXPECT_EQ(column3(), (QStringList{"x1", "", "x3"}));
    ExpectRowsAgreeWithList();
}

TEST_F(ConditionListTest, TheExclusionSwitchFollowsItsCheckBoxEvenWhenTheReadBackStopsAtAnotherControl)
{
    host.conditions.Append(Condition("a", 0, 1, 1, "x1"));
    host.Create();
    // An empty key column makes the read-back fail and show one message. The switch must still
    // follow its check box.
    host.ItemAs<QLineEdit>(1002)->clear();
    Click(1125);
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(host.job.AllSkipNoUse, 1);
    EXPECT_EQ(Row(0).text(3), "");
}

TEST_F(ConditionListTest, WhenTheReadBackStopsAddAndEditOpenNoEditorAndChangeNothing)
{
    OpenWith(2);
    host.ItemAs<QLineEdit>(1002)->clear();
    ClickRow(0);
    Click(1027);
    DoubleClickRow(0);
    EXPECT_TRUE(host.editorCalls.empty());
    // One message each for Add and the double-click edit; neither opened the editor.
    EXPECT_EQ(prompter.messages.size(), 2u);
    // The box stays empty, because no refresh ran after the failed read-back.
    EXPECT_EQ(host.ItemAs<QLineEdit>(1002)->text(), "");
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"c1", "c2"}));
}

TEST_F(ConditionListTest, TheConditionFileButtonReadsBackAndHandsTheRowCountToTheFlow)
{
    OpenWith(3);
    host.ItemAs<QLineEdit>(1002)->setText("4");
    std::vector<int> rowCounts;
    int keyColSeen = 0;
    // Replaces the condition-file flow with a recorder of the row count it is given and of KeyCol
    // at that moment.
    host.list.SetConditionFileFlow([&](int rowCount) {
        rowCounts.push_back(rowCount);
        keyColSeen = host.job.KeyCol;
    });
    Click(1064);
    EXPECT_EQ(rowCounts, std::vector<int>{3});
    // KeyCol already holds 4 when the flow runs, so the button reads the window back first.
    EXPECT_EQ(keyColSeen, 4);
}

TEST_F(ConditionListTest, RefillListRebuildsTheRowsFromTheList)
{
    OpenWith(2);
    // The list is changed behind the view: appending and then removing c1 leaves c2 and "read from
    // a file", which the rows do not show until RefillList.
    host.conditions.Append(Condition("read from a file"));
    host.conditions.RemoveAt(0);
    host.list.RefillList();
    ExpectRowsAgreeWithList();
    EXPECT_EQ(List().topLevelItemCount(), 2);
}

// The real condition editor, opened by the Insert key and answered from the
// event loop of its modal display.
TEST(ConditionListWithItsEditor, TheInsertKeyOpensTheConditionEditorAndItsOkAddsTheTypedCondition)
{
    testing_support::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    ListHost host(ListHost::EditorKind::Real);
    host.Create();
    QString caption;
    QTimer answer;
    // An interval of 0 runs the callback on each turn of the event loop, including the nested loop
    // of the modal editor, until that editor is the active modal widget.
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* editor = dynamic_cast<platform::Dialog*>(QApplication::activeModalWidget());
        if (!editor)
            return;
        // Stopping as soon as the editor is found means the callback acts on this one dialog only.
        answer.stop();
        caption = editor->windowTitle();
        // Typed as key events, so the editor's own input handling runs; the * makes the mode
        // column read と一致.
        testing_support::TypeText(editor->Item(1016), QStringLiteral("東京*"));
        QTest::mouseClick(editor->ItemAs<QAbstractButton>(1), Qt::LeftButton);
    });
    answer.start();
    QTreeWidget& list = host.list.ListView();
    list.setFocus();
    // keyClick returns only after the modal editor has closed, so the checks below see its result.
    QTest::keyClick(&list, Qt::Key_Insert);
    EXPECT_EQ(caption, QStringLiteral("検索文字列の追加"));
    ASSERT_EQ(host.conditions.Count(), 1);
    // The condition stores the typed text as CP932 bytes.
    EXPECT_EQ(host.conditions.At(0).SearchString, Cp932("東京*"));
    EXPECT_EQ(list.topLevelItem(0)->text(2), QStringLiteral("と一致"));
    EXPECT_TRUE(prompter.messages.empty());
}

}  // namespace
