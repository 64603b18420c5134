// Cells: their state flags, and what their context takes from their default cell.
#include "ui/grid/CGridCell.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include "GridFixture.h"
#include "platform/window/TextFormat.h"
#include "ui/grid/CGridDefaultCell.h"
#include "ui/grid/CellContext.h"
#include "ui/grid/GridModel.h"

namespace {

// Sets one bit at a time on a fresh cell and checks all eight tests, so a test that also reads a
// neighbouring bit fails on the row naming both bits.
TEST(GridCellState, EachStateTestReadsItsOwnBit)
{
    using Test = bool (CGridCellBase::*)() const;
    const struct {
        std::uint32_t bit;
        Test test;
    } cases[] = {
        {CellFocused, &CGridCellBase::IsFocused},       {CellSelected, &CGridCellBase::IsSelected},
        {CellDropHighlighted, &CGridCellBase::IsDropHighlighted}, {CellReadOnly, &CGridCellBase::IsReadOnly},
        {CellFixed, &CGridCellBase::IsFixed},           {CellFixedRow, &CGridCellBase::IsFixedRow},
        {CellFixedColumn, &CGridCellBase::IsFixedColumn}, {CellModified, &CGridCellBase::IsModified},
    };
    for (const auto& c : cases) {
        // A new cell for each case, so bits from an earlier case cannot carry into the next.
        CGridCell cell;
        cell.SetState(c.bit);
        // Exactly one of the eight accessors may answer true: the one whose bit was set.
        for (const auto& other : cases)
            EXPECT_EQ((cell.*other.test)(), other.bit == c.bit) << std::hex << c.bit << " " << other.bit;
    }
}

TEST(GridCellDefaults, AFreshCellSetsNothingAndItsContextFallsBackOnTheDefaultCell)
{
    // A fresh cell leaves every attribute unset: image -1, kNoFormat, kNoMargin, a null font and
    // default colours, which the context below reads as "take the default cell's".
    CGridCell cell;
    EXPECT_EQ(cell.GetText(), "");
    EXPECT_EQ(cell.GetImage(), -1);
    EXPECT_EQ(cell.GetData(), 0);
    EXPECT_TRUE(cell.GetTextColour().IsDefault());
    EXPECT_TRUE(cell.GetBackColour().IsDefault());
    EXPECT_EQ(cell.GetFormat(), CGridCell::kNoFormat);
    EXPECT_EQ(cell.GetMargin(), CGridCell::kNoMargin);
    EXPECT_EQ(cell.GetFont(), nullptr);
    EXPECT_TRUE(cell.IsDefaultFont());

    CGridDefaultCell normal;
    normal.SetTextColour(platform::Colour::Rgb(1, 2, 3));
    normal.SetBackColour(platform::Colour::Rgb(4, 5, 6));
    grid::CellContext context;
    EXPECT_EQ(context.FormatOf(cell), CGridCell::kNoFormat);  // no default cell: nothing to fall back on
    context.defaultCell = &normal;
    // With a default cell, the unset format becomes that cell's initial format, the same value the
    // GridDefaultCell test checks.
    EXPECT_EQ(context.FormatOf(cell), 0x8824u);
    EXPECT_EQ(context.MarginOf(cell), normal.GetMargin());
    EXPECT_EQ(*context.FontOf(cell), *normal.GetFont());
    EXPECT_EQ(context.FontObjectOf(cell), normal.GetFontObject());
    EXPECT_EQ(context.TextColourOf(cell), platform::Colour::Rgb(1, 2, 3));
    EXPECT_EQ(context.BackColourOf(cell), platform::Colour::Rgb(4, 5, 6));

    // The default cell is changed after the context was given it, and the new values still show,
    // so the fallback is read at each call.
    normal.SetFormat(platform::TextRight | platform::TextSingleLine);
    normal.SetMargin(7);
    EXPECT_EQ(context.FormatOf(cell), platform::TextRight | platform::TextSingleLine);
    EXPECT_EQ(context.MarginOf(cell), 7);

    // Once the cell sets format, margin, text colour and font of its own, each of these wins over
    // the default cell's.
    cell.SetFormat(platform::TextCenter);
    cell.SetMargin(2);
    cell.SetTextColour(platform::Colour::Rgb(7, 8, 9));
    platform::FontDescription own = grid_test::TableFont();
    // Weight 700 makes the font object bold, which tells it apart from the default cell's weight
    // 400.
    own.weight = 700;
    cell.SetFont(&own);
    EXPECT_EQ(context.FormatOf(cell), static_cast<std::uint32_t>(platform::TextCenter));
    EXPECT_EQ(context.MarginOf(cell), 2);
    EXPECT_EQ(context.TextColourOf(cell), platform::Colour::Rgb(7, 8, 9));
    EXPECT_EQ(*context.FontOf(cell), own);
    EXPECT_TRUE(context.FontObjectOf(cell)->bold());
    EXPECT_FALSE(cell.IsDefaultFont());
    // Clearing the cell's font with nullptr falls back to the default cell's font object again.
    cell.SetFont(nullptr);
    EXPECT_EQ(context.FontObjectOf(cell), normal.GetFontObject());
}

TEST(GridCellDefaults, TheModelGivesEachCellTheDefaultCellOfItsPlaceInTheHeadersAndItsState)
{
    grid::GridModel model;
    model.SetColumnCount(3);
    model.SetRowCount(3);
    model.SetFixedRowCount(1);
    model.SetFixedColumnCount(1);
    // Only (2, 2) is selected, so the state check also covers a non-zero state word.
    model.SetItemState(2, 2, model.GetItemState(2, 2) | CellSelected);
    const struct {
        int row, column;
        bool inFixedRow, inFixedColumn;
    } cases[] = {{2, 2, false, false}, {2, 0, false, true}, {0, 2, true, false}, {0, 0, true, true}};
    for (const auto& c : cases) {
        const CGridCellBase& cell = *model.GetCell(c.row, c.column);
        const grid::CellContext context = model.ContextOf(cell, {});
        const CGridDefaultCell* fallback = model.DefaultCell(c.inFixedRow, c.inFixedColumn);
        EXPECT_EQ(context.defaultCell, fallback) << c.row << "," << c.column;
        // defaultSize is the width and height of whichever default cell was chosen.
        EXPECT_EQ(context.defaultSize, QSize(fallback->GetWidth(), fallback->GetHeight()));
        EXPECT_EQ(context.state, cell.GetState());
    }
    EXPECT_TRUE(model.ContextOf(*model.GetCell(2, 2), {}).Has(CellSelected));
    // Body and corner have distinct default cells, so choosing the wrong one is caught.
    EXPECT_NE(model.DefaultCell(false, false), model.DefaultCell(true, true));
}

TEST(GridCellDefaults, CopyFromTakesEverythingAndResetGivesAFreshCell)
{
    CGridCell source;
    source.SetText("abc");
    source.SetImage(2);
    source.SetData(42);
    source.SetState(CellSelected | CellModified);
    source.SetFormat(0x8824u);
    source.SetTextColour(platform::Colour::Rgb(1, 2, 3));
    source.SetBackColour(platform::Colour::Rgb(4, 5, 6));
    source.SetMargin(5);
    CGridCell copy;
    // CopyFrom takes every attribute the source set, the state bits included.
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetText(), "abc");
    EXPECT_EQ(copy.GetImage(), 2);
    EXPECT_EQ(copy.GetData(), 42);
    EXPECT_EQ(copy.GetState(), CellSelected | CellModified);
    EXPECT_EQ(copy.GetFormat(), 0x8824u);
    EXPECT_EQ(copy.GetTextColour(), platform::Colour::Rgb(1, 2, 3));
    EXPECT_EQ(copy.GetBackColour(), platform::Colour::Rgb(4, 5, 6));
    EXPECT_EQ(copy.GetMargin(), 5);
    // The source set no font, so the copy still uses the default one.
    EXPECT_TRUE(copy.IsDefaultFont());

