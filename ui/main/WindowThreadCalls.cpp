/*
 * Queues work from the worker for the window's thread, which runs it from queued wake-ups in the
 * order handed over; Call blocks on a condition variable until its work is done, and Hold stops
 * the queue until Release.
 */
#include "ui/main/WindowThreadCalls.h"

#include <utility>

void WindowThreadCalls::Call(std::function<void()> work)
{
    // The entry is shared so that it outlives whichever side, the queue or the waiter, lets go of
    // it last.
    auto waited = std::make_shared<Work>(Work{std::move(work), true, false, nullptr});
    Hand(waited);
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&waited] { return waited->done; });
    // A Call's own exception comes first; otherwise it takes, and clears, the first one that a
    // posted work threw.
    std::exception_ptr thrown = waited->thrown ? waited->thrown : std::exchange(m_postThrown, nullptr);
    lock.unlock();
    if (thrown)
        std::rethrow_exception(thrown);
}

void WindowThreadCalls::Post(std::function<void()> work)
{
    Hand(std::make_shared<Work>(Work{std::move(work), false, false, nullptr}));
}

void WindowThreadCalls::Hand(const std::shared_ptr<Work>& work)
{
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(work);
    }
    // There is one wake-up per work; a wake-up that finds the queue already emptied by an earlier
    // pass does nothing.
    QMetaObject::invokeMethod(&m_receiver, [this] { DoWaitingWork(); }, Qt::QueuedConnection);
}

void WindowThreadCalls::Hold()
{
    m_held = true;
}

void WindowThreadCalls::Release()
{
    m_held = false;
    DoWaitingWork();
}

// A work may open a message box, whose event loop may bring the next wake-up
// here before the work is done: the loop under way takes that work after it.
void WindowThreadCalls::DoWaitingWork()
{
    if (m_working)
        return;
    m_working = true;
    while (!m_held) {
        std::shared_ptr<Work> work;
        {
            const std::lock_guard lock(m_mutex);
            if (m_waiting.empty())
                break;
            work = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        std::exception_ptr thrown;
        try {
            work->run();
        } catch (...) {
            thrown = std::current_exception();
        }
        {
            const std::lock_guard lock(m_mutex);
            if (work->waited)
                work->thrown = thrown;
            else if (thrown && !m_postThrown)
                m_postThrown = thrown;
            work->done = true;
        }
        m_done.notify_all();
    }
    m_working = false;
}
