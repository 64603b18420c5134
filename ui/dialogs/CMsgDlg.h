#pragma once
// The progress dialog of an extraction run: the file being scanned, its
// record count, which file of how many, the records written so far, a bar
// over the records of the file and a looping animation, and the "中止"
// button, the one way to stop a run. The run calls it between records; its
// pump is the only place where the program handles input during a run.
//
// It is refreshed by time, not by record count: the records written and the
// bar are redrawn, and input is handled, at a pump once the refresh interval
// has passed since the last (at the first pump at once), so that a fast scan
// pays for the display a few times a second, not thousands of times.

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/ProgressMonitor.h"
#include "platform/window/Dialog.h"

class QProgressBar;

namespace platform {
class AnimationView;
}

class CMsgDlg : public platform::Dialog, public ProgressMonitor {
public:
    static constexpr std::chrono::milliseconds DefaultRefresh{50};

    // owner is the main window, over which the dialog stands. refresh is the
    // least time between two refreshes; with 0 every call refreshes at once.
    explicit CMsgDlg(QWidget* owner, std::chrono::milliseconds refresh = DefaultRefresh);

    // The message line until the first file starts; set before Create.
    void SetMessage(const std::string& text);
    // Shows the dialog at once, without waiting.
    void Create() override;
    // Closes the window for good.
    void Destroy();

    void SetFileInfo(const std::string& path, int fileNumber, int fileTotal) override;
    void SetRecordTotal(std::int64_t recordCount) override;
    void SetRecordPos(std::int64_t recordNumber) override;
    void SetHitCount(std::int64_t hitCount) override;
    void PumpMessages() override;
    bool IsCanceled() const override;
    // Refreshes the display and lets the user's input reach the dialog at
    // once, whatever the refresh interval: for the long steps of a run that
    // have no pumps (the survey of a file, the delimiter detection), which
    // call it only every block they read.
    void HandleInput();

protected:
    bool OnInitDialog() override;
    // "中止" and Escape: ask, and remember the answer. The dialog stays open.
    void OnCancel() override;
    void showEvent(QShowEvent* event) override;

private:
    // Whether the refresh interval has passed since the last refresh.
    bool RefreshDue() const;
    void RefreshNumbers();
    void ShowNumber(int id, std::int64_t value);
    void MoveBar();
    void StartAnimation();
    int BarPixels(std::int64_t position) const;

    std::chrono::milliseconds m_refresh;
    std::chrono::steady_clock::time_point m_lastRefresh;
    bool m_refreshed = false;    // a pump has refreshed once
    std::string m_fileName;
    std::string m_message;
    std::int64_t m_recordCount = 0;
    std::int64_t m_recordPos = 0;
    std::int64_t m_hitCount = 0;
    std::int32_t m_fileNumber = 0;
    std::int32_t m_fileTotal = 0;
    bool m_canceled = false;
    bool m_pumping = false;      // shown, so the pump has a window to serve
    platform::AnimationView* m_animation = nullptr;  // owned by its placeholder
    QProgressBar* m_bar = nullptr;
    std::int64_t m_barScale = 1; // records per step of the bar, whose range is an int
    int m_barWidth = 0;          // pixels the bar fills at its end
    int m_barPixels = 0;         // pixels filled as last drawn
};