    // Reset restores the unset values of a fresh cell and clears the state word.
    copy.Reset();
    EXPECT_EQ(copy.GetText(), "");
    EXPECT_EQ(copy.GetState(), 0u);
    EXPECT_EQ(copy.GetImage(), -1);
    EXPECT_EQ(copy.GetFormat(), CGridCell::kNoFormat);
    EXPECT_EQ(copy.GetMargin(), CGridCell::kNoMargin);
}

TEST(GridDefaultCell, IsAlwaysReadOnlyAndIgnoresStateAndData)
{
    CGridDefaultCell cell;
    EXPECT_TRUE(cell.IsReadOnly());
    // Both setters are ignored here: the state stays CellReadOnly alone and the data stays 0.
    cell.SetState(CellSelected);
    cell.SetData(9);
    EXPECT_EQ(cell.GetState(), static_cast<std::uint32_t>(CellReadOnly));
    EXPECT_EQ(cell.GetData(), 0);
    EXPECT_EQ(cell.GetFormat(), 0x8824u);
    EXPECT_TRUE(cell.GetTextColour().IsDefault());
}

TEST(GridDefaultCell, AFontGivesTheMarginOfASpaceAndOneAndAHalfTextHeightsPlusTwo)
{
    // The font reaches all four default cells through the grid's SetFont, so each is checked.
    CGridCtrl grid;
    const platform::FontDescription font = grid_test::TableFont();
    grid.SetFont(font);
    const QFontMetrics metrics(font.ToQFont());
    for (const bool fixedRow : {false, true})
        for (const bool fixedColumn : {false, true}) {
            const CGridDefaultCell* cell = grid.GetDefaultCell(fixedRow, fixedColumn);
            EXPECT_EQ(*cell->GetFont(), font);
            EXPECT_EQ(cell->GetMargin(), metrics.horizontalAdvance(u' '));
            // A space, twelve X's and a space: in the table font, 14 half-width characters of 6
            // pixels give 84.
            EXPECT_EQ(cell->GetWidth(), metrics.horizontalAdvance(QStringLiteral(" XXXXXXXXXXXX ")));
            // In the table font, 13 × 3 / 2 is 19 in integer division, plus 2 gives 21, the height
            // an unmeasured row keeps.
            EXPECT_EQ(cell->GetHeight(), metrics.height() * 3 / 2 + 2);
        }
    EXPECT_EQ(grid.GetFont()->family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(grid.GetFont()->pixelSize(), 12);
}

}  // namespace
