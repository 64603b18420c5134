#pragma once
// The base of every cell of a grid: the state word that the grid keeps in each
// cell, and the operations through which the grid reads, draws, measures and
// edits a cell. CGridCell is the ordinary cell; the grid's four
// CGridDefaultCell objects supply what a cell does not set itself. A cell
// knows nothing of its grid: what it needs to draw or measure itself comes in
// a grid::CellContext, what it needs to be edited in a grid::EditSite.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window/Colour.h"
#include "platform/window/FontDescription.h"
#include "ui/grid/CellState.h"

class QFont;
class QPainter;
class QWidget;

namespace grid {
class TextMeasure;
struct CellContext;
struct EditSite;
struct EditTrigger;
}  // namespace grid

class CGridCellBase {
public:
    // The format and margin of a cell that takes its default cell's.
    static constexpr std::uint32_t kNoFormat = 0xFFFFFFFF;
    static constexpr int kNoMargin = -1;

    CGridCellBase() = default;
    virtual ~CGridCellBase() = default;
    CGridCellBase(const CGridCellBase&) = delete;
    CGridCellBase& operator=(const CGridCellBase&) = delete;

    virtual void SetText(std::string_view text) = 0;  // code page 932
    virtual void SetImage(int image) = 0;              // index in the grid's images, -1 for none
    virtual void SetData(std::int32_t data) = 0;       // a value for the caller
    virtual void SetState(std::uint32_t state);
    virtual void SetFormat(std::uint32_t format) = 0;  // platform::TextFormat bits, kNoFormat for the default cell's
    virtual void SetTextColour(platform::Colour colour) = 0;
    virtual void SetBackColour(platform::Colour colour) = 0;
    // nullptr discards the cell's own font.
    virtual void SetFont(const platform::FontDescription* font) = 0;
    virtual void SetMargin(int pixels) = 0;  // kNoMargin for the default cell's
    // Called when the cell is made, stored or drawn at (row, column).
    virtual void SetCoords(int row, int column) = 0;

    virtual const std::string& GetText() const = 0;
    virtual std::string GetTipText() const;
    virtual int GetImage() const = 0;
    virtual std::int32_t GetData() const = 0;
    virtual std::uint32_t GetState() const;
    // The cell's own settings; what it leaves unset (kNoFormat, kNoMargin, a
    // default colour, nullptr for the font) its context's default cell supplies.
    virtual std::uint32_t GetFormat() const = 0;
    virtual platform::Colour GetTextColour() const = 0;
    virtual platform::Colour GetBackColour() const = 0;
    virtual const platform::FontDescription* GetFont() const = 0;
    virtual const QFont* GetFontObject() const = 0;
    virtual QWidget* GetEditor() const = 0;
    virtual int GetMargin() const = 0;
    virtual bool IsDefaultFont() const = 0;  // true when the cell has no font of its own
    virtual bool IsEditing() const = 0;

    bool IsFocused() const { return Has(CellFocused); }
    bool IsFixed() const { return Has(CellFixed); }
    bool IsFixedColumn() const { return Has(CellFixedColumn); }
    bool IsFixedRow() const { return Has(CellFixedRow); }
    bool IsSelected() const { return Has(CellSelected); }
    bool IsReadOnly() const { return Has(CellReadOnly); }
    bool IsModified() const { return Has(CellModified); }
    bool IsDropHighlighted() const { return Has(CellDropHighlighted); }

    // Takes over everything of other through the setters; nothing when other is this cell.
    virtual void CopyFrom(const CGridCellBase& other);
    virtual void Reset();

    // Drawing (CellDrawing.cpp): background, focus frame, header edges,
    // image, sort arrow and text, in the state the context gives. rect is the
    // cell's pixels, right and bottom included; false when nothing could be
    // drawn (no default cell in the context, an empty rectangle).
    virtual bool Draw(QPainter& painter, int row, int column, QRect rect, bool eraseBackground,
                      const grid::CellContext& context);
    // Measuring (CellMeasuring.cpp). Moves the left edge of rect past the image; true.
    virtual bool GetTextRect(QRect& rect, const grid::CellContext& context) const;
    virtual bool GetTipTextRect(QRect& rect, const grid::CellContext& context) const;
    // Size of text (an empty one too) in the cell's font plus the margins;
    // without a font, the default size of the context. The measure keeps what
    // it measured for the rest of a pass; nullptr measures alone.
    virtual QSize GetTextExtent(std::string_view text, const grid::CellContext& context,
                                grid::TextMeasure* measure) const;
    // The size the cell needs for its text and image.
    virtual QSize GetCellExtent(const grid::CellContext& context, grid::TextMeasure* measure) const;

    // In-place editing: starts an editor at the site, or feeds the open one;
    // false when the cell cannot be edited.
    virtual bool Edit(const grid::EditSite& site, QPoint point, const grid::EditTrigger& trigger);
    virtual bool ValidateEdit(std::string_view text);
    virtual void EndEdit();
    // The editor has closed.
    virtual void OnEndEdit();

    // Hooks for the mouse; the grid calls OnPointerOver for the cell under it.
    virtual void OnPointerEnter();
    virtual void OnPointerOver();
    virtual void OnPointerLeave();
    // Points are relative to the cell's top-left corner.
    virtual void OnClicked(QPoint point);
    virtual void OnButtonDown(QPoint point);
    virtual void OnRightClicked(QPoint point);
    virtual void OnDoubleClicked(QPoint point);
    // Sets the mouse cursor of window while it is over the cell; true.
    virtual bool SetCursorOn(QWidget& window);

protected:
    bool Has(std::uint32_t bits) const { return (GetState() & bits) != 0; }

private:
    std::uint32_t m_state = 0;
};
