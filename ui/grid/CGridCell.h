#pragma once
// The ordinary cell of a grid: text, a value for the caller, an image, and a
// format, colours, font and margin of its own or, while those are unset,
// taken from the default cell in the context it is drawn and measured in.

#include <QFont>
#include <QPointer>

#include <memory>

#include "ui/grid/CGridCellBase.h"

class CInPlaceEdit;

class CGridCell : public CGridCellBase {
public:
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
    void SetCoords(int, int) override {}

    const std::string& GetText() const override { return m_text; }
    int GetImage() const override { return m_image; }
    std::int32_t GetData() const override { return m_data; }
    std::uint32_t GetFormat() const override { return m_format; }
    platform::Colour GetTextColour() const override { return m_textColour; }
    platform::Colour GetBackColour() const override { return m_backColour; }
    const platform::FontDescription* GetFont() const override;
    const QFont* GetFontObject() const override;
    QWidget* GetEditor() const override;
    int GetMargin() const override { return m_margin; }
    bool IsDefaultFont() const override { return !m_font; }
    bool IsEditing() const override { return m_editing; }

    // Back to a fresh cell; an edit in progress goes on.
    void Reset() override;

    bool Edit(const grid::EditSite& site, QPoint point, const grid::EditTrigger& trigger) override;
    void EndEdit() override;
    void OnEndEdit() override;

private:
    // The cell's own font: its description and the font made from it.
    struct OwnFont {
        platform::FontDescription description;
        QFont font;
    };

    std::string m_text;
    std::int32_t m_data = 0;
    int m_image = -1;
    std::uint32_t m_format = kNoFormat;
    platform::Colour m_textColour = platform::Colour::Default();
    platform::Colour m_backColour = platform::Colour::Default();
    std::unique_ptr<OwnFont> m_font;
    int m_margin = kNoMargin;
    bool m_editing = false;
    QPointer<CInPlaceEdit> m_editor;  // owned by itself: it closes and deletes itself
};
