// A shown grid driven with the keyboard: navigation and selection, Tab
// between cells and out of the grid, the clipboard keys and in-place editing.
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

#include "GridFixture.h"
#include "tests/platform/window/support/ScriptedPrompter.h"
#include "tests/platform/window/support/Typing.h"
#include "ui/grid/CInPlaceEdit.h"

namespace {

using grid::CellPos;
using grid::GridNotify;
using grid_test::CellText;
using grid_test::Sjis;

// Adds three things to the driven grid: a lookup for the visible in-place editor, a probe that
// tells whether the grid accepted a key, and a scripted prompter that stays installed for the
// whole test.
class GridKeyboard : public grid_test::DrivenGrid {
protected:
    // The open editor; one that has closed is only waiting to be deleted.
    CInPlaceEdit* Editor()
    {
        // Closed editors stay children of the client until they are deleted, so only a visible one
        // counts as open.
        for (CInPlaceEdit* editor : Client()->findChildren<CInPlaceEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }
    // True when the grid took the key, false when it was left to the window around.
    bool Taken(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The event goes straight to the grid through sendEvent so that its accepted flag can be
        // read afterwards. A QKeyEvent starts out accepted, so false means a handler called
        // ignore() on it.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(grid.get(), &event);
        return event.isAccepted();
    }

    // The prompter is declared before scoped, so it is built first and destroyed last, and it
    // outlives the scope that installs it.
    testing_support::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped{prompter};
};

// Down and Right move the focus from (2, 2) to (3, 3). With Shift held, the anchor stays at (3, 3)
// while the focus reaches (4, 4). A plain Up then moves the focus to (3, 4) and collapses the
// selection onto that cell.
TEST_F(GridKeyboard, ArrowsMoveTheFocusAndShiftExtendsTheSelection)
{
    Click(2, 2);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    EXPECT_EQ(grid->GetFocusCell(), (CellPos{3, 3}));
    EXPECT_TRUE(SelectionIs({3, 3, 3, 3}));
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(SelectionIs({3, 3, 4, 4}));
    Key(Qt::Key_Up);
    EXPECT_TRUE(SelectionIs({3, 4, 3, 4}));
}

TEST_F(GridKeyboard, WithoutAFocusCellKeysAreLeftToTheWindowAround)
{
    EXPECT_FALSE(Taken(Qt::Key_Down));
    EXPECT_FALSE(grid->GetFocusCell().IsValid());
}

// Once a cell has the focus, the grid accepts Down but ignores Return and Escape, so those two
// keys propagate to the surrounding window.
TEST_F(GridKeyboard, EnterAndEscapeAreLeftToTheDialog)
{
    Click(2, 2);
    EXPECT_FALSE(Taken(Qt::Key_Return));
    EXPECT_FALSE(Taken(Qt::Key_Escape));
    EXPECT_TRUE(Taken(Qt::Key_Down));
}

// (29, 7) is the last cell of the fixture's grid and (1, 1) the first one outside the headers.
// Ctrl+End and Ctrl+Home both scroll so that the new focus cell is shown.
TEST_F(GridKeyboard, PagesAndCtrlEndScrollWithTheFocus)
{
    Click(1, 1);
    Key(Qt::Key_PageDown);
    EXPECT_GT(grid->GetFocusCell().row, 1);
    EXPECT_GT(grid->GetScrollPos(Qt::Vertical), 0);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->GetFocusCell(), (CellPos{29, 7}));
    EXPECT_TRUE(grid->IsCellVisible(29, 7));
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->GetFocusCell(), (CellPos{1, 1}));
    EXPECT_EQ(grid->GetScrollPos(Qt::Vertical), 0);
}

