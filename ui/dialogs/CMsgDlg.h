#pragma once
// The progress dialog of an extraction run: the file being scanned, its
// encoding, its record count, which file of how many, the records written so far, a bar
// over the records of the file and a looping animation, and the "中止"
// button, the one way to stop a run. It lives on the window's thread, which
// goes on handling events while the run works on a worker thread; the run's
// progress reaches it there (ProgressRelay), and what each setter is given
// shows at once.

#include <cstdint>
#include <string>

#include "platform/text/TextEncoding.h"
#include "platform/window/Dialog.h"

class QProgressBar;

namespace platform {
class AnimationView;
}

// Told, on the window's thread, when the cancel question opens and how it
// was answered.
class CancelWatcher {
public:
    virtual ~CancelWatcher() = default;
    virtual void QuestionOpens() = 0;
    virtual void QuestionAnswered(bool stop) = 0;
};

class CMsgDlg : public platform::Dialog {
public:
    // owner is the main window, over which the dialog stands.
    explicit CMsgDlg(QWidget* owner);

    // The message line until the first file starts; set before Create.
    void SetMessage(const std::string& text);
    // Shows the dialog at once, without waiting.
    void Create() override;
    // Closes the window for good.
    void Destroy();

    // A new source file starts: its path (code page 932), its number from 1 and the number of files.
    void SetFileInfo(const std::string& path, int fileNumber, int fileTotal);
    // The encoding the current file is read in.
    void SetFileEncoding(platform::TextEncoding encoding);
    // The record count of the current file; the bar starts again.
    void SetRecordTotal(std::int64_t recordCount);
    // The number (from 1) of the record the scan has reached.
    void SetRecordPos(std::int64_t recordNumber);
    // Records written so far in the whole run.
    void SetHitCount(std::int64_t hitCount);
    // Whether the user has stopped the run.
    bool IsCanceled() const;
    // watcher is told about the cancel question from now on.
    void WatchCancel(CancelWatcher* watcher) { m_watcher = watcher; }

protected:
    bool OnInitDialog() override;
    // "中止" and Escape: ask, and remember a Yes. The dialog stays open; once
    // the run is stopped, nothing more is asked.
    void OnCancel() override;

private:
    void RefreshNumbers();
    void ShowNumber(int id, std::int64_t value);
    void MoveBar();
    void StartAnimation();
    int BarPixels(std::int64_t position) const;

    std::string m_fileName;
    std::string m_message;
    std::string m_encoding;  // the caption of the current file's encoding
    std::int64_t m_recordCount = 0;
    std::int64_t m_recordPos = 0;
    std::int64_t m_hitCount = 0;
    std::int32_t m_fileNumber = 0;
    std::int32_t m_fileTotal = 0;
    bool m_canceled = false;
    CancelWatcher* m_watcher = nullptr;
    platform::AnimationView* m_animation = nullptr;  // owned by its placeholder
    QProgressBar* m_bar = nullptr;
    std::int64_t m_barScale = 1; // records per step of the bar, whose range is an int
    int m_barWidth = 0;          // pixels the bar fills at its end
    int m_barPixels = 0;         // pixels filled as last drawn
};
