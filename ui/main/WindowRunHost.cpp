#include "ui/main/WindowRunHost.h"

#include <QPointer>
#include <QWidget>

#include "platform/window/PaintPending.h"
#include "platform/window/WindowPrompter.h"
#include "ui/dialogs/CMsgDlg.h"
#include "ui/main/WindowBusyIndicator.h"

WindowRunHost::WindowRunHost(QWidget& window, WindowBusyIndicator& busy, ScreenSaverSwitch& screenSaver,
                             std::function<void()> refreshControls)
    : m_window(window), m_busy(busy), m_screenSaver(screenSaver), m_refreshControls(std::move(refreshControls))
{
    platform::WithdrawStopRequest();
}

WindowRunHost::~WindowRunHost()
{
    m_stopPoll.reset();
    platform::WithdrawStopRequest();
}

platform::Prompter& WindowRunHost::GetPrompter()
{
    return platform::CurrentPrompter();
}

BusyIndicator& WindowRunHost::GetBusyIndicator()
{
    return m_busy;
}

std::unique_ptr<ProgressMonitor> WindowRunHost::OpenProgress(const std::string& message)
{
    auto progress = std::make_unique<CMsgDlg>(&m_window);
    progress->SetMessage(message);
    progress->Create();
    m_busy.LeaveInputTo(*progress);
    // The run destroys the dialog before its summary; the poll then finds nothing to ask.
    m_stopPoll.emplace([dialog = QPointer<CMsgDlg>(progress.get())] {
        if (!dialog)
            return;
        dialog->HandleInput();
        if (dialog->IsCanceled())
            platform::RequestStop();
    });
    return progress;
}

void WindowRunHost::Repaint()
{
    platform::PaintPending(m_window);
}
