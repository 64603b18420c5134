// The sample code dialog: the table of every group, its headers and ranges,
// the resize rules, the font command, and pictures of three groups.
#include "ui/sample/CSampleCodeDlg.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/window/EditedText.h"
#include "platform/window/MenuBar.h"
#include "tests/platform/window/support/ScriptedPrompter.h"
#include "ui/grid/CGridCell.h"
#include "ui/sample/SampleGroups.h"

namespace {

using testing_support::Cp932;

// Uppercase hexadecimal without leading zeros, matching the row headers: 0x8140 gives "8140".
std::string Hex(unsigned code)
{
    char text[8];
    std::snprintf(text, sizeof text, "%X", code);
    return text;
}

std::string Bytes(unsigned code)
{
    // The two bytes of a code, high byte first: 0x8140 gives the bytes 0x81 then 0x40.
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// Everything the table shows: its shape, texts and sizes.
struct TableShot {
    // texts runs row by row over every cell. sizes holds all row heights first, then all column
    // widths, so a change in any of them breaks equality.
    int rows, columns;
    std::vector<std::string> texts;
    std::vector<int> sizes;
    // The defaulted comparison compares every member in declaration order.
    bool operator==(const TableShot&) const = default;
};

TableShot Shot(const CGridCtrl& grid)
{
    TableShot shot{grid.GetRowCount(), grid.GetColumnCount(), {}, {}};
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        shot.sizes.push_back(grid.GetRowHeight(row));
        for (int column = 0; column < grid.GetColumnCount(); ++column)
            shot.texts.push_back(grid.GetItemText(row, column));
    }
    for (int column = 0; column < grid.GetColumnCount(); ++column)
        shot.sizes.push_back(grid.GetColumnWidth(column));
    return shot;
}

class CSampleCodeDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Waits until the dialog is exposed, so focus and geometry checks see a shown, laid-out
        // window.
        dialog.Create();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    CGridCtrl& Grid() { return dialog.Grid(); }
    void Choose(int radio) { QTest::mouseClick(dialog.ItemAs<QAbstractButton>(radio), Qt::LeftButton); }
    // The row whose header shows the block of code.
    int RowOf(unsigned block)
    {
        // Starts at row 1 because row 0 is the column header row. Returns -1 when no row shows the
        // block.
        for (int row = 1; row < Grid().GetRowCount(); ++row)
            if (Grid().GetItemText(row, 0) == Hex(block))
                return row;
        return -1;
    }
    // The row is the code's block (low four bits cleared) and the column is 1 plus the low four
    // bits. For example, 0x819E goes to row "8190", column 15.
    const std::string& CellOf(unsigned code) { return Grid().GetItemText(RowOf(code & 0xFFF0), 1 + (code & 0xF)); }
    void SavePicture(const QString& name)
    {
        const QDir folder(QStringLiteral(LODESTREL_PICTURES_DIR));
        ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
        // Flushes pending layout and paint events before the grab.
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().toImage().save(folder.filePath(name)));
    }

    // Members are built in declaration order, so the prompter and its scope exist before the
    // dialog is built and are destroyed after it.
    testing_support::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped{prompter};
    CSampleCodeDlg dialog;
};

