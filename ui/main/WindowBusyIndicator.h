#pragma once
// The busy indicator of the window program: between Begin and End the wait
// cursor shows and the window holds the mouse, while the survey or the
// directory walk runs. While a run's progress dialog stands, the mouse is
// left to the dialog, whose "中止" must take clicks.

#include <QPointer>
#include <QWidget>

#include <memory>

#include "engine/BusyIndicator.h"
#include "platform/window/WaitCursor.h"

class WindowBusyIndicator : public BusyIndicator {
public:
    explicit WindowBusyIndicator(QWidget& window) : m_window(window) {}

    void Begin() override;
    void End() override;

    // The run's progress dialog, which takes the user's input while it lives.
    void LeaveInputTo(QWidget& progress) { m_progress = &progress; }

private:
    QWidget& m_window;
    QPointer<QWidget> m_progress;
    std::unique_ptr<platform::WaitCursor> m_cursor;
};
