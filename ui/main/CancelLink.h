#pragma once
// How "中止" on the window's thread reaches a run on its worker thread.
//
// While the cancel question is open, the run stands still, as it did when it
// ran on the window's thread: the worker waits at its next checkpoint (every
// pump of the scan, every block a reader reads) and any call it makes on the
// window waits too. A Yes becomes the stop request the readers obey, and a
// signal wakes the worker from a read that waits (ThreadInterrupt.h); the
// signal is sent again at every refresh of the progress dialog until the
// worker reaches a checkpoint, which also ends the signals for good, so that
// none can cut short a later call of the run's end (closing the result).
//
// Every field is shared by the two threads and guarded by the mutex.

#include <pthread.h>

#include <condition_variable>
#include <mutex>
#include <optional>

#include "ui/dialogs/CMsgDlg.h"

class WindowThreadCalls;

class CancelLink : public CancelWatcher {
public:
    explicit CancelLink(WindowThreadCalls& calls) : m_calls(calls) {}
    CancelLink(const CancelLink&) = delete;
    CancelLink& operator=(const CancelLink&) = delete;

    // On the worker, before the run: the thread that signals wake.
    void Attach();
    // On the worker: waits while the question is open, then answers whether
    // the user has stopped the run.
    bool Checkpoint();

    // On the window's thread.
    void QuestionOpens() override;
    void QuestionAnswered(bool stop) override;
    // Signals the worker once more if the run is stopped and the worker has
    // not reached a checkpoint since.
    void WakeWorker();

private:
    WindowThreadCalls& m_calls;
    std::mutex m_mutex;
    std::condition_variable m_answered;
    std::optional<pthread_t> m_worker;
    bool m_asking = false;
    bool m_stopped = false;
    bool m_stopSeen = false;  // the worker has reached a checkpoint since the stop
};
