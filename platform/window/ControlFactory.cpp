/*
 * Builds the Qt widget for one control of a dialog template. CreateControl switches on the
 * control's kind and hands it to a builder, and each builder reads the control's style bits
 * through Has and its text as UTF-8. Every widget is created with the given parent, so that
 * parent's widget tree owns it. ApplyEditStyle is also used on its own, on line edits made
 * elsewhere, to give them the template's read-only, alignment, validator and drop settings.
 */
#include "platform/window/ControlFactory.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

#include "platform/window/ControlStyle.h"
#include "platform/window/Cp932Validator.h"
#include "platform/window/PathLabel.h"
#include "platform/window/Pictures.h"
#include "platform/window/TextFit.h"

namespace platform {
namespace {

bool Has(const res::Control& control, res::Style style)
{
    // When style holds several bits, any one of them set gives true.
    return (control.style & style) != 0;
}

QString Text(const res::Control& control)
{
    // The template's text is UTF-8, which this decodes.
    return QString::fromUtf8(control.text);
}

// Lets typed digits only, within the byte limit (digits are one byte each).
class DigitsValidator : public QRegularExpressionValidator {
public:
    // A limit of 5 gives the pattern [0-9]{0,5}, so a sixth digit is refused. A limit of 0 or
    // below lets digits of any length.
    DigitsValidator(int byteLimit, QObject* parent)
        : QRegularExpressionValidator(QRegularExpression(byteLimit > 0 ? QStringLiteral("[0-9]{0,%1}").arg(byteLimit)
                                                                        : QStringLiteral("[0-9]*")),
                                      parent)
    {
    }
};

QWidget* CreateButton(const res::Control& control, QWidget* parent)
{
    auto* button = new QPushButton(Text(control), parent);
    // The dialog decides what Enter does; a button only reacts to it when it has the focus.
    button->setAutoDefault(false);
    // Only the DefPushButton kind becomes the dialog's default button.
    button->setDefault(control.kind == res::Kind::DefPushButton);
    return button;
}

QWidget* CreateEdit(const res::Control& control, QWidget* parent)
{
    // A multi-line edit becomes a QPlainTextEdit and gets none of ApplyEditStyle's settings.
    // VScroll decides whether a vertical bar may appear. HScroll turns wrapping off, so long lines
    // run sideways; without it they wrap at the widget's width.
    if (Has(control, res::MultiLine)) {
        auto* edit = new QPlainTextEdit(Text(control), parent);
        edit->setReadOnly(Has(control, res::ReadOnly));
        edit->setVerticalScrollBarPolicy(Has(control, res::VScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setLineWrapMode(Has(control, res::HScroll) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        // Tab moves the focus to the next control instead of typing a tab character.
        edit->setTabChangesFocus(true);
        return edit;
    }
    auto* edit = new QLineEdit(Text(control), parent);
    ApplyEditStyle(control, *edit);
    return edit;
}

QWidget* CreateLabel(const res::Control& control, QWidget* parent)
{
    // PathEllipsis picks PathLabel and turns word wrap off. The plain text format keeps a label's
    // text from ever being read as rich text.
    QLabel* label = Has(control, res::PathEllipsis) ? new PathLabel(parent) : new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(Text(control));
    // The text keeps to the top whatever its horizontal alignment.
    label->setAlignment((Has(control, res::RightAlign) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    label->setWordWrap(!Has(control, res::PathEllipsis));
    if (Has(control, res::Sunken))
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

QWidget* CreateGroupBox(const res::Control& control, QWidget* parent)
{
    auto* box = new QGroupBox(Text(control), parent);
    // A frame drawn behind the controls it surrounds; clicks go through to them.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    return box;
}

QWidget* CreateRule(QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // Like a group box, the line is drawn only and lets clicks reach what lies under it.
    rule->setAttribute(Qt::WA_TransparentForMouseEvents);
    return rule;
}

QWidget* CreateIcon(QWidget* parent)
{
    auto* icon = new QLabel(parent);
    // The application icon is drawn at a fixed 32 by 32 pixels.
    icon->setPixmap(ApplicationIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return icon;
}

QWidget* CreateListView(const res::Control& control, QWidget* parent)
{
    // A QTreeWidget without root decoration or expanding serves as a flat list with columns.
    // Uniform row heights spare it from measuring each row.
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(Has(control, res::MultiSelect) ? QAbstractItemView::ExtendedSelection
                                                          : QAbstractItemView::SingleSelection);
    // The last column keeps its own width, and the columns cannot be dragged into another order.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    return list;
}

Qt::ScrollBarPolicy ScrollPolicy(const res::Control& control, res::Style bar)
{
    // A bar the style allows appears only when needed; without the style bit it never appears.
    return Has(control, bar) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

QWidget* CreateListBox(const res::Control& control, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(Has(control, res::MultiSelect) ? QAbstractItemView::ExtendedSelection
                                                          : QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(ScrollPolicy(control, res::VScroll));
    list->setHorizontalScrollBarPolicy(ScrollPolicy(control, res::HScroll));
    list->setUniformItemSizes(true);
    return list;
}

QWidget* CreateProgressBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

// The Custom kind gets an empty widget. With TabStop it takes the focus from both Tab and clicks.
QWidget* CreatePlaceholder(const res::Control& control, QWidget* parent)
{
    auto* placeholder = new QWidget(parent);
    if (Has(control, res::TabStop))
        placeholder->setFocusPolicy(Qt::StrongFocus);
    return placeholder;
}

}  // namespace

void ApplyEditStyle(const res::Control& control, QLineEdit& edit)
{
    // Read-only is set from the template every time, so a call can also clear it.
    edit.setReadOnly(Has(control, res::ReadOnly));
    if (Has(control, res::RightAlign))
        edit.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (Has(control, res::Digits))
        edit.setValidator(new DigitsValidator(control.byteLimit, &edit));
    // A count shown in a read-only number box is never cut.
    if (Has(control, res::Digits) && Has(control, res::ReadOnly))
        QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&edit] { FitText(edit); });
    else
        edit.setValidator(new Cp932Validator(
            control.byteLimit, Has(control, res::TypedSymbols) ? LookAlikes::Mapped : LookAlikes::Refused, &edit));
    // Drops are only turned on here, never off.
    if (Has(control, res::AcceptFiles))
        edit.setAcceptDrops(true);
}

QWidget* CreateControl(const res::Control& control, QWidget* parent)
{
    switch (control.kind) {
    case res::Kind::PushButton:
    case res::Kind::DefPushButton:
        return CreateButton(control, parent);
    // Check boxes and radio buttons are drawn with the style shared by template controls.
    case res::Kind::CheckBox: {
        auto* box = new QCheckBox(Text(control), parent);
        box->setStyle(TemplateControlStyle());
        return box;
    }
    case res::Kind::Radio: {
        auto* radio = new QRadioButton(Text(control), parent);
        radio->setStyle(TemplateControlStyle());
        radio->setAutoExclusive(false);  // the dialog's radio groups take care of it
        return radio;
    }
    case res::Kind::Edit:
        return CreateEdit(control, parent);
    case res::Kind::Label:
        return CreateLabel(control, parent);
    case res::Kind::GroupBox:
        return CreateGroupBox(control, parent);
    case res::Kind::Rule:
        return CreateRule(parent);
    case res::Kind::Icon:
        return CreateIcon(parent);
    case res::Kind::ListView:
        return CreateListView(control, parent);
    case res::Kind::ListBox:
        return CreateListBox(control, parent);
    case res::Kind::ProgressBar:
        return CreateProgressBar(parent);
    case res::Kind::Custom:
        return CreatePlaceholder(control, parent);
    }
    // A kind that the switch does not name gets an empty widget, so the caller always receives a
    // widget.
    return new QWidget(parent);
}

}  // namespace platform
