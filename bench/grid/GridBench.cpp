// Cost of the grid with the code table's largest shape: 500 rows × 17
// columns of one-character code page 932 texts with a header row and column,
// in the table's font. Measured: filling, auto-sizing, painting the whole
// client area, the repaint after a one-line scroll, and all three steps of a
// fill together. Run under the offscreen platform (set by main below).

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/window/FontDescription.h"
#include "ui/grid/CGridCtrl.h"
#include "ui/grid/TextMeasure.h"

namespace {

constexpr int kRows = 500;
constexpr int kColumns = 17;
const QSize kClient(760, 420);

// A grid that paints into an image instead of onto the screen.
class BenchGrid : public CGridCtrl {
public:
    void PaintInto(QImage& image, const QRect& clip)
    {
        QPainter painter(&image);
        OnDraw(painter, clip);
    }
};

std::unique_ptr<BenchGrid> MakeGrid()
{
    auto grid = std::make_unique<BenchGrid>();
    platform::FontDescription font;
    font.height = -12;
    font.weight = 400;
    font.face = "ＭＳ ゴシック";
    grid->SetFont(font);
    grid->resize(kClient);
    return grid;
}

// The table the code dialog fills: hexadecimal headers, two-byte codes in the cells.
void Fill(CGridCtrl& grid)
{
    grid.SetRedraw(false);
    grid.SetRowCount(1);
    grid.SetColumnCount(kColumns);
    grid.SetRowCount(kRows);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    char text[8];
    for (int column = 1; column < kColumns; ++column) {
        std::snprintf(text, sizeof text, " %X", column - 1);
        grid.SetItemText(0, column, text);
    }
    unsigned code = 0x889F & 0xFFF0;
    for (int row = 1; row < kRows; ++row, code += 16) {
        std::snprintf(text, sizeof text, "%X", code);
        grid.SetItemText(row, 0, text);
        for (int column = 1; column < kColumns; ++column) {
            const unsigned character = code + static_cast<unsigned>(column - 1);
            const char bytes[] = {static_cast<char>(character >> 8), static_cast<char>(character & 0xFF)};
            grid.SetItemText(row, column, std::string_view(bytes, 2));
        }
    }
}

void FillTable(benchmark::State& state)
{
    auto grid = MakeGrid();
    for (auto _ : state)
        Fill(*grid);
}
BENCHMARK(FillTable)->Unit(benchmark::kMillisecond);

void AutoSizeTable(benchmark::State& state)
{
    auto grid = MakeGrid();
    Fill(*grid);
    for (auto _ : state)
        grid->AutoSize();
}
BENCHMARK(AutoSizeTable)->Unit(benchmark::kMillisecond);

void PaintClient(benchmark::State& state)
{
    auto grid = MakeGrid();
    Fill(*grid);
    grid->AutoSize();
    grid->SetRedraw(true);
    QImage image(kClient, QImage::Format_RGB32);
    const QRect client(QPoint(0, 0), grid->ClientSize());
    for (auto _ : state)
        grid->PaintInto(image, client);
}
BENCHMARK(PaintClient)->Unit(benchmark::kMillisecond);

// A line down repaints the area below the header row.
void PaintAfterOneLineScroll(benchmark::State& state)
{
    auto grid = MakeGrid();
    Fill(*grid);
    grid->AutoSize();
    grid->SetRedraw(true);
    QImage image(kClient, QImage::Format_RGB32);
    const QSize client = grid->ClientSize();
    const QRect scrolled(0, grid->GetFixedRowHeight(), client.width(), client.height() - grid->GetFixedRowHeight());
    for (auto _ : state) {
        if (!grid->Scroll(Qt::Vertical, grid::ScrollStep::LineForward))
            grid->SetScrollPos(Qt::Vertical, 0);
        grid->PaintInto(image, scrolled);
    }
}
BENCHMARK(PaintAfterOneLineScroll)->Unit(benchmark::kMillisecond);

void FillAutoSizeAndPaint(benchmark::State& state)
{
    auto grid = MakeGrid();
    QImage image(kClient, QImage::Format_RGB32);
    for (auto _ : state) {
        Fill(*grid);
        grid->AutoSize();
        grid->SetRedraw(true);
        grid->PaintInto(image, QRect(QPoint(0, 0), grid->ClientSize()));
    }
}
BENCHMARK(FillAutoSizeAndPaint)->Unit(benchmark::kMillisecond);

// How many texts one auto-size of the table really measures.
void MeasuredTexts(benchmark::State& state)
{
    auto grid = MakeGrid();
    Fill(*grid);
    int measured = 0;
    for (auto _ : state) {
        grid::TextMeasure measure;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                grid->GetCell(row, column)->GetCellExtent(grid->GetCellContext(row, column), &measure);
        measured = measure.Measurements();
    }
    state.counters["texts"] = measured;
}
BENCHMARK(MeasuredTexts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
