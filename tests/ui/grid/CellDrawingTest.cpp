// A cell drawn and measured from a context alone, without a grid: the
// context goes in, a picture or a size comes out.
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "GridFixture.h"
#include "platform/window/Colour.h"
#include "ui/grid/CGridCell.h"
#include "ui/grid/CGridDefaultCell.h"
#include "ui/grid/CellContext.h"

namespace {

using platform::SystemColour;

const QColor kPaper(255, 255, 255);
const QColor kInk(0, 0, 200);
const QColor kCellBack(255, 255, 224);
const QRect kCell(10, 5, 60, 24);  // right and bottom included, as the painter hands it

QColor System(SystemColour which)
{
    return platform::SystemColourOf(which).ToQColor();
}

// A cell holding text and the normal default cell of the code table: its
// font (12-pixel IPAGothic, margin 6), blue text on pale yellow.
class CellDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        const platform::FontDescription font = grid_test::TableFont();
        normal.SetFont(&font);
        normal.SetTextColour(platform::Colour::FromQColor(kInk));
        normal.SetBackColour(platform::Colour::FromQColor(kCellBack));
        cell.SetText("AB");
        context.defaultCell = &normal;
        context.defaultSize = QSize(normal.GetWidth(), normal.GetHeight());
    }

    // The cell drawn at (row, column) on white paper, erasing its background.
    QImage Draw(int row = 1, int column = 1)
    {
        QImage picture(90, 40, QImage::Format_RGB32);
        picture.fill(kPaper);
        QPainter painter(&picture);
        drawn = cell.Draw(painter, row, column, kCell, true, context);
        return picture;
    }
    // Pixels inside the cell of the colour or, with a tolerance, near it
    // (the text is drawn smoothed).
    static int Count(const QImage& picture, const QColor& colour, int tolerance = 0)
    {
        int count = 0;
        for (int y = kCell.top(); y <= kCell.bottom(); ++y)
            for (int x = kCell.left(); x <= kCell.right(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                count += std::abs(pixel.red() - colour.red()) <= tolerance &&
                         std::abs(pixel.green() - colour.green()) <= tolerance &&
                         std::abs(pixel.blue() - colour.blue()) <= tolerance;
            }
        return count;
    }
    static int TextPixels(const QImage& picture, const QColor& colour) { return Count(picture, colour, 80); }
    static bool DrawnOutside(const QImage& picture)
    {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (!kCell.contains(x, y) && picture.pixelColor(x, y) != kPaper)
                    return true;
        return false;
    }

    CGridDefaultCell normal;
    CGridCell cell;
    grid::CellContext context;
    bool drawn = false;
};

TEST_F(CellDrawing, APlainCellFillsItsBackgroundAndShowsItsTextInsideItsRectangle)
{
    const QImage picture = Draw();
    EXPECT_TRUE(drawn);
    EXPECT_EQ(picture.pixelColor(kCell.topLeft()), kCellBack);
    EXPECT_EQ(picture.pixelColor(kCell.bottomRight()), kCellBack);
    EXPECT_GT(TextPixels(picture, kInk), 10);
    EXPECT_FALSE(DrawnOutside(picture));
    // Without text nothing is written on the background.
    cell.SetText("");
    EXPECT_EQ(Count(Draw(), kCellBack), kCell.width() * kCell.height());
}

TEST_F(CellDrawing, StateFromTheContextDecidesHighlightAndFocusFrame)
{
    const QColor highlight = System(SystemColour::Highlight);
    const QColor highlightText = System(SystemColour::HighlightText);
    const struct {
        std::uint32_t state;
        QColor corner;  // the top-left pixel: background or focus frame
        QColor inside;  // a pixel inside, off the text
        QColor text;
    } cases[] = {
        {0, kCellBack, kCellBack, kInk},
        {CellSelected, highlight, highlight, highlightText},
        {CellFocused, kInk, kCellBack, kInk},  // framed in the text colour
        {CellFocused | CellSelected, highlightText, highlight, highlightText},
        {CellDropHighlighted, kInk, kCellBack, kInk},
    };
    for (const auto& c : cases) {
        context.state = c.state;
        const QImage picture = Draw();
        EXPECT_EQ(picture.pixelColor(kCell.topLeft()), c.corner) << c.state;
        EXPECT_EQ(picture.pixelColor(kCell.topLeft() + QPoint(2, 2)), c.inside) << c.state;
        EXPECT_GT(TextPixels(picture, c.text), 10) << c.state;
    }
    // The cell's own state word is not what is drawn: the context's is.
    cell.SetState(CellSelected);
    context.state = 0;
    EXPECT_EQ(Count(Draw(), highlight), 0);
}

