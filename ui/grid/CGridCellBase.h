#pragma once
// The base of every cell of a grid: the state word that the grid keeps in each
// cell, and the operations through which the grid reads, draws, measures and
// edits a cell. CGridCell is the ordinary cell; the grid's four
// CGridDefaultCell objects supply what a cell does not set itself.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window/Colour.h"
#include "platform/window/FontDescription.h"

class QFont;
class QPainter;
class QWidget;
class CGridCtrl;
class CGridDefaultCell;

namespace grid {
class TextMeasure;
struct EditTrigger;
}  // namespace grid

// Bits of a cell's state word; the others carry no meaning.
enum CellState : std::uint32_t {
    CellFocused = 0x01,
    CellSelected = 0x02,
    CellDropHighlighted = 0x04,  // drawn like the focus cell; only callers set it
    CellReadOnly = 0x08,
    CellFixed = 0x10,
    CellFixedRow = 0x20,   // a fixed-row cell has CellFixed | CellFixedRow
    CellFixedColumn = 0x40,
    CellModified = 0x80,
};

class CGridCellBase {
public:
    CGridCellBase() = default;
    virtual ~CGridCellBase() = default;
    CGridCellBase(const CGridCellBase&) = delete;
    CGridCellBase& operator=(const CGridCellBase&) = delete;

    virtual void SetText(std::string_view text) = 0;  // code page 932
    virtual void SetImage(int image) = 0;              // index in the grid's image list, -1 for none
    virtual void SetData(std::int32_t data) = 0;       // a value for the caller
    virtual void SetState(std::uint32_t state);
    virtual void SetFormat(std::uint32_t format) = 0;  // platform::TextFormat bits
    virtual void SetTextColour(platform::Colour colour) = 0;
    virtual void SetBackColour(platform::Colour colour) = 0;
    // nullptr discards the cell's own font.
    virtual void SetFont(const platform::FontDescription* font) = 0;
    virtual void SetMargin(int pixels) = 0;
    virtual void SetGrid(CGridCtrl* grid) = 0;
    // Called when the cell is made, stored or drawn at (row, column).
    virtual void SetCoords(int row, int column) = 0;

    virtual const std::string& GetText() const = 0;
    virtual std::string GetTipText() const;
    virtual int GetImage() const = 0;
    virtual std::int32_t GetData() const = 0;
    virtual std::uint32_t GetState() const;
    virtual std::uint32_t GetFormat() const = 0;
    virtual platform::Colour GetTextColour() const = 0;
    virtual platform::Colour GetBackColour() const = 0;
    // The cell's own font description, or the one it falls back on; nullptr without either.
    virtual const platform::FontDescription* GetFont() const = 0;
    virtual const QFont* GetFontObject() const = 0;
    virtual CGridCtrl* GetGrid() const = 0;
    virtual QWidget* GetEditor() const = 0;
    virtual int GetMargin() const = 0;
    // The grid's default cell for this cell's kind (normal, fixed row, fixed
    // column, corner); nullptr without a grid.
    virtual const CGridDefaultCell* GetDefaultCell() const;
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

    // Drawing and measuring (CellDrawing.cpp). Rectangles are the cell's
    // pixels, right and bottom included.
    virtual bool Draw(QPainter& painter, int row, int column, QRect rect, bool eraseBackground);
    // Moves the left edge of rect past the image; true.
    virtual bool GetTextRect(QRect& rect) const;
    virtual bool GetTipTextRect(QRect& rect) const;
    // Size of text (an empty one too) in the cell's font plus the margins;
    // without a font, the default cell's width and height. The measure keeps
    // what it measured for the rest of a pass; nullptr measures alone.
    virtual QSize GetTextExtent(std::string_view text, grid::TextMeasure* measure) const;
    // The size the cell needs for its text and image.
    virtual QSize GetCellExtent(grid::TextMeasure* measure) const;

    // In-place editing: starts an editor over rect, or feeds it; false when
    // the cell cannot be edited.
    virtual bool Edit(int row, int column, const QRect& rect, QPoint point, const grid::EditTrigger& trigger);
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
