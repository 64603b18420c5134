/*
 * Wraps the main window's prompter, busy indicator, screen-saver switch, progress dialog and
 * control refresh so that a worker-thread run can use them: each call is handed to
 * WindowThreadCalls and waited for, except the busy indicator's Begin and End, which are posted.
 */
#include "ui/main/WindowRunHost.h"

#include "platform/window/WindowPrompter.h"
#include "ui/dialogs/CMsgDlg.h"
#include "ui/main/ProgressRelay.h"
#include "ui/main/WindowBusyIndicator.h"
#include "ui/main/WindowThreadCalls.h"

WindowRunHost::WindowRunHost(const WindowServices& services, WindowThreadCalls& calls, CancelLink& cancel)
    : m_services(services),
      m_calls(calls),
      m_cancel(cancel),
      m_prompter(calls),
      m_busy(calls, services.busy),
      m_screenSaver(calls, services.screenSaver)
{
}

std::unique_ptr<ProgressMonitor> WindowRunHost::OpenProgress(const std::string& message)
{
    // ProgressRelay's constructor runs this through a waiting Call, so message may be captured by
    // reference.
    return std::make_unique<ProgressRelay>(m_calls, m_cancel, [this, &message] {
        auto dialog = std::make_unique<CMsgDlg>(&m_services.window);
        dialog->SetMessage(message);
        dialog->Create();
        // Leaves the mouse to the dialog so that its cancel button takes clicks while the busy
        // cursor shows.
        m_services.busy.LeaveInputTo(*dialog);
        return dialog;
    });
}

void WindowRunHost::RefreshControls()
{
    m_calls.Call(m_services.refreshControls);
}

platform::MessageAnswer WindowRunHost::Prompter::Ask(const std::string& text, platform::MessageIcon icon,
                                                     platform::MessageButtons buttons)
{
    platform::MessageAnswer answer = platform::MessageAnswer::No;
    m_calls.Call([&] { answer = platform::CurrentPrompter().Ask(text, icon, buttons); });
    return answer;
}

void WindowRunHost::Busy::Begin()
{
    // This is posted rather than called, so the worker never waits on the cursor.
    m_calls.Post([&busy = m_busy] { busy.Begin(); });
}

void WindowRunHost::Busy::End()
{
    m_calls.Post([&busy = m_busy] { busy.End(); });
}

void WindowRunHost::ScreenSaver::SwitchOff()
{
    m_calls.Call([this] { m_switch.SwitchOff(); });
}

void WindowRunHost::ScreenSaver::Restore()
{
    m_calls.Call([this] { m_switch.Restore(); });
}
