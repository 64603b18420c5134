#pragma once
// One of the four cells inside every grid that supply what the grid's cells
// do not set themselves: font, colours, format, margin, and the width and
// height of new columns and rows. It is always read-only.

#include "ui/grid/CGridCell.h"

class CGridDefaultCell : public CGridCell {
public:
    // Default colours, the default cell format, and the message-box font.
    CGridDefaultCell();

    void SetData(std::int32_t) override {}
    void SetState(std::uint32_t) override {}
    std::uint32_t GetState() const override;
    // Makes the font and measures it: the margin becomes the width of one
    // space, the width that of " XXXXXXXXXXXX ", the height one and a half
    // text heights plus 2. nullptr is ignored.
    void SetFont(const platform::FontDescription* font) override;

    virtual std::uint32_t GetStyle() const { return m_style; }
    virtual void SetStyle(std::uint32_t style) { m_style = style; }
    virtual int GetWidth() const { return m_width; }
    virtual int GetHeight() const { return m_height; }
    virtual void SetWidth(int width) { m_width = width; }
    virtual void SetHeight(int height) { m_height = height; }

private:
    int m_width = 30;
    int m_height = 10;
    std::uint32_t m_style = 0;  // kept for callers; the grid does not read it
};
