#pragma once
// Work that a run's worker thread hands to the window's thread: whatever
// touches a window, a message box, or what the main window holds. Call waits
// until the work is done there and throws what it threw; Post does not wait,
// and what a posted work throws is thrown by the next Call. The window's
// thread does the work from its event loop, in the order handed over. While
// held (the cancel question is open) it leaves the work waiting, so that no
// message of the run stands over the question, and does it once released.
//
// Made and destroyed on the window's thread, after the worker has ended.

#include <QObject>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class WindowThreadCalls {
public:
    WindowThreadCalls() = default;
    WindowThreadCalls(const WindowThreadCalls&) = delete;
    WindowThreadCalls& operator=(const WindowThreadCalls&) = delete;

    // On the worker.
    void Call(std::function<void()> work);
    void Post(std::function<void()> work);

    // On the window's thread.
    void Hold();
    void Release();

private:
    struct Work {
        std::function<void()> run;
        bool waited = false;        // a Call waits for it
        bool done = false;          // guarded by m_mutex
        std::exception_ptr thrown;  // set before done
    };

    void Hand(const std::shared_ptr<Work>& work);
    void DoWaitingWork();

    QObject m_receiver;  // on the window's thread: the queued wake-ups go to it
    std::mutex m_mutex;
    std::condition_variable m_done;
    std::deque<std::shared_ptr<Work>> m_waiting;  // guarded by m_mutex
    std::exception_ptr m_postThrown;              // guarded by m_mutex
    bool m_held = false;     // window's thread only
    bool m_working = false;  // window's thread only: DoWaitingWork is under way
};
