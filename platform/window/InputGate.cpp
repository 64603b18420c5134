/*
 * Records the top-level widgets that exist when the gate is built, then filters every event of the
 * application. User input to a widget whose window is in that record is dropped; paints and all
 * other events pass. Windows created later are not in the record, so they take input.
 */
#include "platform/window/InputGate.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace platform {
namespace {

bool IsUserInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::Drop:
        return true;
    case QEvent::Close:
        // Only a close from the window system is blocked; a close() called by the program still
        // goes through.
        return event.spontaneous();
    default:
        return false;
    }
}

}  // namespace

InputGate::InputGate()
{
    for (const QWidget* window : QApplication::topLevelWidgets())
        m_closed.insert(window);
    qApp->installEventFilter(this);
}

InputGate::~InputGate()
{
    qApp->removeEventFilter(this);
}

bool InputGate::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType() || !IsUserInput(*event))
        return false;
    // Checking window() blocks the child controls of old windows as well. Returning true drops the
    // event.
    return m_closed.contains(static_cast<QWidget*>(watched)->window());
}

}  // namespace platform
