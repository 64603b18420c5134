#include "ui/main/WindowBusyIndicator.h"

void WindowBusyIndicator::Begin()
{
    // Only a visible window can hold the mouse; at start-up the survey runs before the window shows.
    const bool holdMouse = m_window.isVisible() && !m_progress;
    m_cursor = std::make_unique<platform::WaitCursor>(holdMouse ? &m_window : nullptr);
}

void WindowBusyIndicator::End()
{
    m_cursor.reset();
}