// The grid is owned by a unique_ptr but laid out inside a window. In a 3 by 3 grid with headers,
// (2, 2) is the last cell, so a Tab there leaves the grid and the focus cell is kept.
TEST(GridTab, TabMovesBetweenCellsAndPastTheLastCellToTheNextControl)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto grid = grid_test::FilledGrid(3, 3);
    auto* before = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(grid.get());
    auto* after = new QLineEdit(&window);
    layout->addWidget(after);
    window.resize(300, 300);
    window.show();
    // Keyboard focus moves only between widgets of a shown window, so the test waits for the
    // window to be exposed before sending Tab.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    grid->SetFocusCell({2, 1});
    grid->setFocus();
    QTest::keyClick(grid.get(), Qt::Key_Tab);
    EXPECT_EQ(grid->GetFocusCell(), (CellPos{2, 2}));
    EXPECT_TRUE(grid->hasFocus());
    QTest::keyClick(grid.get(), Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(grid->GetFocusCell(), (CellPos{2, 2}));

    grid->setFocus();
    grid->SetFocusCell({1, 1});
    QTest::keyClick(grid.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus());

    grid->setFocus();
    // With tabLeavesGrid set, Tab leaves the grid at once, even from (1, 1), and the focus cell
    // stays where it was.
    grid->Options().tabLeavesGrid = true;
    QTest::keyClick(grid.get(), Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(grid->GetFocusCell(), (CellPos{1, 1}));
    // Taking the grid out of the layout and the window leaves the unique_ptr as its only owner
    // when the test ends.
    layout->removeWidget(grid.get());
    grid->setParent(nullptr);
}

// The copy puts a tab between cells of a row and CR LF between rows, with none after the last row.
// The cell that holds Sjis bytes comes back to the clipboard as Unicode text.
TEST_F(GridKeyboard, CtrlCCopiesTheSelectionAsTextWithTabsAndCrLf)
{
    grid->SetItemText(3, 3, Sjis("全角"));
    Click(2, 2);
    Click(3, 3, Qt::ShiftModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("R2C2\tR2C3\r\nR3C2\t全角"));
    Key(Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selects every cell outside the headers: 29 rows by 7 columns.
    EXPECT_EQ(grid->GetSelectedCount(), 29 * 7);
}

// The second pasted line has no tab. It splits at the comma, and the spaces around its parts are
// dropped. The pasted block becomes the selection, and its cells are marked modified.
TEST_F(GridKeyboard, CtrlVPastesFromTheFocusAndRefusesTextWithoutACp932Form)
{
    Click(2, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("あ\tb\r\n c ,d\r\n"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->GetItemText(2, 2), Sjis("あ"));
    EXPECT_EQ(grid->GetItemText(2, 3), "b");
    EXPECT_EQ(grid->GetItemText(3, 2), "c");
    EXPECT_EQ(grid->GetItemText(3, 3), "d");
    EXPECT_EQ(grid->GetItemText(4, 2), CellText(4, 2));  // the final line end adds no line
    EXPECT_TRUE(SelectionIs({2, 2, 3, 3}));
    EXPECT_TRUE(grid->GetCell(3, 3)->IsModified());

    // The emoji has no CP932 form, so the whole paste is refused with one message, and even the x
    // before it is not written to (2, 2).
    QGuiApplication::clipboard()->setText(QStringLiteral("x😀"));
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, Sjis("シフトJISで表せない文字が含まれています。"));
    EXPECT_EQ(grid->GetItemText(2, 2), Sjis("あ"));
}

// Paste, cut, Delete, F2 and typing each leave the cell unchanged, and Ctrl+X does not even copy,
// since the clipboard still holds "new".
TEST_F(GridKeyboard, AGridThatIsNotEditableTakesNoPasteCutOrDelete)
{
    grid->Options().editable = false;
    Click(2, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("new"));
    EXPECT_FALSE(grid->CanPaste());
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    Key(Qt::Key_F2);
    QTest::keyClicks(grid.get(), QStringLiteral("z"));
    EXPECT_EQ(grid->GetItemText(2, 2), CellText(2, 2));
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("new"));
}

// The answer lambda returns false for BeginEdit, which refuses that notification. Delete on (4, 4)
// is then turned down, so clearing cells goes through the same consent as starting an edit.
TEST_F(GridKeyboard, DeleteAndCtrlXEmptyTheSelectedCellsUnlessTheOwnerRefuses)
{
    Click(2, 2);
    Click(3, 2, Qt::ShiftModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("R2C2\r\nR3C2"));
    EXPECT_EQ(grid->GetItemText(2, 2), "");
    EXPECT_EQ(grid->GetItemText(3, 2), "");
    answer = [](const grid::GridNotification& note) { return note.code != GridNotify::BeginEdit; };
    Click(4, 4);
    Key(Qt::Key_Delete);
    EXPECT_EQ(grid->GetItemText(4, 4), CellText(4, 4));
}

// TakeCodes first drains the notifications from the click, so that only the edit's own codes are
// checked afterwards. F2 opens the editor with the cursor after the 4 characters of "R2C2", so
// typing appends to the text.
TEST_F(GridKeyboard, F2EditsTheFocusCellEnterKeepsTheTextAndEscapePutsItBack)
{
    Click(2, 2);
    QApplication::processEvents();
    TakeCodes();
    Key(Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), QStringLiteral("R2C2"));
    EXPECT_EQ(Editor()->cursorPosition(), 4);
    testing_support::TypeText(Editor(), QStringLiteral("あ!"));
    // Return commits the text, marks the cell modified, closes the editor and gives the focus back
    // to the grid. processEvents lets the deferred close and deletion run before the checks.
    QTest::keyClick(Editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->GetItemText(2, 2), Sjis("R2C2あ!"));
    EXPECT_TRUE(grid->GetCell(2, 2)->IsModified());
    EXPECT_FALSE(grid->GetCell(2, 2)->IsEditing());
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(TakeCodes(), (std::vector<GridNotify>{GridNotify::BeginEdit, GridNotify::EndEdit}));

    Key(Qt::Key_F2);
    QTest::keyClicks(Editor(), QStringLiteral("zzz"));
    // Escape ends the edit and puts back the text from before it, so the typed zzz is dropped.
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(grid->GetItemText(2, 2), Sjis("R2C2あ!"));
    EXPECT_EQ(Editor(), nullptr);
}

