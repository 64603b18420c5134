#pragma once
// The progress of a run on the terminal: one status line with the file number,
// the file's encoding, the records read of the current file, the hits of the run and the percentage,
// redrawn at most a few times a second. While a source is surveyed the line
// shows how far its reading has come instead. Cancelling is asked by Ctrl-C.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/lodestrel-cli/StatusLine.h"
#include "engine/ProgressMonitor.h"

class TerminalProgress final : public ProgressMonitor {
public:
    explicit TerminalProgress(StatusLine& line) : m_line(line) {}

    void SetFileInfo(const std::string& path, int fileNumber, int fileTotal) override;
    void SetFileEncoding(platform::TextEncoding encoding) override;
    void SetRecordTotal(std::int64_t recordCount) override;
    void SetRecordPos(std::int64_t recordNumber) override { m_position = recordNumber; }
    void SetHitCount(std::int64_t hitCount) override { m_hits = hitCount; }
    void PumpMessages() override;
    bool IsCanceled() const override;

    // The survey of path (code page 932) has read bytesRead of its size bytes
    // and counted records so far. Shown until the scan of a file begins.
    void ShowReading(const std::string& path, std::int64_t records, std::uint64_t bytesRead, std::uint64_t size);

    // The text of the line for the current state, at most width columns.
    std::string LineText(int width) const;

private:
    void Redraw();
    // Redraws when the last drawing is old enough.
    void RedrawInTime();
    std::string ReadingText(int width) const;

    StatusLine& m_line;
    std::string m_fileName;  // the last part of the source path, code page 932
    std::string m_encoding;  // the name of the current file's encoding
    int m_fileNumber = 0;
    int m_fileTotal = 0;
    std::int64_t m_recordTotal = 0;
    std::int64_t m_position = 0;
    std::int64_t m_hits = 0;
    struct Reading {
        std::string fileName;
        std::int64_t records;
        std::uint64_t bytesRead;
        std::uint64_t size;
    };
    std::optional<Reading> m_reading;  // the survey under way, until a scan begins
    std::chrono::steady_clock::time_point m_lastDrawn;
};
