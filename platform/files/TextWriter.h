#pragma once
// Writes the result file as a text file: created or truncated, buffered, and
// every "\n" reaches the disk as CR LF (every one, also one after a CR).
//
// While open, the writer holds its file: this process cannot open the same file
// (same device and inode, whatever path names it) as a RecordReader or with a
// second TextWriter, and the writer cannot open a file that a reader has open.
//
// A write error (a full disk, an I/O error) is kept: the failed call and every
// later Write, Flush and Close return it, so that none is ever taken for
// success. Close reports the outcome of the whole file; the destructor closes
// too but cannot report, so callers that care call Close.
//
// Each Write is a unit (a line of the result): after a write error the file
// holds only whole units, the bytes of a unit the system took only in part
// being cut off again where the file allows it, and WholeWrites says how many
// units reached the file. The file allows it when it is a regular file that
// ends just where this writer's bytes end: a file opened for appending is cut
// from its size at the first write, never from the offset (which an
// appending descriptor does not keep), and a file that another writer has
// added to in the meantime is left as it is.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/FileError.h"
#include "platform/files/OpenFile.h"

namespace platform {

class TextWriter {
public:
    static constexpr std::size_t DefaultBufferSize = 256 * 1024;

    explicit TextWriter(std::size_t bufferSize = DefaultBufferSize);
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    ~TextWriter();

    // Creates path (code page 932) or truncates it, closing the file open before.
    FileResult Create(std::string_view path);
    // Writes to the open descriptor fd (standard output), named name in
    // errors, from where it stands; Close leaves it open. hold claims its file.
    void Attach(int fd, FileHold hold, std::string_view name);
    bool IsOpen() const { return m_file.fd >= 0; }

    FileResult Write(std::string_view bytes);
    // Hands the buffered bytes to the system.
    FileResult Flush();
    // Flushes, closes and releases the file; returns the first error of the
    // file's writing, or the close's own. Closing a closed writer succeeds.
    FileResult Close();

    // The Write calls (with any bytes) since Create or Attach whose bytes have
    // all reached the file.
    std::uint64_t WholeWrites() const { return m_wholeWrites; }

private:
    void Start(std::string_view path);
    void Append(const char* bytes, std::size_t count);
    void WriteOut(const char* bytes, std::size_t count);
    void Reached(std::uint64_t offset);
    void CutBackToLastWholeWrite();
    bool EndsWithOurBytes() const;

    std::size_t m_capacity;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
    std::string m_path;
    OpenedFile m_file;
    bool m_ownsFile = true;  // false for an attached descriptor, which Close leaves open
    FileResult m_error;      // the first write error, kept until Close

    // Offsets count the bytes written since Create or Attach, line ends as CR LF.
    std::int64_t m_start = -1;                 // file offset of the first byte; -1 where the file cannot be cut
    bool m_appending = false;                  // an attached regular file opened for appending: m_start comes at the first write
    std::uint64_t m_appended = 0;              // bytes handed to the buffer
    std::uint64_t m_onDisk = 0;                // bytes the system has taken
    std::deque<std::uint64_t> m_pendingEnds;   // ends of the Write calls not wholly on disk yet
    std::uint64_t m_lastWholeEnd = 0;          // end of the last Write wholly on disk
    std::uint64_t m_wholeWrites = 0;
};

}  // namespace platform
