#include "ui/grid/CGridCell.h"

#include "platform/window/TextFormat.h"
#include "ui/grid/CGridCtrl.h"
#include "ui/grid/CGridDefaultCell.h"
#include "ui/grid/CInPlaceEdit.h"

CGridCell::~CGridCell() = default;

void CGridCell::SetFont(const platform::FontDescription* font)
{
    if (!font) {
        m_font.reset();
        return;
    }
    if (!m_font)
        m_font = std::make_unique<OwnFont>();
    m_font->description = *font;
    m_font->font = font->ToQFont();
}

std::uint32_t CGridCell::GetFormat() const
{
    if (m_format == kNoFormat)
        if (const CGridDefaultCell* fallback = GetDefaultCell())
            return fallback->GetFormat();
    return m_format;
}

int CGridCell::GetMargin() const
{
    if (m_margin == kNoMargin)
        if (const CGridDefaultCell* fallback = GetDefaultCell())
            return fallback->GetMargin();
    return m_margin;
}

const platform::FontDescription* CGridCell::GetFont() const
{
    if (m_font)
        return &m_font->description;
    const CGridDefaultCell* fallback = GetDefaultCell();
    return fallback ? fallback->GetFont() : nullptr;
}

const QFont* CGridCell::GetFontObject() const
{
    if (m_font)
        return &m_font->font;
    const CGridDefaultCell* fallback = GetDefaultCell();
    return fallback ? fallback->GetFontObject() : nullptr;
}

QWidget* CGridCell::GetEditor() const
{
    return m_editor.data();
}

void CGridCell::Reset()
{
    CGridCellBase::Reset();
    m_text.clear();
    m_data = 0;
    m_image = -1;
    m_format = kNoFormat;
    m_textColour = platform::Colour::Default();
    m_backColour = platform::Colour::Default();
    m_font.reset();
    m_margin = kNoMargin;
}

bool CGridCell::Edit(int row, int column, const QRect& rect, QPoint, const grid::EditTrigger& trigger)
{
    if (m_editing && m_editor) {
        m_editor->Feed(trigger);
        return true;
    }
    if (!m_grid)
        return false;
    const std::uint32_t format = GetFormat();
    const Qt::Alignment alignment = (format & platform::TextRight)    ? Qt::AlignRight
                                    : (format & platform::TextCenter) ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft;
    m_editing = true;
    m_editor = new CInPlaceEdit(*m_grid, rect, alignment, row, column, m_text, trigger);
    return true;
}

void CGridCell::EndEdit()
{
    if (m_editor)
        m_editor->EndEdit();
}

void CGridCell::OnEndEdit()
{
    m_editing = false;
    m_editor = nullptr;
}
