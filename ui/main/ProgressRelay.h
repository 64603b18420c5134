#pragma once
// The progress display of a run on a worker thread. The run's calls (on the
// worker) leave the numbers where the window's thread takes them: the
// progress dialog, which lives on the window's thread, shows them at every
// refresh interval, and a new file at once. The scan's pumps and its
// question whether the user has stopped the run are the worker's
// checkpoints (CancelLink). The relay is made on the worker; the dialog is
// created there on the window's thread, and destroyed there with the relay.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/ProgressMonitor.h"

class CMsgDlg;
class CancelLink;
class QTimer;
class WindowThreadCalls;

class ProgressRelay : public ProgressMonitor {
public:
    // How often the dialog shows the latest numbers.
    static constexpr std::chrono::milliseconds RefreshInterval{50};

    // open creates and shows the dialog; it runs on the window's thread.
    ProgressRelay(WindowThreadCalls& calls, CancelLink& cancel, const std::function<std::unique_ptr<CMsgDlg>()>& open);
    ~ProgressRelay() override;
    ProgressRelay(const ProgressRelay&) = delete;
    ProgressRelay& operator=(const ProgressRelay&) = delete;

    void SetFileInfo(const std::string& path, int fileNumber, int fileTotal) override;
    void SetFileEncoding(platform::TextEncoding encoding) override;
    void SetRecordTotal(std::int64_t recordCount) override;
    void SetRecordPos(std::int64_t recordNumber) override;
    void SetHitCount(std::int64_t hitCount) override;
    void PumpMessages() override;
    bool IsCanceled() const override;

private:
    // The file the scan is at; a new generation for every change.
    struct FileAt {
        std::string path;
        int number = 0;
        int total = 0;
        platform::TextEncoding encoding = platform::TextEncoding::Cp932;
        std::int64_t records = 0;
        std::uint64_t generation = 0;
    };

    // On the worker.
    void FileChanged();
    // On the window's thread.
    void Show();

    WindowThreadCalls& m_calls;
    CancelLink& m_cancel;

    // The window's thread only.
    std::unique_ptr<CMsgDlg> m_dialog;
    std::unique_ptr<QTimer> m_refresh;
    std::uint64_t m_shownGeneration = 0;

    // Shared.
    std::mutex m_mutex;
    FileAt m_file;  // guarded by m_mutex
    std::atomic<std::int64_t> m_recordPos{0};
    std::atomic<std::int64_t> m_hitCount{0};
    std::atomic<bool> m_showPosted{false};  // a Show is on its way to the window's thread
};
