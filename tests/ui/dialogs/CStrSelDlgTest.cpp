// The condition file's line selector: the lines it shows, the selection made
// with clicks, Shift and Ctrl, and what OK makes of the selected lines.
#include "ui/dialogs/CStrSelDlg.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QFontMetrics>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/SearchList.h"
#include "tests/platform/window/support/ScriptedPrompter.h"

namespace {

using testing_support::Cp932;

class CStrSelDlgTest : public testing::Test {
protected:
    // Every test starts with this one condition in the list, so a test can tell whether OK
    // replaced the list or whether Cancel or a refused OK left it as it was.
    CStrSelDlgTest() { list.Append(Condition("kept until OK")); }

    static std::unique_ptr<CSearchInf> Condition(const std::string& SearchString)
    {
        auto condition = std::make_unique<CSearchInf>();
        condition->SearchString = SearchString;
        return condition;
    }

    // A second call replaces the dialog held in m_dialog and destroys the earlier one. Create
    // returns with the dialog shown, so the tests go on clicking after it returns.
    CStrSelDlg& Open(std::vector<std::string> lines)
    {
        m_dialog = std::make_unique<CStrSelDlg>(std::move(lines), list);
        m_dialog->Create();
        return *m_dialog;
    }
    CStrSelDlg& Dialog() { return *m_dialog; }
    QListWidget& Lines() { return m_dialog->ListBox(); }
    // This overload, without arguments, reports whether the dialog is still shown: an OK that is
    // taken hides it, and a refused OK leaves it open.
    bool Open() const { return m_dialog->isVisible(); }
    // In these tests id 1 is OK, which ends with result 1, and id 2 is Cancel, which ends with
    // result 2.
    void Click(int id) { QTest::mouseClick(Dialog().ItemAs<QAbstractButton>(id), Qt::LeftButton); }
    // A click on line row, as the user makes it, with the keys held.
    void ClickLine(int row, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        // The click lands at the centre of the row's rectangle in the viewport, so the list view's
        // own handling of Shift and Ctrl decides the selection rather than a direct setSelected
        // call.
        const QRect place = Lines().visualItemRect(Lines().item(row));
        QTest::mouseClick(Lines().viewport(), Qt::LeftButton, keys, place.center());
    }
    std::vector<int> SelectedRows()
    {
        // Rows are collected in ascending order, so comparisons with a sorted vector do not depend
        // on the order of the clicks.
        std::vector<int> rows;
        for (int row = 0; row < Lines().count(); ++row)
            if (Lines().item(row)->isSelected())
                rows.push_back(row);
        return rows;
    }
    std::vector<std::string> SearchStrings() const
    {
        std::vector<std::string> strings;
        for (int i = 0; i < list.Count(); ++i)
            strings.push_back(list.At(i).SearchString);
        return strings;
    }

    testing_support::ScriptedPrompter prompter;
    // Installs the scripted prompter for the fixture's lifetime, so every message the dialog shows
    // is recorded in prompter.messages instead of appearing on screen.
    platform::ScopedPrompter scoped{prompter};
    SearchList list;

private:
    // m_dialog is declared after list, so the dialog is destroyed before the SearchList it was
    // given by reference.
    std::unique_ptr<CStrSelDlg> m_dialog;
};

TEST_F(CStrSelDlgTest, ShowsEveryLineWholeInFileOrderWithNothingSelected)
{
    // Cp932 turns the UTF-8 literals into code page 932 bytes, and the item texts are compared as
    // Unicode, so the dialog must decode each line from 932 and show it unchanged, commas and the
    // lone quote included.
    Open({Cp932("0,東京都*,1,*区,*市"), "ABC", Cp932("\"060*,1,ソ")});
    EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("ファイル項目選択"));
    ASSERT_EQ(Lines().count(), 3);
    EXPECT_EQ(Lines().item(0)->text(), QStringLiteral("0,東京都*,1,*区,*市"));
    EXPECT_EQ(Lines().item(1)->text(), QStringLiteral("ABC"));
    EXPECT_EQ(Lines().item(2)->text(), QStringLiteral("\"060*,1,ソ"));
    EXPECT_TRUE(SelectedRows().empty());
}

