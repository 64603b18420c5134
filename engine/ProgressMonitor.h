#pragma once
// What an extraction run reports while it goes, and how it learns that the user
// wants it stopped. The window program shows it in the progress dialog, the
// command-line program on the terminal.

#include <cstdint>
#include <string>

#include "platform/text/TextEncoding.h"

class ProgressMonitor {
public:
    virtual ~ProgressMonitor() = default;

    // A new source file starts: its path (code page 932), its number from 1 and the number of files.
    virtual void SetFileInfo(const std::string& path, int fileNumber, int fileTotal) = 0;
    // The encoding the current file is read in; told after SetFileInfo.
    virtual void SetFileEncoding(platform::TextEncoding encoding) = 0;
    // The record count of the current file.
    virtual void SetRecordTotal(std::int64_t recordCount) = 0;
    // The number (from 1) of the record the scan has reached: at every pump
    // and when a file ends. Keep it cheap.
    virtual void SetRecordPos(std::int64_t recordNumber) = 0;
    // Records written so far in the whole run; called after every record
    // written, so keep it cheap too.
    virtual void SetHitCount(std::int64_t hitCount) = 0;
    // Called before every hundredth record: a display may handle its
    // input here (only every so often), or a run on a worker thread wait
    // while the user is asked whether to stop it.
    virtual void PumpMessages() = 0;
    virtual bool IsCanceled() const = 0;
};
