/*
 * Builds a dialog from its numbered template the first time it is shown. It keeps the numbered
 * controls and the tab order it placed, and routes button clicks, menu choices, Enter and
 * rejection to RunCommand. Controls sit in a client widget below an optional menu bar, and a
 * resize of that widget moves the anchored controls and then calls OnSize. ReadBack and Refresh
 * run DoDataExchange with an Exchange in one direction. Custom controls must be set before the
 * first DoModal or Create, since Build places them then.
 */
#include "platform/window/Dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "platform/window/Anchoring.h"
#include "platform/window/ControlFactory.h"
#include "platform/window/ControlText.h"
#include "platform/window/DialogUnits.h"
#include "platform/window/Exchange.h"
#include "platform/window/Fonts.h"
#include "platform/window/MenuBar.h"
#include "platform/window/TextFit.h"
#include "resources/Resources.h"

namespace platform {
namespace {

const res::DialogTemplate& FindTemplate(int templateId)
{
    const res::DialogTemplate* found = res::FindDialog(templateId);
    // qFatal aborts, so the dereference below is reached only with a template that was found.
    if (!found)
        qFatal("no dialog template %d", templateId);
    return *found;
}

Qt::WindowFlags WindowFlags(res::WindowStyle style)
{
    // CustomizeWindowHint drops Qt's default title-bar decorations, so only the hints added below
    // appear.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (style & res::Caption)
        flags |= Qt::WindowTitleHint;
    if (style & res::SysMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & res::MinBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & res::MaxBox)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

}  // namespace

Dialog::Dialog(int templateId, QWidget* owner)
    : QDialog(owner), m_template(FindTemplate(templateId))
{
    setWindowFlags(WindowFlags(m_template.style));
    setWindowTitle(QString::fromUtf8(m_template.caption));
    setFont(DialogFont(m_template.fontFace, m_template.fontPoints));
    // The units are measured from font() after setFont, so they follow whatever font DialogFont
    // produced.
    m_units = std::make_unique<DialogUnits>(DialogUnits::ForFont(font()));
}

Dialog::~Dialog() = default;

const DialogUnits& Dialog::Units() const
{
    return *m_units;
}

int Dialog::DoModal()
{
    // Initialise runs on every DoModal and Create but builds the controls only the first time;
    // OnInitDialog runs each time.
    Initialise();
    return exec();
}

void Dialog::Create()
{
    Initialise();
    show();
}

void Dialog::EndDialog(int result)
{
    // done hides the dialog and makes a running exec return result.
    done(result);
}

void Dialog::Initialise()
{
    if (!m_built)
        Build();
    // When OnInitDialog returns false, the focus is left where the dialog put it.
    if (OnInitDialog())
        FocusFirstControl();
}

void Dialog::Build()
{
    m_built = true;
    auto* layout = new QVBoxLayout(this);
    // With no margins or spacing, the client widget's pixels line up with the template's
    // coordinates.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (const res::Menu* menu = res::FindMenu(m_template.menuId)) {
        // Menu items run the command of their own number, the same path that buttons take.
        m_menuBar = new MenuBar(*menu, [this](int id) { RunCommand(id); }, this);
        layout->setMenuBar(m_menuBar);
    }
    m_client = new QWidget(this);
    layout->addWidget(m_client);
    // The template's size in dialog units becomes the client size in pixels.
    const QSize client = m_units->ToPixels(m_template.cx, m_template.cy);
    if (m_template.style & res::Sizable) {
        // A sizable dialog takes the template size only as its first size. The menu bar's height
        // is added so that the client still gets the full template height.
        const int menuHeight = m_menuBar ? m_menuBar->sizeHint().height() : 0;
        resize(client.width(), client.height() + menuHeight);
    } else {
        // A fixed dialog pins the client to that size and, through SetFixedSize, the window around
        // it.
        m_client->setFixedSize(client);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    // The filter lets eventFilter see the client's resizes.
    m_client->installEventFilter(this);

    QButtonGroup* radios = nullptr;  // the radio group being filled
    for (const res::Control& control : m_template.controls) {
        // A Group-style control ends the current radio group, and the next radio starts a fresh
        // one. Radios with no Group control between them share a group.
        if (control.style & res::Group)
            radios = nullptr;
        QWidget* widget = PlaceControl(control);
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            if (!radios)
                radios = new QButtonGroup(this);
            // Ids count from 0 in template order within the group, so the third radio gets 2.
            // These are the values Exchange::Radio reads and sets.
            radios->addButton(radio, static_cast<int>(radios->buttons().size()));
        }
        if (control.kind == res::Kind::GroupBox)
            widget->lower();
        if (control.anchors != res::TopLeft)
            m_anchored.push_back({widget, widget->geometry(), control.anchors});
        // Qt leaves Tab only to the checked radio of a group, so radios count whatever their policy now.
        if (widget->focusPolicy() != Qt::NoFocus) {
            // Each focusable control is chained after the previous one, so Tab follows template
            // order.
            if (!m_tabOrder.empty())
                setTabOrder(m_tabOrder.back(), widget);
            m_tabOrder.push_back(widget);
        }
        if (control.id != res::kNoId) {
            // Only numbered controls can be found by Item or run commands.
            m_items.emplace_back(control.id, widget);
            ConnectCommand(control.id, widget);
        }
    }
}

QWidget* Dialog::PlaceControl(const res::Control& control)
{
    QWidget* widget = nullptr;
    // A custom control replaces the factory's widget but takes the template's geometry and number.
    if (const auto custom = m_customControls.find(control.id); custom != m_customControls.end()) {
        widget = custom->second;
        widget->setParent(m_client);
        // Only a line edit placed in an Edit slot gets the template's edit style.
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && control.kind == res::Kind::Edit)
            ApplyEditStyle(control, *edit);
        // setParent leaves a widget hidden, so it is shown again here.
        widget->show();
    } else {
        widget = CreateControl(control, m_client);
    }
    widget->setGeometry(m_units->ToPixels(control.x, control.y, control.cx, control.cy));
    FitText(*widget);
    if (control.id != res::kNoId)
        widget->setObjectName(QStringLiteral("control%1").arg(control.id));
    return widget;
}

