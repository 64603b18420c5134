#pragma once
// While it lives, the user's input (mouse, keyboard, closing a window) goes
// only to the windows opened after the gate, such as a run's progress window
// and the message boxes asked during the run; the windows that were open
// before still repaint but ignore input. This is what keeps the main window
// from reacting while a run goes on and the window's thread handles events.

#include <QObject>
#include <QSet>

class QWidget;

namespace platform {

class InputGate : public QObject {
public:
    InputGate();
    ~InputGate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<const QWidget*> m_closed;  // the windows that existed before the gate
};

}  // namespace platform