TEST_F(CSampleCodeDlgTest, OpensOnTheFirstSymbolsInTheCodeTablesFontWithTheGridFocused)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("サンプル表示"));
    EXPECT_EQ(dialog.IsChecked(1105), 1);
    EXPECT_TRUE(Grid().hasFocus());
    // Seven rows: the header row plus the six blocks 8140 to 8190.
    EXPECT_EQ(Grid().GetRowCount(), 7);
    EXPECT_EQ(Grid().GetColumnCount(), 17);
    EXPECT_EQ(Grid().GetFixedRowCount(), 1);
    EXPECT_EQ(Grid().GetFixedColumnCount(), 1);
    EXPECT_EQ(Grid().GetItemText(0, 0), "");
    // Columns 1 to 16 are headed by a space and one hex digit, the low four bits of the codes
    // below.
    for (int digit = 0; digit < 16; ++digit)
        EXPECT_EQ(Grid().GetItemText(0, digit + 1), " " + std::string(1, "0123456789ABCDEF"[digit]));
    EXPECT_EQ(Grid().GetItemText(1, 0), "8140");
    EXPECT_EQ(Grid().GetItemText(6, 0), "8190");
    EXPECT_EQ(Grid().GetItemText(1, 1), Cp932("　"));  // the ideographic space 0x8140
    EXPECT_EQ(Grid().GetItemText(6, 15), Bytes(0x819E));
    // Column 16 holds the codes whose low four bits are F.
    EXPECT_EQ(Grid().GetItemText(6, 16), "");  // 0x819F is not in the group
    EXPECT_EQ(Grid().GetFont()->family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(Grid().GetFont()->pixelSize(), 12);
    EXPECT_EQ(Grid().GetDefaultCell(false, false)->GetBackColour(), platform::Colour::Rgb(255, 255, 224));
    EXPECT_EQ(Grid().GetDefaultCell(true, false)->GetBackColour(),
              platform::SystemColourOf(platform::SystemColour::ButtonFace));
    EXPECT_FALSE(Grid().Options().editable);
    EXPECT_FALSE(Grid().Options().allowRowResize);
    EXPECT_TRUE(Grid().Options().allowColumnResize);
    // Column " 0": a full-width character or the header's two half-width ones, two margins, 1, and 1 for the header.
    EXPECT_EQ(Grid().GetColumnWidth(1), 12 + 2 * 6 + 1 + 1);
}

TEST_F(CSampleCodeDlgTest, EveryGroupShowsItsRangesBlockByBlockWithEmptyCellsOutsideThem)
{
    // The row counts include the header row, so 7 means six blocks of sixteen codes.
    const struct {
        int radio;
        int rows;
    } expected[] = {{1105, 7},   {1107, 8},   {1109, 7},   {1110, 8},   {1111, 7},   {1112, 8},
                    {1113, 7},   {1114, 258}, {1115, 292}, {1116, 66},  {1117, 157}, {1118, 121}};
    for (const auto& group : expected) {
        Choose(group.radio);
        EXPECT_EQ(dialog.IsChecked(group.radio), 1);
        EXPECT_EQ(Grid().GetRowCount(), group.rows) << group.radio;
        // Finds this radio's ranges in kSampleGroups, the same table the dialog's groups are
        // compared with.
        const SampleGroup& ranges =
            *std::find_if(kSampleGroups.begin(), kSampleGroups.end(), [&](const SampleGroup& g) { return g.radioId == group.radio; });
        // The first body row is the block of the first range's low code.
        EXPECT_EQ(Grid().GetItemText(1, 0), Hex(ranges.lo1 & 0xFFF0)) << group.radio;
        for (const auto& [lo, hi] : {std::pair{ranges.lo1, ranges.hi1}, std::pair{ranges.lo2, ranges.hi2}}) {
            // A low code of 0 marks a group with no second range.
            if (lo == 0)
                continue;
            EXPECT_EQ(CellOf(lo), Bytes(lo)) << group.radio << " " << Hex(lo);
            EXPECT_EQ(CellOf(hi), Bytes(hi)) << group.radio << " " << Hex(hi);
            // Codes just outside a range but in the same row must be empty. The check is skipped
            // when the range starts or ends at a row edge, since the neighbour would then lie in
            // another block.
            if ((lo & 0xF) != 0) {
                EXPECT_EQ(CellOf(lo - 1), "") << group.radio << " " << Hex(lo - 1);
            }
            if ((hi & 0xF) != 0xF) {
                EXPECT_EQ(CellOf(hi + 1), "") << group.radio << " " << Hex(hi + 1);
            }
        }
    }
}

TEST_F(CSampleCodeDlgTest, TheSecondLevelKanjiRunFromBlock9FF0StraightOnToE040)
{
    Choose(1115);
    // The row after block 9FF0 is E040, with no blocks between. Column 13 (low four bits C) holds
    // 9FFC and the next cell is empty.
    const int join = RowOf(0x9FF0);
    ASSERT_GT(join, 0);
    EXPECT_EQ(Grid().GetItemText(join + 1, 0), "E040");
    EXPECT_EQ(Grid().GetItemText(join, 13), Bytes(0x9FFC));
    EXPECT_EQ(Grid().GetItemText(join, 14), "");
    EXPECT_EQ(Grid().GetItemText(Grid().GetRowCount() - 1, 0), "EAF0");
}

