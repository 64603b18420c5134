#include "platform/window/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include "platform/window/ControlText.h"

namespace platform {
namespace {

constexpr int NarrowestStretch = 50;

// The width a button gives its caption: beside the indicator of a check box
// or radio button (up to the control's right edge), inside a push button's frame.
int ButtonRoom(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        contents = QStyle::SE_RadioButtonContents;
    const QRect area = button.style()->subElementRect(contents, &option, &button);
    return contents == QStyle::SE_PushButtonContents ? area.width() : button.width() - area.left();
}

int EditRoom(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect area = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                           .marginsRemoved(edit.textMargins());
    // The edit keeps 2 pixels on either side of its text, and 1 for the cursor.
    return area.width() - 2 * 2 - 1;
}

// The width a one-line control gives its text; 0 for other controls.
int LineRoom(const QWidget& control)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(&control))
        return ButtonRoom(*button);
    if (auto* edit = qobject_cast<const QLineEdit*>(&control))
        return EditRoom(*edit);
    return 0;
}

// The stretch the control's font has of its own; Unstretched when it follows the dialog.
int OwnStretch(const QWidget& control)
{
    const int stretch = control.font().stretch();
    return stretch == QFont::AnyStretch ? int(QFont::Unstretched) : stretch;
}

void SetStretch(QWidget& control, int stretch)
{
    if (OwnStretch(control) == stretch)
        return;
    // Only the stretch is the control's own; the rest follows the dialog.
    QFont font;
    if (stretch != QFont::Unstretched)
        font.setStretch(stretch);
    control.setFont(font);
}

// The largest stretch from NarrowestStretch up to Unstretched for which fits holds
// (NarrowestStretch when none does).
template <typename Fits>
int LargestFitting(Fits fits)
{
    if (fits(QFont::Unstretched))
        return QFont::Unstretched;
    int fitting = NarrowestStretch, failing = QFont::Unstretched;
    while (failing - fitting > 1) {
        const int middle = (fitting + failing) / 2;
        (fits(middle) ? fitting : failing) = middle;
    }
    return fitting;
}

// A label that wraps: its lines must all fit its height. The label lays its
// text out itself, so each stretch is tried on it.
void FitLabel(QLabel& label)
{
    SetStretch(label, LargestFitting([&label](int stretch) {
        SetStretch(label, stretch);
        return label.heightForWidth(label.width()) <= label.height();
    }));
}

}  // namespace

void FitText(QWidget& control)
{
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        if (label->wordWrap())
            FitLabel(*label);
        return;
    }
    const int room = LineRoom(control);
    if (room <= 0)
        return;
    const QString text = WidgetText(control);
    QFont font = control.font();
    SetStretch(control, LargestFitting([&](int stretch) {
        font.setStretch(stretch);
        return QFontMetrics(font).horizontalAdvance(text) <= room;
    }));
}

}  // namespace platform
