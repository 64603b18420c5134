#pragma once
// Where a control of a sizable dialog goes when the dialog's client area is
// larger than its template: it keeps its distance to the edges it is anchored
// to (res::Anchors), and grows when held at both edges of a direction.

#include <QRect>
#include <QSize>

#include "resources/Template.h"

namespace platform {

// place: the control's rectangle at the template's size; growth: how much the
// client area exceeds the template's size (negative when smaller; a control
// never gets a negative size).
QRect Anchored(const QRect& place, res::Anchors anchors, QSize growth);

}  // namespace platform
