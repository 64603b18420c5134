// Nothing is clipped: every control of every template shows its whole text in
// the real dialog font, and each read-only number box shows the largest number
// it holds (ten digits for the counts of records). The room is measured here from Qt's style, apart from the window
// layer's own reckoning.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/window/ControlText.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogUnits.h"
#include "resources/Resources.h"

namespace {

const QString TenDigitCount = QStringLiteral("2147483647");

// The read-only number boxes and the largest number each must show whole.
struct NumberBox {
    int templateId;
    int id;
    const char* largest;
};
const NumberBox kNumberBoxes[] = {
    {res::kMainDialog, 1018, "2147483647"},      // records of the source file
    {res::kMainDialog, 1023, "9999"},            // the largest field count of a record
    {res::kProgressDialog, 1108, "2147483647"},  // records of the file being scanned
    {res::kProgressDialog, 1055, "2147483647"},  // records written in the run
    {res::kProgressDialog, 1008, "999999"},      // the number of the file being scanned
    {res::kProgressDialog, 1015, "999999"},      // files in the run
};

const char* LargestNumberOf(int templateId, int id)
{
    for (const NumberBox& box : kNumberBoxes)
        if (box.templateId == templateId && box.id == id)
            return box.largest;
    return nullptr;
}

class FitDialog : public platform::Dialog {
public:
    using platform::Dialog::Dialog;
    // The control made for control, numbered or not: the one at its place with its text.
    QWidget* ControlOf(const res::Control& control) const
    {
        if (control.id != res::kNoId)
            return Item(control.id);
        const QRect place = Units().ToPixels(control.x, control.y, control.cx, control.cy);
        for (QWidget* widget : findChildren<QWidget*>())
            if (widget->geometry() == place && platform::WidgetText(*widget) == QString::fromUtf8(control.text) &&
                !qobject_cast<QMenuBar*>(widget))
                return widget;
        return nullptr;
    }
};

// What a control needs and what it has, in pixels; need 0 when nothing is measured.
struct Measure {
    int need = 0;
    int room = 0;
};

Measure OfButton(const QAbstractButton& button, QStyle::SubElement contents)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect area = button.style()->subElementRect(contents, &option, &button);
    // A check box's or radio button's caption must end inside the control.
    const int room = contents == QStyle::SE_PushButtonContents ? area.width() : button.width() - area.left();
    return {button.fontMetrics().horizontalAdvance(button.text()), room};
}

Measure OfEdit(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    const QRect area = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    // QLineEdit keeps 2 pixels beside its text on either side and 1 for the cursor.
    return {edit.fontMetrics().horizontalAdvance(edit.text()) + 1, area.width() - 4};
}

Measure OfGroupBox(const QGroupBox& box)
{
    if (box.title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = box.alignment();
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    return {label.left() + box.fontMetrics().horizontalAdvance(box.title()), box.width()};
}

// A label that wraps must hold all its lines; one that shortens a path never overflows.
Measure OfLabel(const QLabel& label)
{
    if (!label.wordWrap() || label.text().isEmpty())
        return {};
    return {label.heightForWidth(label.width()), label.height()};
}

Measure MeasureOf(const QWidget& widget)
{
    if (auto* radio = qobject_cast<const QRadioButton*>(&widget))
        return OfButton(*radio, QStyle::SE_RadioButtonContents);
    if (auto* check = qobject_cast<const QCheckBox*>(&widget))
        return OfButton(*check, QStyle::SE_CheckBoxContents);
    if (auto* button = qobject_cast<const QPushButton*>(&widget))
        return OfButton(*button, QStyle::SE_PushButtonContents);
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return OfEdit(*edit);
    if (auto* box = qobject_cast<const QGroupBox*>(&widget))
        return OfGroupBox(*box);
    if (auto* label = qobject_cast<const QLabel*>(&widget))
        return OfLabel(*label);
    return {};
}

bool IsCountBox(const res::Control& control)
{
    return control.kind == res::Kind::Edit && (control.style & res::Digits) && (control.style & res::ReadOnly);
}

TEST(TemplateFit, EveryCaptionOfEveryTemplateAndEveryCountUpToTenDigitsFitTheirControlsInTheDialogFont)
{
    int measured = 0, countBoxes = 0;
    for (const res::DialogTemplate* tmpl : res::AllDialogs()) {
        FitDialog dialog(tmpl->id);
        dialog.Create();
        for (const res::Control& control : tmpl->controls) {
            QWidget* found = dialog.ControlOf(control);
            ASSERT_NE(found, nullptr) << "template " << tmpl->id << ", control " << control.id << " " << control.text;
            QWidget& widget = *found;
            if (IsCountBox(control)) {
                const char* largest = LargestNumberOf(tmpl->id, control.id);
                ASSERT_NE(largest, nullptr) << "number box " << control.id << " of template " << tmpl->id;
                platform::SetWidgetText(widget, QString::fromLatin1(largest));
                ++countBoxes;
            }
            const Measure measure = MeasureOf(widget);
            if (measure.need == 0)
                continue;
            ++measured;
            EXPECT_LE(measure.need, measure.room)
                << "template " << tmpl->id << ", control " << control.id << " \"" << control.text << "\" needs "
                << measure.need << " pixels of " << measure.room << " (" << platform::WidgetText(widget).toStdString()
                << ")";
        }
    }
    // Every template was looked at: captions, labels, group titles and the count boxes.
    EXPECT_GT(measured, 100);
    EXPECT_EQ(countBoxes, static_cast<int>(std::size(kNumberBoxes)));
}

TEST(TemplateFit, ACountThatFitsKeepsTheDialogFontAndALongerOneIsCondensedOnlyAsFarAsNeeded)
{
    FitDialog dialog(res::kMainDialog);
    dialog.Create();
    auto* count = dialog.ItemAs<QLineEdit>(1018);
    dialog.SetItemText(1018, "124825");
    EXPECT_EQ(count->font(), dialog.font());
    dialog.SetItemText(1018, "2147483647");
    const int condensed = count->font().stretch();
    EXPECT_LT(condensed, 100);
    EXPECT_GE(condensed, 50);
    // One step wider would no longer fit.
    QFont wider = count->font();
    wider.setStretch(condensed + 1);
    EXPECT_GT(QFontMetrics(wider).horizontalAdvance(TenDigitCount) + 1, MeasureOf(*count).room);
    dialog.SetItemText(1018, "0");
    EXPECT_EQ(count->font(), dialog.font());
}

}  // namespace