TEST_F(CStrSelDlgTest, ClicksWithShiftAndCtrlSelectAsTheUserMeans)
{
    Open({"L0", "L1", "L2", "L3", "L4", "L5", "L6"});
    ClickLine(1);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1}));
    // The plain click on row 1 set the anchor, so Shift on row 3 selects rows 1 to 3. Ctrl then
    // adds row 5, takes row 2 out again and adds row 6.
    ClickLine(3, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 2, 3}));
    ClickLine(5, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 2, 3, 5}));
    ClickLine(2, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3, 5}));
    ClickLine(6, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3, 5, 6}));

    Click(1);
    EXPECT_FALSE(Open());
    // The taken lines follow row order, and the seeded condition is gone because OK replaces the
    // whole list.
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"L1", "L3", "L5", "L6"}));

    // On a fresh dialog, Shift from row 2 back to row 0 selects all three rows, and the plain
    // click that follows leaves only the clicked row.
    Open({"L0", "L1", "L2"});
    ClickLine(2);
    ClickLine(0, Qt::ShiftModifier);
    ClickLine(1);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1}));
}

TEST_F(CStrSelDlgTest, OkReplacesTheListWithTheSelectedLinesAndKeepsTheFirstOfEqualSearchStrings)
{
    // The rows are ticked one by one with Ctrl, so every row except "not selected" ends up chosen.
    Open({"0,ABC,1,x", "ABC", "abc", "1,ABC ,0,", Cp932("ソ"), Cp932("ソ,1,y"), "not selected", "0,,0,", "0,z,1,a,b"});
    for (int row : {0, 1, 2, 3, 4, 5, 7, 8})
        ClickLine(row, Qt::ControlModifier);
    Click(1);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Dialog().result(), 1);
    // "ABC" repeats the first line's search string and is dropped. "abc" (different case) and "ABC
    // " (trailing space) are kept. The line with an empty second field adds nothing.
    ASSERT_EQ(SearchStrings(), (std::vector<std::string>{"ABC", "abc", "ABC ", Cp932("ソ"), "z"}));
    // The first condition comes from "0,ABC,1,x": the third field sets SkipUse and the fourth
    // field gives SkipStr.
    EXPECT_EQ(list.At(0).SkipUse, 1);
    EXPECT_EQ(list.At(0).SkipStr, "x");
    // "1,ABC ,0," sets SearchNotUse from its first field and SkipUse 0 from its third.
    EXPECT_EQ(list.At(2).SearchNotUse, 1);
    EXPECT_EQ(list.At(3).SkipUse, 0);
    // In "0,z,1,a,b" everything after the third comma stays together as the exclusion string.
    EXPECT_EQ(list.At(4).SkipStr, "a,b");
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.At(i).WildMode, 1);
    // Dropped duplicates and empty search strings raise no message.
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(CStrSelDlgTest, OkWithNothingSelectedEmptiesTheList)
{
    // Even with nothing selected, OK removes the seeded condition.
    Open({"A", "B"});
    Click(1);
    EXPECT_FALSE(Open());
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(CStrSelDlgTest, AThousandSelectedLinesAreTakenAndOneMoreIsRefusedWithTheCounts)
{
    std::vector<std::string> lines;
    // The lines run from c1 to c1001, one more than the dialog accepts.
    for (int n = 1; n <= 1001; ++n)
        lines.push_back("c" + std::to_string(n));
    Open(lines);
    Lines().setFocus();
    QTest::keyClick(&Lines(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(Lines().selectedItems().size(), 1001);
    Click(1);
    ASSERT_EQ(prompter.messages.size(), 1u);
    // The message names both the selected count and the limit, with the Stop icon. The dialog
    // stays open and the list is left as it was.
    EXPECT_EQ(prompter.messages[0].text, Cp932("選択数(1001)は、登録可能最大数(1000)を超えています。"));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
    EXPECT_TRUE(Open());
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"kept until OK"}));

    // A Ctrl-click on row 0 takes c1 out, which leaves exactly 1000 lines. This time they are
    // taken, from c2 to c1001, with no further message.
    ClickLine(0, Qt::ControlModifier);
    Click(1);
    EXPECT_FALSE(Open());
    ASSERT_EQ(list.Count(), 1000);
    EXPECT_EQ(list.At(0).SearchString, "c2");
    EXPECT_EQ(list.At(999).SearchString, "c1001");
    EXPECT_EQ(prompter.messages.size(), 1u);
}

TEST_F(CStrSelDlgTest, ARefusedLineStopsTheTakingShowsTheLineAndKeepsTheConditionsBeforeIt)
{
    // The plain click and the Shift-click together select all four lines.
    Open({"A", "B,1", "C", "D"});
    ClickLine(0);
    ClickLine(3, Qt::ShiftModifier);
    Click(1);
    ASSERT_EQ(prompter.messages.size(), 1u);
    // "B,1" has two fields, and the refusal names that count and shows the four-field form as an
    // example.
    EXPECT_EQ(prompter.messages[0].text,
              Cp932("ファイル項目数(2)は、サポート対象外です。\n"
                    "例：検索条件無効フラグ,検索文字列,除外文字列使用フラグ,除外文字列"));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
    EXPECT_TRUE(Open());
    // "A", taken before the refused line, replaced the seed and stays. The current row moves to
    // the refused line, and the selection is left as it was.
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Lines().currentRow(), 1);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1, 2, 3}));

    // The user takes the refused line out and tries again.
    ClickLine(1, Qt::ControlModifier);
    Click(1);
    EXPECT_FALSE(Open());
    // Once "B,1" is no longer selected, the second OK takes the other three lines, and "A" appears
    // only once.
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"A", "C", "D"}));
}

