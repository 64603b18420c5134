#pragma once
// Nothing clipped: a caption, a wrapped label, or a count in a read-only
// number box that needs more room than its control gives it is drawn with the
// control's font condensed horizontally just enough to fit. The templates'
// positions were set for the font the dialogs were drawn with; the font that
// stands in for it here has wider digits and half-width kana, and a count of
// ten digits needs more room than a record-count box has in any font of its
// height.

#include <QWidget>

namespace platform {

// Condenses control's font just enough for its text to fit (never below half
// its width), or leaves it the dialog's font when the text fits as it is.
// Controls other than buttons, labels that wrap, and line edits are left alone.
void FitText(QWidget& control);

}  // namespace platform
