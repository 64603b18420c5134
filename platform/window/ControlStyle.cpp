/*
 * Shrinks Qt's check box and radio indicators to 13/14 of their base size and halves the gap
 * before their caption, and hands out one application-owned instance of that style.
 */
#include "platform/window/ControlStyle.h"

#include <QApplication>
#include <QPointer>

namespace platform {

int ControlStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        // Rounds to the nearest pixel. A base of 14 gives (182 + 7) / 14 = 13, and a doubled base
        // of 28 gives 26.
        return (base * 13 + 7) / 14;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        // Halves and rounds up: 6 gives 3, 7 gives 4.
        return (base + 1) / 2;
    default:
        return base;
    }
}

QStyle* TemplateControlStyle()
{
    // QPointer goes null if the style is destroyed along with qApp, so a later call builds a fresh
    // one instead of returning a dangling pointer.
    static QPointer<ControlStyle> style;
    if (!style) {
        style = new ControlStyle;
        style->setParent(qApp);
    }
    return style;
}

}  // namespace platform
