#pragma once
// The ordinary cell of a grid: text, a value for the caller, an image, and a
// format, colours, font and margin of its own or, while those are unset,
// taken from the grid's default cell.

#include <QFont>
#include <QPointer>

#include <memory>

#include "ui/grid/CGridCellBase.h"

class CInPlaceEdit;

class CGridCell : public CGridCellBase {
public:
    // The format and margin of a cell that takes its default cell's.
    static constexpr std::uint32_t kNoFormat = 0xFFFFFFFF;
    static constexpr int kNoMargin = -1;

    CGridCell() = default;
    ~CGridCell() override;

    void SetText(std::string_view text) override { m_text = text; }
    void SetImage(int image) override { m_image = image; }
    void SetData(std::int32_t data) override { m_data = data; }
    void SetFormat(std::uint32_t format) override { m_format = format; }
    void SetTextColour(platform::Colour colour) override { m_textColour = colour; }
    void SetBackColour(platform::Colour colour) override { m_backColour = colour; }
    void SetFont(const platform::FontDescription* font) override;
    void SetMargin(int pixels) override { m_margin = pixels; }
    void SetGrid(CGridCtrl* grid) override { m_grid = grid; }
    void SetCoords(int, int) override {}

    const std::string& GetText() const override { return m_text; }
    int GetImage() const override { return m_image; }
    std::int32_t GetData() const override { return m_data; }
    std::uint32_t GetFormat() const override;
    platform::Colour GetTextColour() const override { return m_textColour; }
    platform::Colour GetBackColour() const override { return m_backColour; }
    const platform::FontDescription* GetFont() const override;
    const QFont* GetFontObject() const override;
    CGridCtrl* GetGrid() const override { return m_grid; }
    QWidget* GetEditor() const override;
    int GetMargin() const override;
    bool IsDefaultFont() const override { return !m_font; }
    bool IsEditing() const override { return m_editing; }

    // Back to a fresh cell; the cell stays in its grid, and an edit in progress goes on.
    void Reset() override;

    bool Edit(int row, int column, const QRect& rect, QPoint point, const grid::EditTrigger& trigger) override;
    void EndEdit() override;
    void OnEndEdit() override;

protected:
    // The cell's own font: its description and the font made from it.
    struct OwnFont {
        platform::FontDescription description;
        QFont font;
    };
    const OwnFont* Own() const { return m_font.get(); }

private:
    std::string m_text;
    std::int32_t m_data = 0;
    int m_image = -1;
    std::uint32_t m_format = kNoFormat;
    platform::Colour m_textColour = platform::Colour::Default();
    platform::Colour m_backColour = platform::Colour::Default();
    std::unique_ptr<OwnFont> m_font;
    int m_margin = kNoMargin;
    bool m_editing = false;
    CGridCtrl* m_grid = nullptr;
    QPointer<CInPlaceEdit> m_editor;  // owned by itself: it closes and deletes itself
};