void Dialog::KeepTemplateSizeAsMinimum()
{
    // Before the first build there is no client to constrain, so nothing happens.
    if (!m_client)
        return;
    m_client->setMinimumSize(m_units->ToPixels(m_template.cx, m_template.cy));
    // Activating the layout makes the window's own minimum follow the client's at once.
    layout()->activate();
}

void Dialog::FollowAnchors(QSize clientSize)
{
    // A client 40 pixels wider than the template gives a growth of 40 in width. Each control is
    // placed from its stored template-size place, so repeated resizes do not accumulate.
    const QSize growth = clientSize - m_units->ToPixels(m_template.cx, m_template.cy);
    for (const AnchoredControl& control : m_anchored)
        control.widget->setGeometry(Anchored(control.place, control.anchors, growth));
}

void Dialog::ConnectCommand(int id, QWidget* widget)
{
    // Check boxes and radio buttons are QAbstractButtons too, so they run their command on click.
    // Other numbered controls run nothing on their own.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        connect(button, &QAbstractButton::clicked, this, [this, id] { RunCommand(id); });
}

void Dialog::FocusFirstControl()
{
    for (QWidget* widget : m_tabOrder) {
        // The first control in tab order that takes Tab focus, is enabled and is not hidden gets
        // the focus. If none qualifies, the focus is left alone.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->isHidden()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

QWidget* Dialog::Item(int id) const
{
    // A linear search in template order; when a number appears twice, the first control wins.
    for (const auto& [itemId, widget] : m_items)
        if (itemId == id)
            return widget;
    return nullptr;
}

std::vector<int> Dialog::ItemIds() const
{
    std::vector<int> ids;
    for (const auto& item : m_items)
        ids.push_back(item.first);
    return ids;
}

void Dialog::EnableItems(std::initializer_list<int> ids)
{
    for (int id : ids)
        SetItemEnabled(id, true);
}

void Dialog::DisableItems(std::initializer_list<int> ids)
{
    for (int id : ids)
        SetItemEnabled(id, false);
}

void Dialog::SetItemEnabled(int id, bool enabled)
{
    // An unknown id is ignored.
    if (QWidget* widget = Item(id))
        widget->setEnabled(enabled);
}

bool Dialog::IsItemEnabled(int id) const
{
    const QWidget* widget = Item(id);
    return widget && widget->isEnabled();
}

void Dialog::SetItemText(int id, std::string_view text)
{
    if (QWidget* widget = Item(id))
        SetControlText(*widget, text);
}

std::optional<std::string> Dialog::ItemText(int id) const
{
    const QWidget* widget = Item(id);
    // An unknown id reads as an empty text, not as an unconvertible one.
    return widget ? ControlText(*widget) : std::optional<std::string>(std::string());
}

void Dialog::SetCaption(std::string_view text)
{
    // The dialog's own title goes through the same byte-keeping path as its controls and ends in
    // setWindowTitle.
    SetControlText(*this, text);
}

void Dialog::SetCheck(int id, int checked)
{
    auto* button = ItemAs<QAbstractButton>(id);
    // Ids that are not buttons are ignored.
    if (!button)
        return;
    // Checking a radio clears the others of its group; an exclusive group
    // would refuse to leave every radio unchecked, so unchecking goes around it.
    QButtonGroup* group = checked ? nullptr : button->group();
    if (group)
        group->setExclusive(false);
    button->setChecked(checked != 0);
    // Exclusivity is restored at once, so later clicks behave as a radio group again.
    if (group)
        group->setExclusive(true);
}

int Dialog::IsChecked(int id) const
{
    const auto* button = ItemAs<QAbstractButton>(id);
    // Unknown ids and controls that are not buttons read as unchecked.
    return button && button->isChecked() ? 1 : 0;
}

QButtonGroup* Dialog::RadioGroup(int id) const
{
    const auto* button = ItemAs<QAbstractButton>(id);
    return button ? button->group() : nullptr;
}

void Dialog::SetMenuCheck(int id, bool checked)
{
    // Without a menu bar the menu setters do nothing and the queries answer false.
    if (m_menuBar)
        m_menuBar->SetChecked(id, checked);
}

bool Dialog::IsMenuChecked(int id) const
{
    return m_menuBar && m_menuBar->IsChecked(id);
}

void Dialog::SetMenuEnabled(int id, bool enabled)
{
    if (m_menuBar)
        m_menuBar->SetEnabled(id, enabled);
}

bool Dialog::IsMenuEnabled(int id) const
{
    return m_menuBar && m_menuBar->IsEnabled(id);
}

void Dialog::RunCommand(int id)
{
    // A registered handler wins even for commands 1 and 2, so OnOK and OnCancel run only when
    // nothing is registered for them. Other ids without a handler do nothing.
    if (const auto handler = m_commands.find(id); handler != m_commands.end())
        handler->second();
    else if (id == kOkCommand)
        OnOK();
    else if (id == kCancelCommand)
        OnCancel();
}

void Dialog::reject()
{
    // QDialog::reject is not called, so the dialog ends only if the handler for command 2, or
    // OnCancel, ends it.
    RunCommand(kCancelCommand);
}

bool Dialog::ReadBack()
{
    Exchange exchange(*this, Exchange::Direction::ReadBack);
    // When a field fails, Exchange reports it and focuses its control; the result tells whether
    // that happened.
    DoDataExchange(exchange);
    return !exchange.Stopped();
}

void Dialog::Refresh()
{
    Exchange exchange(*this, Exchange::Direction::Refresh);
    DoDataExchange(exchange);
}

void Dialog::OnCommand(int id, std::function<void()> handler)
{
    // A second handler for the same id replaces the first.
    m_commands[id] = std::move(handler);
}

void Dialog::SetCustomControl(int id, QWidget& control)
{
    // Held by pointer; the widget becomes a child of the client when Build places it.
    m_customControls[id] = &control;
}

bool Dialog::OnInitDialog()
{
    // The default fills the controls from the bound fields.
    Refresh();
    return true;
}

void Dialog::DoDataExchange(Exchange&) {}

void Dialog::OnOK()
{
    // A failed read-back keeps the dialog open, with the focus on the failing control.
    if (ReadBack())
        EndDialog(1);
}

void Dialog::OnCancel()
{
    // Ends with 2 without reading anything back.
    EndDialog(2);
}

void Dialog::OnSize(int, int) {}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter counts as plain Enter. Enter with Shift, Ctrl or Alt goes to QDialog's own
    // handling.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        EnterPressed();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Dialog::EnterPressed()
{
    // A focused, enabled push button is clicked instead of running command 1, whatever its own
    // number.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled()) {
        button->click();
        return;
    }
    // A disabled OK control blocks Enter too. With no OK control at all, command 1 still runs.
    if (const QWidget* ok = Item(kOkCommand); ok && !ok->isEnabled())
        return;
    RunCommand(kOkCommand);
}

bool Dialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only the client's resizes count, and the size reported leaves out the menu bar.
    if (watched == m_client && event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        FollowAnchors(size);
        OnSize(size.width(), size.height());
    }
    // The event is passed on, never consumed here.
    return QDialog::eventFilter(watched, event);
}

}  // namespace platform