// Each line selected alone: a lone quote is rescued, balanced quotes are the
// author's and their lines are refused or read as their fields say.
TEST_F(CStrSelDlgTest, LinesWithQuotesAreTakenOrRefusedByTheirQuotedFields)
{
    struct Case {
        std::string line;
        // The field count the refusal message must name.
        int refusedCount;        // 0: taken
        std::string searchString;  // when taken
        std::string SkipStr;
    };
    const Case cases[] = {
        {"0,\"060*,0,", 0, "\"060*", ""},
        {"0,\"a,b\",1,x", 0, "\"a,b\"", "x"},
        {"PQR,\"x,y\"", 2, "", ""},
        {"\"a,b\",1", 2, "", ""},
        {"\"a,b\",1,x,y,z", 5, "", ""},
    };
    for (const Case& c : cases) {
        // Each case starts over with no messages, an empty list and a new dialog.
        prompter.messages.clear();
        list.DeleteAll();
        Open({c.line});
        ClickLine(0);
        Click(1);
        if (c.refusedCount == 0) {
            EXPECT_TRUE(prompter.messages.empty()) << c.line;
            ASSERT_EQ(list.Count(), 1) << c.line;
            EXPECT_EQ(list.At(0).SearchString, c.searchString);
            EXPECT_EQ(list.At(0).SkipStr, c.SkipStr);
            continue;
        }
        ASSERT_EQ(prompter.messages.size(), 1u) << c.line;
        EXPECT_TRUE(prompter.messages[0].text.starts_with(
            Cp932(("ファイル項目数(" + std::to_string(c.refusedCount) + ")は、サポート対象外です。").c_str())))
            << c.line;
        EXPECT_EQ(list.Count(), 0) << c.line;
        EXPECT_TRUE(Open()) << c.line;
        // A refused OK leaves the dialog open, so Cancel closes it before the next case.
        Click(2);
    }
}

TEST_F(CStrSelDlgTest, TheLinesAreShownInTheFixedPitchFont)
{
    Open({Cp932("0,ＮＴＴ,0,"), "0,NTT,0,"});
    EXPECT_EQ(Lines().font().family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(Lines().font().pointSize(), 9);
    const QFontMetrics metrics(Lines().font());
    // In the fixed-pitch font a full-width letter advances exactly twice as far as a half-width
    // one, so the columns of the lines line up.
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("ＮＴＴ")), 2 * metrics.horizontalAdvance(QStringLiteral("NTT")));
}

TEST_F(CStrSelDlgTest, CancelLeavesTheListUntouched)
{
    Open({"A", "B"});
    // Cancel discards even an existing selection.
    ClickLine(0);
    Click(2);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Dialog().result(), 2);
    EXPECT_EQ(SearchStrings(), (std::vector<std::string>{"kept until OK"}));
}

TEST_F(CStrSelDlgTest, APictureOfTheSelectorWithLinesSelected)
{
    std::vector<std::string> lines = {Cp932("0,東京都*,1,*区,*市"), Cp932("0,大阪府,0,"), Cp932("1,\"060*,0,"),
                                      Cp932("0,@第１水準@,1,*表*,ソ?,能"), Cp932("神奈川県"), Cp932("北海道,1,*札幌*")};
    // Twenty long rows make the list overflow, so the picture shows its scrolling.
    for (int n = 1; n <= 20; ++n)
        lines.push_back("0,row " + std::to_string(n) + " of a longer condition file with a long line,0,");
    Open(lines);
    ClickLine(0);
    ClickLine(2, Qt::ShiftModifier);
    ClickLine(4, Qt::ControlModifier);
    const QImage picture = Dialog().grab().toImage();
    // LODESTREL_PICTURES_DIR comes from the build, and mkpath creates the folder if it does not
    // yet exist.
    const QDir folder(QStringLiteral(LODESTREL_PICTURES_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(picture.save(folder.filePath(QStringLiteral("condition-file-select.png"))));
    // Taking the picture must not have changed the selection made by the three clicks.
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1, 2, 4}));
}

}  // namespace
