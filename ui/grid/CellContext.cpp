/*
 * Resolves each of a cell's properties against the context: the cell's own value when it sets one,
 * otherwise the default cell's. Images are looked up by index in the context's list, and vertical
 * text is read from the resolved font's escapement.
 */
#include "ui/grid/CellContext.h"

#include <QPixmap>

#include "platform/window/FontDescription.h"
#include "ui/grid/CGridCellBase.h"

namespace grid {

std::uint32_t CellContext::FormatOf(const CGridCellBase& cell) const
{
    const std::uint32_t own = cell.GetFormat();
    // Without a default cell, a cell with no format of its own gets kNoFormat back unchanged.
    return own == CGridCellBase::kNoFormat && defaultCell ? defaultCell->GetFormat() : own;
}

int CellContext::MarginOf(const CGridCellBase& cell) const
{
    const int own = cell.GetMargin();
    return own == CGridCellBase::kNoMargin && defaultCell ? defaultCell->GetMargin() : own;
}

const platform::FontDescription* CellContext::FontOf(const CGridCellBase& cell) const
{
    const platform::FontDescription* own = cell.GetFont();
    // When the cell has no font of its own and there is no default cell, this returns nullptr.
    return own || !defaultCell ? own : defaultCell->GetFont();
}

const QFont* CellContext::FontObjectOf(const CGridCellBase& cell) const
{
    const QFont* own = cell.GetFontObject();
    return own || !defaultCell ? own : defaultCell->GetFontObject();
}

platform::Colour CellContext::TextColourOf(const CGridCellBase& cell) const
{
    const platform::Colour own = cell.GetTextColour();
    return own.IsDefault() && defaultCell ? defaultCell->GetTextColour() : own;
}

platform::Colour CellContext::BackColourOf(const CGridCellBase& cell) const
{
    const platform::Colour own = cell.GetBackColour();
    return own.IsDefault() && defaultCell ? defaultCell->GetBackColour() : own;
}

const QPixmap* CellContext::ImageOf(const CGridCellBase& cell) const
{
    const int index = cell.GetImage();
    // An index of -1, or one at or past the end of the list, gives no image, as does a missing
    // list.
    if (!images || index < 0 || index >= static_cast<int>(images->size()))
        return nullptr;
    return &(*images)[static_cast<std::size_t>(index)];
}

bool CellContext::IsVertical(const CGridCellBase& cell) const
{
    const platform::FontDescription* font = FontOf(cell);
    // Any other escapement, or no font from either the cell or the default cell, counts as
    // horizontal.
    return font && (font->escapement == 900 || font->escapement == -900);
}

}  // namespace grid
