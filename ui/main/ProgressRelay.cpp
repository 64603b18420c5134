/*
 * Carries a worker's scan progress to a dialog on the window's thread: file facts go under m_mutex
 * with a generation count, record positions and hits go through relaxed atomics, and Show copies
 * them into the dialog on each timer tick or at once after a file change.
 */
#include "ui/main/ProgressRelay.h"

#include <QTimer>

#include "ui/dialogs/CMsgDlg.h"
#include "ui/main/CancelLink.h"
#include "ui/main/WindowThreadCalls.h"

ProgressRelay::ProgressRelay(WindowThreadCalls& calls, CancelLink& cancel,
                             const std::function<std::unique_ptr<CMsgDlg>()>& open)
    : m_calls(calls), m_cancel(cancel)
{
    // Call waits until this has run, so open may be captured by reference.
    m_calls.Call([this, &open] {
        m_dialog = open();
        m_dialog->WatchCancel(&m_cancel);
        m_refresh = std::make_unique<QTimer>();
        QObject::connect(m_refresh.get(), &QTimer::timeout, [this] {
            Show();
            m_cancel.WakeWorker();
        });
        m_refresh->start(RefreshInterval);
    });
}

ProgressRelay::~ProgressRelay()
{
    m_cancel.Checkpoint();
    // A destructor cannot pass on what a posted work threw; the run is ending.
    try {
        m_calls.Call([this] {
            m_refresh.reset();
            m_dialog->Destroy();
            m_dialog.reset();
        });
    } catch (...) {
    }
}

void ProgressRelay::FileChanged()
{
    // Callers hold m_mutex, and a new generation tells Show that the file facts have changed.
    ++m_file.generation;
    m_recordPos.store(0, std::memory_order_relaxed);
    // The exchange keeps at most one Show queued, so a burst of file changes posts a single one.
    if (!m_showPosted.exchange(true))
        m_calls.Post([this] {
            // This is cleared before Show reads, so a change made during it posts another Show.
            m_showPosted = false;
            Show();
        });
}

void ProgressRelay::SetFileInfo(const std::string& path, int fileNumber, int fileTotal)
{
    const std::lock_guard lock(m_mutex);
    m_file.path = path;
    m_file.number = fileNumber;
    m_file.total = fileTotal;
    FileChanged();
}

void ProgressRelay::SetFileEncoding(platform::TextEncoding encoding)
{
    const std::lock_guard lock(m_mutex);
    m_file.encoding = encoding;
    FileChanged();
}

void ProgressRelay::SetRecordTotal(std::int64_t recordCount)
{
    const std::lock_guard lock(m_mutex);
    m_file.records = recordCount;
    FileChanged();
}

void ProgressRelay::SetRecordPos(std::int64_t recordNumber)
{
    m_recordPos.store(recordNumber, std::memory_order_relaxed);
}

void ProgressRelay::SetHitCount(std::int64_t hitCount)
{
    m_hitCount.store(hitCount, std::memory_order_relaxed);
}

void ProgressRelay::PumpMessages()
{
    m_cancel.Checkpoint();
}

bool ProgressRelay::IsCanceled() const
{
    return m_cancel.Checkpoint();
}

void ProgressRelay::Show()
{
    FileAt file;
    {
        const std::lock_guard lock(m_mutex);
        if (m_file.generation != m_shownGeneration)
            file = m_file;
    }
    // The generation starts at 0 and each change raises it, so file keeps generation 0 only when
    // nothing has changed since the last Show; for example, shown 3 and current 3 leave the
    // dialog's file lines untouched.
    if (file.generation != 0) {
        m_shownGeneration = file.generation;
        m_dialog->SetFileInfo(file.path, file.number, file.total);
        m_dialog->SetFileEncoding(file.encoding);
        m_dialog->SetRecordTotal(file.records);
    }
    m_dialog->SetRecordPos(m_recordPos.load(std::memory_order_relaxed));
    m_dialog->SetHitCount(m_hitCount.load(std::memory_order_relaxed));
}