// A typed character starts an edit that replaces the old text instead of appending to it. Tab
// commits "(x" and opens an editor on (2, 3), with the whole old text selected.
TEST_F(GridKeyboard, TypingReplacesTheTextAndTabMovesTheEditToTheNextCell)
{
    Click(2, 2);
    QTest::keyClicks(grid.get(), QStringLiteral("("));  // a typed character, even one with a key's code
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClicks(Editor(), QStringLiteral("x"));
    QTest::keyClick(Editor(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(grid->GetItemText(2, 2), "(x");
    EXPECT_EQ(grid->GetFocusCell(), (CellPos{2, 3}));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->selectedText(), QStringLiteral("R2C3"));
    QTest::keyClick(Editor(), Qt::Key_Down);  // started by a key: the arrows end the edit
    QApplication::processEvents();
    EXPECT_EQ(grid->GetFocusCell(), (CellPos{3, 3}));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(grid->GetItemText(2, 3), CellText(2, 3));
}

// Refusing EndEdit throws away the typed 1 and keeps the old text. Refusing BeginEdit means F2
// opens no editor at all.
TEST_F(GridKeyboard, TheOwnerCanRefuseToStartAnEditOrTheNewText)
{
    answer = [](const grid::GridNotification& note) { return note.code != GridNotify::EndEdit; };
    Click(2, 2);
    Key(Qt::Key_F2);
    QTest::keyClicks(Editor(), QStringLiteral("1"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->GetItemText(2, 2), CellText(2, 2));
    answer = [](const grid::GridNotification& note) { return note.code != GridNotify::BeginEdit; };
    Key(Qt::Key_F2);
    EXPECT_EQ(Editor(), nullptr);
}

// A second click on the focus cell opens the editor. A click on another cell commits the typed +
// rather than dropping it, and then moves the focus there.
TEST_F(GridKeyboard, AClickOnTheFocusCellEditsItAndAClickElsewhereEndsTheEdit)
{
    Click(2, 2);
    Click(2, 2);
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClicks(Editor(), QStringLiteral("+"));
    Click(5, 5);
    QApplication::processEvents();
    EXPECT_EQ(grid->GetItemText(2, 2), "R2C2+");
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(grid->GetFocusCell(), (CellPos{5, 5}));
}

// Shrinking to 3 rows removes row 5 while its editor is open. Return then closes the editor
// without recreating the row and without sending EndEdit.
TEST_F(GridKeyboard, AnEditWhoseCellWentAwayEndsWithoutATrace)
{
    Click(5, 2);
    Key(Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClicks(Editor(), QStringLiteral("x"));
    grid->SetRowCount(3);
    QTest::keyClick(Editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->GetRowCount(), 3);
    EXPECT_EQ(Editor(), nullptr);
    const std::vector<GridNotify> codes = TakeCodes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), GridNotify::BeginEdit), codes.end());
    EXPECT_EQ(std::find(codes.begin(), codes.end(), GridNotify::EndEdit), codes.end());  // the cell is gone
}

// The editor is a child of the grid, so destroying the grid also destroys the editor, and the
// QPointer becomes null.
TEST_F(GridKeyboard, AGridClosedDuringAnEditTakesItsEditorAlong)
{
    Click(2, 2);
    Key(Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    QPointer<CInPlaceEdit> editor = Editor();
    grid.reset();
    EXPECT_TRUE(editor.isNull());
}

// Ctrl with the keypad plus sizes each column to fit its content. Column 3 ends up as wide as the
// extent of its longest text, the one in (5, 3).
TEST_F(GridKeyboard, CtrlAndTheKeypadPlusFitEveryColumn)
{
    grid->SetItemText(5, 3, "a much longer text than the others");
    Click(2, 2);
    Key(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(grid->GetColumnWidth(3), grid->GetCell(5, 3)->GetCellExtent(grid->GetCellContext(5, 3), nullptr).width());
}

}  // namespace