TEST_F(CSampleCodeDlgTest, CodesThatAreNoCharactersShowOneReplacementMarkAndUserCodesThePrivateUseArea)
{
    Choose(1114);
    // Codes with the low byte 0 give their lead byte alone; 0x897F has no valid second byte.
    EXPECT_EQ(CellOf(0x8900), "\x89");
    for (const unsigned code : {0x8900u, 0x893Fu, 0x897Fu, 0x89FDu})
        EXPECT_EQ(platform::ShownText(CellOf(code)), QStringLiteral("\uFFFD")) << Hex(code);
    EXPECT_EQ(platform::ShownText(CellOf(0x889F)), QStringLiteral("亜"));
    Choose(1117);
    // Group 1117's first and last codes show as the private use characters given here.
    EXPECT_EQ(platform::ShownText(CellOf(0xF040)), QString(QChar(0xE000)));
    EXPECT_EQ(platform::ShownText(CellOf(0xF9FC)), QString(QChar(0xE757)));
}

TEST_F(CSampleCodeDlgTest, ChoosingTheSameGroupTwiceGivesTheSameTable)
{
    Choose(1110);
    // Switching to another group and back, and choosing the same radio again, must each rebuild
    // identical texts, heights and widths.
    const TableShot first = Shot(Grid());
    Choose(1113);
    Choose(1110);
    EXPECT_EQ(Shot(Grid()), first);
    Choose(1110);
    EXPECT_EQ(Shot(Grid()), first);
}

TEST_F(CSampleCodeDlgTest, AWiderWindowWidensTheGridAndMovesEveryRadioButtonAlong)
{
    const QRect grid = Grid().geometry();
    std::vector<std::pair<int, QRect>> radios;
    for (const SampleGroup& group : kSampleGroups)
        radios.emplace_back(group.radioId, dialog.Item(group.radioId)->geometry());
    dialog.resize(dialog.size() + QSize(30, 0));
    QApplication::processEvents();
    // Only the grid's right edge follows the 30 pixels, while every radio button shifts right by
    // 30.
    EXPECT_EQ(Grid().geometry(), grid.adjusted(0, 0, 30, 0));
    for (const auto& [id, rect] : radios)
        EXPECT_EQ(dialog.Item(id)->geometry(), rect.translated(30, 0)) << id;
    dialog.resize(dialog.size() + QSize(0, 20));
    QApplication::processEvents();
    EXPECT_EQ(Grid().geometry(), grid.adjusted(0, 0, 30, 20));
    // radios.back() is the last entry of kSampleGroups, checked here as 1118. The extra 20 in
    // height grows the grid downward and moves that button down as well.
    EXPECT_EQ(dialog.Item(1118)->geometry(), radios.back().second.translated(30, 20));
}

TEST_F(CSampleCodeDlgTest, MinimisingOrAWindowWithoutAClientAreaMovesNothing)
{
    const QRect grid = Grid().geometry();
    const QRect radio = dialog.Item(1111)->geometry();
    const QSize size = dialog.size();
    dialog.showMinimized();
    QApplication::processEvents();
    dialog.showNormal();
    QApplication::processEvents();
    // Minimising and restoring must leave the grid and the buttons exactly where they were.
    EXPECT_EQ(Grid().geometry(), grid);
    EXPECT_EQ(dialog.Item(1111)->geometry(), radio);
    dialog.resize(size.width(), 1);  // the menu bar takes all: the client area is less than 2 high
    QApplication::processEvents();
    dialog.resize(size);
    QApplication::processEvents();
    // The 1-high window and the return to full size together leave the layout as it was.
    EXPECT_EQ(Grid().geometry(), grid);
    EXPECT_EQ(dialog.Item(1111)->geometry(), radio);
}

