/*
 * Carries the cancel question's effect to the worker. While the question is open, the worker's
 * window calls are held and its checkpoints wait. The answer releases both and, on a stop, signals
 * the worker awake.
 */
#include "ui/main/CancelLink.h"

#include "platform/system/StopRequest.h"
#include "platform/system/ThreadInterrupt.h"
#include "ui/main/WindowThreadCalls.h"

void CancelLink::Attach()
{
    const std::lock_guard lock(m_mutex);
    m_worker = pthread_self();
}

bool CancelLink::Checkpoint()
{
    std::unique_lock lock(m_mutex);
    m_answered.wait(lock, [this] { return !m_asking; });
    // Only the first checkpoint after a stop refuses interrupts and sets m_stopSeen, which ends
    // WakeWorker's signals.
    if (m_stopped && !m_stopSeen) {
        m_stopSeen = true;
        platform::RefuseThreadInterrupts();
    }
    return m_stopped;
}

void CancelLink::QuestionOpens()
{
    m_calls.Hold();
    const std::lock_guard lock(m_mutex);
    m_asking = true;
}

void CancelLink::QuestionAnswered(bool stop)
{
    {
        const std::lock_guard lock(m_mutex);
        m_asking = false;
        if (stop && !m_stopped) {
            m_stopped = true;
            platform::RequestStop();
        }
    }
    m_answered.notify_all();
    WakeWorker();
    m_calls.Release();
}

void CancelLink::WakeWorker()
{
    const std::lock_guard lock(m_mutex);
    if (m_stopped && !m_stopSeen && m_worker)
        platform::InterruptThread(*m_worker);
}