TEST_F(CellDrawing, AHeaderIsRaisedOrPressedWhenTheFocusCellIsInItsRowOrColumn)
{
    context.state = CellFixed | CellFixedColumn;
    const struct {
        grid::CellPos focus;
        bool highlight;
        QColor corner;
    } cases[] = {
        {{}, true, System(SystemColour::ButtonLight)},
        {{4, 2}, true, System(SystemColour::ButtonLight)},  // another row and column
        {{3, 2}, true, System(SystemColour::DarkShadow)},   // the header's row
        {{3, 2}, false, System(SystemColour::ButtonLight)},
    };
    for (const auto& c : cases) {
        context.focus = c.focus;
        context.highlightFocusHeaders = c.highlight;
        EXPECT_EQ(Draw(3, 0).pixelColor(kCell.topLeft()), c.corner) << c.focus.row << c.highlight;
    }
    context.gridLines = grid::GridLines::None;  // no edges without grid lines
    EXPECT_EQ(Draw(3, 0).pixelColor(kCell.topLeft()), kCellBack);
}

TEST_F(CellDrawing, TheSortColumnsHeaderShowsAnArrowThatTurnsWithTheOrder)
{
    context.state = CellFixed | CellFixedRow;
    cell.SetText("");
    const QImage unsorted = Draw(0, 2);
    context.sortColumn = 2;
    const QImage ascending = Draw(0, 2);
    context.sortAscending = false;
    const QImage descending = Draw(0, 2);
    EXPECT_NE(ascending, unsorted);
    EXPECT_NE(descending, ascending);
    EXPECT_EQ(Draw(1, 2), Draw(1, 3));  // only the header row shows it
    EXPECT_GT(Count(ascending, System(SystemColour::ButtonShadow)), 3);
}

TEST_F(CellDrawing, WithoutADefaultCellOrRoomNothingIsDrawn)
{
    context.defaultCell = nullptr;
    const QImage picture = Draw();
    EXPECT_FALSE(drawn);
    EXPECT_EQ(Count(picture, kPaper), kCell.width() * kCell.height());
    context.defaultCell = &normal;
    QImage empty(10, 10, QImage::Format_RGB32);
    QPainter painter(&empty);
    EXPECT_FALSE(cell.Draw(painter, 1, 1, QRect(2, 2, 0, 5), true, context));
}

TEST_F(CellDrawing, AnImageFromTheContextIsDrawnInsideTheMarginAndMovesTheText)
{
    std::vector<QPixmap> images(1, QPixmap(8, 8));
    images[0].fill(QColor(200, 0, 0));
    context.images = &images;
    cell.SetImage(0);
    const QImage picture = Draw();
    EXPECT_EQ(picture.pixelColor(kCell.topLeft() + QPoint(6 + 3, 6 + 3)), QColor(200, 0, 0));
    QRect text = kCell;
    cell.GetTextRect(text, context);
    EXPECT_EQ(text.left(), kCell.left() + 8 + 6 + 1);
}

// Sizes in the table font: half-width characters 6 pixels, a line 13, margin 6.
TEST_F(CellDrawing, ACellMeasuresItsTextMarginsAndImageInItsContext)
{
    const struct {
        const char* text;
        std::uint32_t state;
        bool image;
        QSize extent;
    } cases[] = {
        {"AB", 0, false, {12 + 12 + 1, 13 + 12 + 1}},
        {"", 0, false, {12 + 1, 13 + 12 + 1}},
        {"AB", CellFixed | CellFixedRow, false, {12 + 12 + 2, 13 + 12 + 2}},  // a header adds 1
        {"AB", 0, true, {12 + 12 + 8 + 6 + 1, 13 + 12 + 1}},                 // image width and a margin
    };
    std::vector<QPixmap> images(1, QPixmap(8, 8));
    context.images = &images;
    for (const auto& c : cases) {
        cell.SetText(c.text);
        cell.SetImage(c.image ? 0 : -1);
        context.state = c.state;
        EXPECT_EQ(cell.GetCellExtent(context, nullptr), c.extent) << c.text << " " << c.state << " " << c.image;
    }
    // The cell's own margin wins over the default cell's.
    cell.SetImage(-1);
    context.state = 0;
    cell.SetMargin(1);
    EXPECT_EQ(cell.GetCellExtent(context, nullptr), QSize(12 + 2 + 1, 13 + 2 + 1));
    // Without a default cell there is nothing to measure with.
    context.defaultCell = nullptr;
    EXPECT_EQ(cell.GetTextExtent("AB", context, nullptr), QSize(0, 0));
}

}  // namespace