TEST_F(CSampleCodeDlgTest, AWindowTooSmallForTheGridGivesItBackItsSizeWhenItGrowsAgain)
{
    const QRect grid = Grid().geometry();
    const QSize size = dialog.size();
    dialog.resize(5, size.height());  // narrower than the space left of and right of the grid
    QApplication::processEvents();
    // A window narrower than the grid's margins gives it zero width, never a negative one.
    EXPECT_EQ(Grid().width(), 0);
    dialog.resize(size);
    QApplication::processEvents();
    // Growing back restores the grid's original rectangle exactly.
    EXPECT_EQ(Grid().geometry(), grid);
}

TEST_F(CSampleCodeDlgTest, TheFontCommandGivesTheTableTheChosenFontAndColourAndWidensItsColumns)
{
    Choose(1110);
    const int width = Grid().GetColumnWidth(1);
    const platform::Colour headerText = Grid().GetDefaultCell(true, false)->GetTextColour();
    QFont large(QStringLiteral("IPAGothic"));
    large.setPointSize(16);
    large.setUnderline(true);
    // Queues one answer for the font prompt: IPAGothic at 16 points, underlined, with red text.
    prompter.fonts.push_back(platform::FontChoice{large, QColor(200, 0, 0)});
    // Goes through the menu item; the cancelling test below calls RunCommand directly instead.
    dialog.Menu()->Item(CSampleCodeDlg::FontCommand)->trigger();

    ASSERT_EQ(prompter.fontRequests.size(), 1u);
    // The prompt starts from the grid's current font and the system window text colour.
    EXPECT_EQ(prompter.fontRequests[0].font.family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(prompter.fontRequests[0].font.pixelSize(), 12);
    EXPECT_EQ(prompter.fontRequests[0].color,
              platform::SystemColourOf(platform::SystemColour::WindowText).ToQColor());
    // The larger font widens the columns.
    EXPECT_GT(Grid().GetColumnWidth(1), width);
    EXPECT_TRUE(Grid().GetFont()->underline());
    // Fixed cells take the same pixel size as the grid's font.
    EXPECT_EQ(Grid().GetDefaultCell(true, true)->GetFontObject()->pixelSize(), Grid().GetFont()->pixelSize());
    EXPECT_EQ(Grid().GetDefaultCell(false, false)->GetTextColour(), platform::Colour::Rgb(200, 0, 0));
    // Header text keeps its colour; only body cells take the chosen colour.
    EXPECT_EQ(Grid().GetDefaultCell(true, false)->GetTextColour(), headerText);

    // Another group keeps the chosen font and colour.
    Choose(1105);
    EXPECT_TRUE(Grid().GetFont()->underline());
    EXPECT_EQ(Grid().GetDefaultCell(false, false)->GetTextColour(), platform::Colour::Rgb(200, 0, 0));
}

TEST_F(CSampleCodeDlgTest, CancellingTheFontDialogChangesNothing)
{
    const TableShot before = Shot(Grid());
    const QFont font = *Grid().GetFont();
    // An empty answer is how the scripted prompter cancels the font prompt.
    prompter.fonts.push_back(std::nullopt);
    dialog.RunCommand(CSampleCodeDlg::FontCommand);
    EXPECT_EQ(prompter.fontRequests.size(), 1u);
    EXPECT_EQ(Shot(Grid()), before);
    EXPECT_EQ(*Grid().GetFont(), font);
    EXPECT_EQ(Grid().GetDefaultCell(false, false)->GetTextColour(),
              platform::SystemColourOf(platform::SystemColour::WindowText));
}

TEST_F(CSampleCodeDlgTest, TheGridIsReadOnlyButSelectsAndCopies)
{
    Choose(1110);
    QWidget* client = Grid().viewport();
    QTest::mouseClick(client, Qt::LeftButton, {}, Grid().GetCellRect(1, 16)->center());
    QTest::mouseClick(client, Qt::LeftButton, Qt::ShiftModifier, Grid().GetCellRect(2, 2)->center());
    // Click and Shift+click select rows 1–2 by columns 2–16 as a rectangle. The copy separates
    // fields with tabs and rows with CR LF.
    QTest::keyClick(&Grid(), Qt::Key_C, Qt::ControlModifier);
    // Codes 8291 … 829E are outside the group: empty fields before ぁ (829F).
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString(14, u'\t') + QStringLiteral("ぁ\r\nぃ\tい\tぅ\tう\tぇ\tえ\tぉ\tお\tか\tが\tき\tぎ\tく\tぐ\tけ"));
    QTest::keyClick(&Grid(), Qt::Key_Delete);
    QTest::keyClick(&Grid(), Qt::Key_F2);
    // Delete and F2 change no cell.
    EXPECT_EQ(Grid().GetItemText(2, 2), Cp932("ぃ"));
    // F2 opens no in-place editor.
    EXPECT_EQ(client->findChild<QWidget*>(QStringLiteral("gridInPlaceEdit")), nullptr);
}

