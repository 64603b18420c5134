#pragma once
// What the main window gives an extraction run that works on a worker thread
// (WorkerRun.h): its message boxes, its busy indicator, the screen-saver
// switch, the progress dialog over the window, and the refresh of its
// controls after a directory run. The run calls the host on the worker; each
// call is carried out on the window's thread (WindowThreadCalls), the run
// waiting for it except for the busy indicator's.

#include <functional>
#include <memory>
#include <string>

#include "engine/ExtractionRun.h"

class CancelLink;
class QWidget;
class WindowBusyIndicator;
class WindowThreadCalls;

// What the main window lends a run; all of it lives on the window's thread.
struct WindowServices {
    QWidget& window;
    WindowBusyIndicator& busy;
    ScreenSaverSwitch& screenSaver;
    std::function<void()> refreshControls;
};

class WindowRunHost : public RunHost {
public:
    WindowRunHost(const WindowServices& services, WindowThreadCalls& calls, CancelLink& cancel);
    WindowRunHost(const WindowRunHost&) = delete;
    WindowRunHost& operator=(const WindowRunHost&) = delete;

    platform::Prompter& GetPrompter() override { return m_prompter; }
    BusyIndicator& GetBusyIndicator() override { return m_busy; }
    ScreenSaverSwitch& GetScreenSaver() override { return m_screenSaver; }
    std::unique_ptr<ProgressMonitor> OpenProgress(const std::string& message) override;
    void RefreshControls() override;

private:
    // The window's current prompter.
    class Prompter : public platform::Prompter {
    public:
        explicit Prompter(WindowThreadCalls& calls) : m_calls(calls) {}
        platform::MessageAnswer Ask(const std::string& text, platform::MessageIcon icon,
                                    platform::MessageButtons buttons) override;

    private:
        WindowThreadCalls& m_calls;
    };

    class Busy : public BusyIndicator {
    public:
        Busy(WindowThreadCalls& calls, WindowBusyIndicator& busy) : m_calls(calls), m_busy(busy) {}
        void Begin() override;
        void End() override;

    private:
        WindowThreadCalls& m_calls;
        WindowBusyIndicator& m_busy;
    };

    class ScreenSaver : public ScreenSaverSwitch {
    public:
        ScreenSaver(WindowThreadCalls& calls, ScreenSaverSwitch& screenSaver) : m_calls(calls), m_switch(screenSaver) {}
        void SwitchOff() override;
        void Restore() override;

    private:
        WindowThreadCalls& m_calls;
        ScreenSaverSwitch& m_switch;
    };

    WindowServices m_services;
    WindowThreadCalls& m_calls;
    CancelLink& m_cancel;
    Prompter m_prompter;
    Busy m_busy;
    ScreenSaver m_screenSaver;
};
