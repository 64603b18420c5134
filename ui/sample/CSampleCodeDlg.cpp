#include "ui/sample/CSampleCodeDlg.h"

#include <QLayout>

#include <cstdio>
#include <string>

#include "platform/window/Exchange.h"
#include "platform/window/FontDescription.h"
#include "platform/window/Pictures.h"
#include "platform/window/WindowPrompter.h"
#include "ui/sample/SampleGroups.h"

namespace {

constexpr int kColumns = 17;      // the row header and the sixteen low digits
constexpr int kPreparedRows = 500;  // room for the largest group (291 blocks) and the header row
constexpr int kFirstRadio = 1105;
const platform::Colour kTableBackground = platform::Colour::Rgb(255, 255, 224);

std::string Hex(const char* format, unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The character of a code as code page 932 bytes; a code whose low byte is 0
// gives its lead byte alone.
std::string CodeText(unsigned code)
{
    std::string text(1, static_cast<char>(code >> 8));
    if (code & 0xFF)
        text += static_cast<char>(code & 0xFF);
    return text;
}

}  // namespace

CSampleCodeDlg::CSampleCodeDlg(QWidget* owner) : CToolTipDialog(TemplateId, owner)
{
    SetCustomControl(GridId, m_grid);
    for (const SampleGroup& group : kSampleGroups)
        OnCommand(group.radioId, [this, group] { FillTable(group.lo1, group.hi1, group.lo2, group.hi2); });
    OnCommand(FontCommand, [this] { OnFont(); });
}

bool CSampleCodeDlg::OnInitDialog()
{
    const bool focusFirst = CToolTipDialog::OnInitDialog();
    setWindowIcon(platform::ApplicationIcon());
    // The client area as it will be shown, so that the first resize moves nothing.
    layout()->activate();
    const QSize client = m_grid.parentWidget()->size();
    m_lastClientWidth = client.width();
    m_lastClientHeight = client.height();
    for (const int id : ItemIds())
        m_placements[id] = Item(id)->geometry();
    SetUpGrid();
    FillTable(0x8140, 0x819E, 0, 0);
    return focusFirst;
}

void CSampleCodeDlg::SetUpGrid()
{
    m_grid.SetListMode(false);
    m_grid.GetDefaultCell(false, false)->SetBackColour(kTableBackground);
    grid::GridOptions& options = m_grid.Options();
    options.allowRowResize = false;
    options.singleRowSelection = true;
    options.sortOnHeaderClick = false;
    options.rowSelectionFromHeaderColumn = false;
    options.editable = false;
    options.columnSelectionFromHeaderRow = true;

    platform::FontDescription font;
    font.height = platform::HeightForPoints(9, logicalDpiY());
    font.weight = 400;
    font.face = "ＭＳ ゴシック";
    m_grid.SetFont(font);

    m_grid.SetColumnCount(kColumns);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    for (int digit = 0; digit < 16; ++digit)
        m_grid.SetItemText(0, digit + 1, Hex(" %X", static_cast<unsigned>(digit)));
}

void CSampleCodeDlg::DoDataExchange(platform::Exchange& exchange)
{
    exchange.Radio(kFirstRadio, m_groupIndex);
}

void CSampleCodeDlg::FillTable(std::uint16_t lo1, std::uint16_t hi1, std::uint16_t lo2, std::uint16_t hi2)
{
    m_grid.SetRedraw(false);
    m_grid.SetRowCount(1);
    if (!m_grid.SetColumnCount(kColumns) || !m_grid.SetRowCount(kPreparedRows) || !m_grid.SetFixedRowCount(1) ||
        !m_grid.SetFixedColumnCount(1)) {
        m_grid.SetRedraw(true);  // the grid has told the user it ran out of memory
        return;
    }
    int row = 1;
    for (const auto& [lo, hi] : {std::pair{lo1, hi1}, std::pair{lo2, hi2}}) {
        const unsigned start = lo & 0xFFF0u;
        if (start == 0)
            continue;  // no second range
        for (unsigned code = start; code <= hi && code <= 0xFFFF; ++row) {
            m_grid.SetItemText(row, 0, Hex("%X", code));
            for (int column = 1; column < kColumns; ++column, ++code)
                if (code >= lo && code <= hi)
                    m_grid.SetItemText(row, column, CodeText(code));
        }
    }
    m_grid.SetRowCount(row);
    m_grid.AutoSize();
    m_grid.SetRedraw(true);
}

void CSampleCodeDlg::OnFont()
{
    const QFont* current = m_grid.GetFont();
    CGridDefaultCell* cells = m_grid.GetDefaultCell(false, false);
    const platform::FontChoice initial{current ? *current : font(), cells->GetTextColour().ToQColor()};
    const std::optional<platform::FontChoice> chosen = platform::CurrentPrompter().ChooseFont(this, initial);
    if (!chosen)
        return;
    m_grid.SetFont(platform::FontDescription::FromQFont(chosen->font));
    cells->SetTextColour(platform::Colour::FromQColor(chosen->color));
    m_grid.AutoSize();
}

void CSampleCodeDlg::OnSize(int cx, int cy)
{
    // Before the first layout, and while minimised, nothing moves and the last size stays.
    if (m_lastClientWidth < 0 || cx < 2 || cy < 2)
        return;
    const int dx = cx - m_lastClientWidth;
    const int dy = cy - m_lastClientHeight;
    for (const int id : ItemIds()) {
        // The grid keeps its place and takes the change of size, however small the window
        // was made before; the radio buttons follow the bottom-right corner.
        QRect& place = m_placements[id];
        if (id == GridId)
            place.setSize(place.size() + QSize(dx, dy));
        else
            place.translate(dx, dy);
        Item(id)->setGeometry(QRect(place.topLeft(), place.size().expandedTo(QSize(0, 0))));
    }
    update();
    m_lastClientWidth = cx;
    m_lastClientHeight = cy;
}
