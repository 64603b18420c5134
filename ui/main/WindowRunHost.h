#pragma once
// What the main window gives an extraction run: its message boxes, its busy
// indicator, the screen-saver switch, the progress dialog over the window,
// the window's repaint and its refresh after a directory run.
//
// "中止" in the progress dialog reaches the run's long steps that have no
// pumps (the survey of each file of a directory run, the delimiter detection)
// through the stop request: while the dialog stands, the readers poll it
// every block they read, and a cancel there becomes the request. The host
// withdraws any request when the run starts and when it ends, so that a
// cancelled run stops neither the next run nor a later survey.

#include <functional>
#include <optional>

#include "engine/ExtractionRun.h"
#include "platform/system/StopRequest.h"

class QWidget;
class WindowBusyIndicator;

class WindowRunHost : public RunHost {
public:
    WindowRunHost(QWidget& window, WindowBusyIndicator& busy, ScreenSaverSwitch& screenSaver,
                  std::function<void()> refreshControls);
    ~WindowRunHost() override;
    WindowRunHost(const WindowRunHost&) = delete;
    WindowRunHost& operator=(const WindowRunHost&) = delete;

    platform::Prompter& GetPrompter() override;
    BusyIndicator& GetBusyIndicator() override;
    ScreenSaverSwitch& GetScreenSaver() override { return m_screenSaver; }
    std::unique_ptr<ProgressMonitor> OpenProgress(const std::string& message) override;
    void Repaint() override;
    void RefreshControls() override { m_refreshControls(); }

private:
    QWidget& m_window;
    WindowBusyIndicator& m_busy;
    ScreenSaverSwitch& m_screenSaver;
    std::function<void()> m_refreshControls;
    std::optional<platform::ScopedStopPoll> m_stopPoll;  // while the progress dialog stands
};
