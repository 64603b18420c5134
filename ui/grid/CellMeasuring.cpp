// How a cell measures itself in its context: where its text goes beside the
// image, and the size its text and image need.
#include <QPixmap>

#include <algorithm>

#include "ui/grid/CGridCellBase.h"
#include "ui/grid/CellContext.h"
#include "ui/grid/TextMeasure.h"

bool CGridCellBase::GetTextRect(QRect& rect, const grid::CellContext& context) const
{
    if (const QPixmap* image = context.ImageOf(*this))
        rect.setLeft(rect.left() + image->width() + context.MarginOf(*this) + 1);
    return true;
}

bool CGridCellBase::GetTipTextRect(QRect& rect, const grid::CellContext& context) const
{
    return GetTextRect(rect, context);
}

QSize CGridCellBase::GetTextExtent(std::string_view text, const grid::CellContext& context,
                                   grid::TextMeasure* measure) const
{
    if (!context.defaultCell)
        return QSize(0, 0);
    // A cell's text is always there, if empty; only without a font to measure
    // with does the default cell's size stand in.
    const QFont* font = context.FontObjectOf(*this);
    if (!font)
        return context.defaultSize;
    grid::TextMeasure local;
    QSize size = (measure ? *measure : local).Extent(*font, text, context.FormatOf(*this));
    const int margin = context.MarginOf(*this);
    size += QSize(2 * margin, 2 * margin);
    if (context.IsVertical(*this))
        size = QSize(size.height(), size.width() + 4 * margin);
    return size;
}

QSize CGridCellBase::GetCellExtent(const grid::CellContext& context, grid::TextMeasure* measure) const
{
    const QSize text = GetTextExtent(GetText(), context, measure);
    QSize image(0, 0);
    if (const QPixmap* picture = context.ImageOf(*this)) {
        const int margin = context.MarginOf(*this);
        image = picture->size();
        if (text.width() > 2 * margin)
            image.rwidth() += margin;
        image.rheight() += 2 * margin;
    }
    QSize extent(text.width() + image.width() + 1, std::max(text.height(), image.height()) + 1);
    if (context.Has(CellFixed))
        extent += QSize(1, 1);
    return extent;
}
