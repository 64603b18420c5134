// The clipboard text of a selection and the fields of pasted text.
#include "ui/grid/GridClipboard.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::vector<std::string>>;

// A 3 × 3 table without headers holding a … i.
class SelectionTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        model.SetColumnCount(3);
        model.SetRowCount(3);
        const char* texts[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
        for (int cell = 0; cell < 9; ++cell)
            model.SetItemText(cell / 3, cell % 3, texts[cell]);
    }
    void Select(grid::CellRange range)
    {
        model.SelectRange(range, true, false, grid::GridModel::Previous::Forget);
    }

    grid::GridModel model;
};

TEST_F(SelectionTextTest, AFullySelectedBlockGivesTabsBetweenCellsAndCrLfBetweenRows)
{
    Select({0, 0, 1, 1});
    EXPECT_EQ(grid::SelectionText(model), "a\tb\r\nd\te");
}

TEST_F(SelectionTextTest, UnselectedCellsOfTheRangeAreEmptyFieldsAndHiddenRowsAndColumnsAreLeftOut)
{
    Select({0, 0, 0, 0});
    model.SelectRange({2, 2, 2, 2}, true, false, grid::GridModel::Previous::Forget);
    model.SetItemState(0, 0, model.GetItemState(0, 0) | CellSelected);
    EXPECT_EQ(grid::SelectionText(model), "a\t\t\r\n\t\t\r\n\t\ti");
    model.SetRowHeight(1, 0);
    model.SetColumnWidth(1, 0);
    EXPECT_EQ(grid::SelectionText(model), "a\t\r\n\ti");
}

TEST_F(SelectionTextTest, NoSelectionGivesNoText)
{
    EXPECT_EQ(grid::SelectionText(model), "");
}

TEST(PastedFields, LinesSplitAtLineFeedsAndFieldsAtTabsAndCommas)
{
    const struct {
        const char* text;
        Fields fields;
    } cases[] = {
        {"a\tb\r\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"a,b\tc", {{"a", "b", "c"}}},
        {"  x  \r\n", {{"x"}}},  // the empty line after the last line end is no line
        {"a\n\nb", {{"a"}, {""}, {"b"}}},
        {"\t", {{"", ""}}},
        {"", {}},
        {"\x82\xA0,\x95\\", {{"\x82\xA0", "\x95\\"}}},  // a trail byte 0x5C is no separator
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid::PastedFields(c.text), c.fields) << c.text;
}

}  // namespace