// As the help page says: a header click selects its column but leaves no focus
// cell, so Ctrl+C copies nothing; a click and a Shift+click copy the column.
TEST_F(CSampleCodeDlgTest, AHeaderClickSelectsTheColumnButCopiesOnlyFromAFocusCell)
{
    Choose(1110);
    QWidget* client = Grid().viewport();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Row 0 is the header row, so this click lands on the header of column 2.
    QTest::mouseClick(client, Qt::LeftButton, {}, Grid().GetCellRect(0, 2)->center());
    EXPECT_TRUE(Grid().IsCellSelected(1, 2));
    EXPECT_TRUE(Grid().IsCellSelected(Grid().GetRowCount() - 1, 2));
    QTest::keyClick(&Grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    QTest::mouseClick(client, Qt::LeftButton, {}, Grid().GetCellRect(1, 2)->center());
    QTest::mouseClick(client, Qt::LeftButton, Qt::ShiftModifier, Grid().GetCellRect(3, 2)->center());
    QTest::keyClick(&Grid(), Qt::Key_C, Qt::ControlModifier);
    // Column 2 of rows 1 to 3: code 8291 is outside the group and gives an empty first field.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\r\nぃ\r\nこ"));
}

TEST_F(CSampleCodeDlgTest, RunningOutOfMemoryWhilePreparingTheRowsIsToldOnceAndLeavesTheGridDrawing)
{
    // The counter is shared through a shared_ptr, so every copy of the factory counts the same
    // cells.
    auto made = std::make_shared<int>(0);
    Grid().SetCellFactory([made]() -> std::unique_ptr<CGridCellBase> {
        // Allows 17 * 40 = 680 cells, forty rows of 17 columns, then throws std::bad_alloc for
        // every further cell.
        if ((*made)++ >= 17 * 40)
            throw std::bad_alloc();
        return std::make_unique<CGridCell>();
    });
    Choose(1114);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, Cp932("メモリが不足しています。"));
    EXPECT_EQ(Grid().GetRowCount(), 1 + 40);  // the rows made before memory ran out
    // Drawing is allowed again after the failed rebuild.
    EXPECT_TRUE(Grid().IsDrawingAllowed());
    // With a working factory restored, another group builds in full.
    Grid().SetCellFactory([] { return std::make_unique<CGridCell>(); });
    Choose(1110);
    EXPECT_EQ(Grid().GetRowCount(), 8);
}

TEST_F(CSampleCodeDlgTest, PicturesOfThreeGroupsTheLastScrolledToTheJoinOfItsRanges)
{
    SavePicture(QStringLiteral("sample-symbols1.png"));
    Choose(1110);
    SavePicture(QStringLiteral("sample-hiragana.png"));
    Choose(1115);
    // Scrolls down past E040 first, then back up to three rows above 9FF0, leaving both sides of
    // the join on screen.
    Grid().EnsureVisible(RowOf(0xE040) + 3, 1);
    Grid().EnsureVisible(RowOf(0x9FF0) - 3, 1);
    EXPECT_TRUE(Grid().IsCellVisible(RowOf(0x9FF0), 1));
    EXPECT_TRUE(Grid().IsCellVisible(RowOf(0xE040), 1));
    SavePicture(QStringLiteral("sample-kanji2-join.png"));
    Choose(1117);
    SavePicture(QStringLiteral("sample-user-defined.png"));
}

}  // namespace
