// Cells: their state flags, and what they take from their default cell.
#include "ui/grid/CGridCell.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include "GridFixture.h"
#include "platform/window/TextFormat.h"
#include "ui/grid/CGridDefaultCell.h"

namespace {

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
        CGridCell cell;
        cell.SetState(c.bit);
        for (const auto& other : cases)
            EXPECT_EQ((cell.*other.test)(), other.bit == c.bit) << std::hex << c.bit << " " << other.bit;
    }
}

TEST(GridCellDefaults, AFreshCellHasNoTextNoImageAndTakesFormatMarginAndFontFromItsDefaultCell)
{
    CGridCtrl grid;
    CGridCell cell;
    EXPECT_EQ(cell.GetText(), "");
    EXPECT_EQ(cell.GetImage(), -1);
    EXPECT_EQ(cell.GetData(), 0);
    EXPECT_TRUE(cell.GetTextColour().IsDefault());
    EXPECT_TRUE(cell.GetBackColour().IsDefault());
    EXPECT_EQ(cell.GetDefaultCell(), nullptr);  // no grid yet
    EXPECT_EQ(cell.GetFormat(), CGridCell::kNoFormat);

    cell.SetGrid(&grid);
    const CGridDefaultCell* normal = grid.GetDefaultCell(false, false);
    EXPECT_EQ(cell.GetDefaultCell(), normal);
    EXPECT_EQ(cell.GetFormat(), 0x8824u);
    EXPECT_EQ(cell.GetMargin(), normal->GetMargin());
    EXPECT_EQ(*cell.GetFont(), *normal->GetFont());
    EXPECT_EQ(cell.GetFontObject(), normal->GetFontObject());
    EXPECT_TRUE(cell.IsDefaultFont());

    grid.GetDefaultCell(false, false)->SetFormat(platform::TextRight | platform::TextSingleLine);
    grid.GetDefaultCell(false, false)->SetMargin(7);
    EXPECT_EQ(cell.GetFormat(), platform::TextRight | platform::TextSingleLine);
    EXPECT_EQ(cell.GetMargin(), 7);

    cell.SetFormat(platform::TextCenter);
    cell.SetMargin(2);
    platform::FontDescription own = grid_test::TableFont();
    own.weight = 700;
    cell.SetFont(&own);
    EXPECT_EQ(cell.GetFormat(), static_cast<std::uint32_t>(platform::TextCenter));
    EXPECT_EQ(cell.GetMargin(), 2);
    EXPECT_EQ(*cell.GetFont(), own);
    EXPECT_TRUE(cell.GetFontObject()->bold());
    EXPECT_FALSE(cell.IsDefaultFont());
    cell.SetFont(nullptr);
    EXPECT_EQ(cell.GetFontObject(), normal->GetFontObject());
}

TEST(GridCellDefaults, TheDefaultCellFollowsTheCellsPlaceInTheHeaders)
{
    CGridCtrl grid;
    CGridCell cell;
    cell.SetGrid(&grid);
    const struct {
        std::uint32_t state;
        bool inFixedRow, inFixedColumn;
    } cases[] = {{0, false, false},
                 {CellFixed | CellFixedColumn, false, true},
                 {CellFixed | CellFixedRow, true, false},
                 {CellFixed | CellFixedRow | CellFixedColumn, true, true}};
    for (const auto& c : cases) {
        cell.SetState(c.state);
        EXPECT_EQ(cell.GetDefaultCell(), grid.GetDefaultCell(c.inFixedRow, c.inFixedColumn)) << c.state;
    }
    EXPECT_NE(grid.GetDefaultCell(false, false), grid.GetDefaultCell(true, true));
}

TEST(GridCellDefaults, CopyFromTakesEverythingAndResetGivesAFreshCellInTheSameGrid)
{
    CGridCtrl grid;
    CGridCell source;
    source.SetGrid(&grid);
    source.SetText("abc");
    source.SetImage(2);
    source.SetData(42);
    source.SetState(CellSelected | CellModified);
    source.SetTextColour(platform::Colour::Rgb(1, 2, 3));
    source.SetBackColour(platform::Colour::Rgb(4, 5, 6));
    source.SetMargin(5);
    CGridCell copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetGrid(), &grid);
    EXPECT_EQ(copy.GetText(), "abc");
    EXPECT_EQ(copy.GetImage(), 2);
    EXPECT_EQ(copy.GetData(), 42);
    EXPECT_EQ(copy.GetState(), CellSelected | CellModified);
    EXPECT_EQ(copy.GetFormat(), 0x8824u);  // the source's, which came from its default cell
    EXPECT_EQ(copy.GetTextColour(), platform::Colour::Rgb(1, 2, 3));
    EXPECT_EQ(copy.GetBackColour(), platform::Colour::Rgb(4, 5, 6));
    EXPECT_EQ(copy.GetMargin(), 5);
    EXPECT_TRUE(copy.IsDefaultFont());

    copy.Reset();
    EXPECT_EQ(copy.GetText(), "");
    EXPECT_EQ(copy.GetState(), 0u);
    EXPECT_EQ(copy.GetImage(), -1);
    EXPECT_EQ(copy.GetMargin(), grid.GetDefaultCell(false, false)->GetMargin());
    EXPECT_EQ(copy.GetGrid(), &grid);
}

TEST(GridDefaultCell, IsAlwaysReadOnlyAndIgnoresStateAndData)
{
    CGridDefaultCell cell;
    EXPECT_TRUE(cell.IsReadOnly());
    cell.SetState(CellSelected);
    cell.SetData(9);
    EXPECT_EQ(cell.GetState(), static_cast<std::uint32_t>(CellReadOnly));
    EXPECT_EQ(cell.GetData(), 0);
    EXPECT_EQ(cell.GetFormat(), 0x8824u);
    EXPECT_TRUE(cell.GetTextColour().IsDefault());
}

TEST(GridDefaultCell, AFontGivesTheMarginOfASpaceAndOneAndAHalfTextHeightsPlusTwo)
{
    CGridCtrl grid;
    const platform::FontDescription font = grid_test::TableFont();
    grid.SetFont(font);
    const QFontMetrics metrics(font.ToQFont());
    for (const bool fixedRow : {false, true})
        for (const bool fixedColumn : {false, true}) {
            const CGridDefaultCell* cell = grid.GetDefaultCell(fixedRow, fixedColumn);
            EXPECT_EQ(*cell->GetFont(), font);
            EXPECT_EQ(cell->GetMargin(), metrics.horizontalAdvance(u' '));
            EXPECT_EQ(cell->GetWidth(), metrics.horizontalAdvance(QStringLiteral(" XXXXXXXXXXXX ")));
            EXPECT_EQ(cell->GetHeight(), metrics.height() * 3 / 2 + 2);
        }
    EXPECT_EQ(grid.GetFont()->family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(grid.GetFont()->pixelSize(), 12);
}

}  // namespace
