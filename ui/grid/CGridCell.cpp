/*
 * Holds the ordinary cell's own font, its reset, and its in-place editing. The font is kept as a
 * description together with the QFont made from it. It is created on the first SetFont and dropped
 * by a nullptr or by Reset. Edit opens a CInPlaceEdit or feeds the one already open, and the
 * editor's call to OnEndEdit clears the editing state.
 */
#include "ui/grid/CGridCell.h"

#include "platform/window/TextFormat.h"
#include "ui/grid/CInPlaceEdit.h"
#include "ui/grid/EditSite.h"

CGridCell::~CGridCell() = default;

void CGridCell::SetFont(const platform::FontDescription* font)
{
    if (!font) {
        m_font.reset();
        return;
    }
    if (!m_font)
        m_font = std::make_unique<OwnFont>();
    // The description and the QFont are replaced together, so GetFont and GetFontObject describe
    // the same font.
    m_font->description = *font;
    m_font->font = font->ToQFont();
}

const platform::FontDescription* CGridCell::GetFont() const
{
    return m_font ? &m_font->description : nullptr;
}

const QFont* CGridCell::GetFontObject() const
{
    return m_font ? &m_font->font : nullptr;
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

bool CGridCell::Edit(const grid::EditSite& site, QPoint, const grid::EditTrigger& trigger)
{
    // A further trigger while editing goes to the open editor instead of opening a second one.
    if (m_editing && m_editor) {
        m_editor->Feed(trigger);
        return true;
    }
    if (!site.parent)
        return false;
    // The right bit wins over the centre bit when both are set. With neither set, the text is
    // aligned left.
    const Qt::Alignment alignment = (site.format & platform::TextRight)    ? Qt::AlignRight
                                    : (site.format & platform::TextCenter) ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft;
    m_editing = true;
    m_editor = new CInPlaceEdit(site, alignment, m_text, trigger);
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
    // The editor deletes itself, so only the pointer and flag are dropped here.
    m_editor = nullptr;
}
