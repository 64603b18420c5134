#pragma once
// Reads a source file record by record as a text file: a record ends at LF, one
// CR just before the LF is dropped, a last line without a line end is a record
// too, and the byte 0x1A ends the file for reading. Any other byte, NUL and a
// lone CR included, stays in the record.
//
// The file is read in large blocks, and records are handed out as views into
// the buffer, one at a time or as stretches of whole records, so reading costs
// no allocation per record. A record may be as long as the record limit: a
// longer one ends the reading with an error, so that a file without line ends
// (or a device that never ends) cannot make the buffer grow without bound.
// The buffer keeps either only what is not handed out yet, or every byte read,
// to be taken over as one block when the file has been read; or, instead of
// a buffer, the file is mapped (FileMapping.h) and handed out in stretches
// of the same size, to be taken over as one block the same way.
//
// A regular file that changed while it was read (its FileStamp differs from
// the one taken at opening: shortened, written) ends the reading with an
// error when its end is reached, never quietly; a last record that a
// shortening cut is not handed out.
//
// While a TextWriter of this process holds a file, opening it here fails with
// EBUSY, whatever path names it; while a reader has it open, no writer can.

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/FileError.h"
#include "platform/files/OpenFile.h"
#include "platform/files/PageWarmer.h"
#include "platform/files/RecordBlock.h"
#include "platform/text/TextEncoding.h"

namespace platform {

// What the reader's buffer keeps.
enum class Keep {
    Unread,      // only the bytes not handed out yet
    Everything,  // every byte read, for TakeBlock
    Mapped,      // every byte, for TakeBlock, the file mapped instead of read
                 // (a file that cannot be mapped is read as with Everything)
    Held,        // every byte, for TakeBlock: a file up to HeldReadLimit bytes
                 // read as with Everything (one read for a small one), a
                 // larger one mapped as with Mapped
};

// The largest file Keep::Held reads into memory rather than maps.
inline constexpr std::uint64_t HeldReadLimit = std::uint64_t{16} << 20;

// What Open accepts. A source is a regular file: it is read twice (counted,
// then searched), which would drain a pipe, and a device may never end.
// Other text, a condition file on standard input for one, may come from anything.
enum class Accept {
    RegularFile,  // anything else is refused with EINVAL, naming what it is
    AnyFile,
};

// What the reader makes of a byte-order mark at the start of the file.
enum class Marks {
    AreText,     // the bytes are records' bytes like any others
    // A UTF-8 mark is left out; after a UTF-16 mark the file is read as
    // UTF-8, transcoded block by block (with Keep::Mapped, transcoded whole
    // into memory at the first read, then handed out as with Keep::Everything).
    Decide,
};

// The longest record (without its line end) that readers accept: 256 MiB,
// more than any real record, unless a ScopedRecordLimit narrows it.
inline constexpr std::size_t DefaultRecordLimit = std::size_t{256} << 20;
std::size_t RecordLimit();

// Narrows the record limit of the readers made while it lives, so that tests
// show the limit with small files.
class ScopedRecordLimit {
public:
    explicit ScopedRecordLimit(std::size_t limit);
    ~ScopedRecordLimit();
    ScopedRecordLimit(const ScopedRecordLimit&) = delete;
    ScopedRecordLimit& operator=(const ScopedRecordLimit&) = delete;

private:
    std::size_t m_previous;
};

class RecordReader {
public:
    static constexpr std::size_t DefaultBlockSize = 1024 * 1024;

    // blockSize is the size of one read and recordLimit the longest record;
    // tests make both small. A block is never larger than the limit.
    explicit RecordReader(std::size_t blockSize = DefaultBlockSize, std::size_t recordLimit = RecordLimit());
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;
    ~RecordReader();

    // Opens path (code page 932) for reading, closing the file open before.
    // What it is, is decided on the opened file, so that a pipe or a device
    // swapped in for a path after any earlier look is refused all the same,
    // and the open itself never waits for a pipe's writer.
    FileResult Open(std::string_view path, Keep keep = Keep::Unread, Accept accept = Accept::RegularFile,
                    Marks marks = Marks::AreText);
    void Close();
    bool IsOpen() const { return m_file.fd >= 0; }

    // The next record: false at the end of the file and after a read error
    // (a record over the limit included), which Failed() tells apart. The
    // view stays valid until the next call of Next, NextStretch, Rewind, Open
    // or Close.
    bool Next(std::string_view& record);
    // The same, copied.
    bool Next(std::string& record);
    // The next stretch of one or more whole records with their line ends
    // (LF, or CR LF); only the file's last record may have none. The same
    // ends and validity as Next.
    bool NextStretch(std::string_view& stretch);

    // Ends the reading with a read error when the file (a regular one) is no
    // longer as it was opened; the reader does so itself at the end. Whoever
    // reads the stretches of a mapping after that (other threads) looks again
    // once they are done. False when the reading has failed.
    bool VerifyUnchanged();

    // Whether the stretches handed out stay valid until the reader is closed
    // or its block taken, rather than until the next call (a mapped file, or
    // one transcoded whole).
    bool StretchesStay() const { return m_mapping || m_wholeUtf16 || m_transcodedWhole; }

    // With Marks::Decide, once something has been read: the encoding the
    // file's byte-order mark names (the records are then UTF-8 either way),
    // Cp932 when it has none.
    TextEncoding MarkedEncoding() const { return m_marked.encoding; }

    // Back to the first record; clears a read error. A reader that holds
    // every byte read so far (a mapped file, or Keep::Everything read to its
    // end) goes back in memory, without a system call, unless reading failed.
    FileResult Rewind();

    bool Failed() const { return m_error.has_value(); }
    // The read error that ended reading, if any.
    const FileResult& Error() const { return m_error; }

    // Length of the file when it was opened (0 for a pipe or a device).
    std::uint64_t Size() const { return m_file.size; }
    // The file as it was when it was opened.
    const FileStamp& Stamp() const { return m_file.stamp; }
    // Bytes of the file taken by the records handed out so far, line ends included.
    std::uint64_t Position() const { return m_bufferOffset + m_begin - m_pendingRecords.size(); }

    // With Keep::Everything or Keep::Mapped, once the last record has been
    // handed out: every byte read (up to a 0x1A), as one block. The reader is
    // closed.
    RecordBlock TakeBlock();

    // Keeps the memory of block (a copy read into memory; a mapping is let
    // go) for the next Open that reads a whole file into memory, when the
    // file fits in it: memory whose pages are already there costs no page
    // faults. block is emptied, so that nothing still looks at its bytes.
    void ReuseMemoryOf(RecordBlock& block);

private:
    const char* Data() const { return m_mapping ? m_mapping->Bytes().data() : m_buffer.get(); }
    bool MapFile();
    // With Marks::Decide, passes over a UTF-8 mark at the mapping's start.
    void SkipMappedMark();
    bool ReadStretch(std::string_view& stretch);
    bool NextMappedStretch(std::string_view& stretch);
    bool TranscodeWhole();
    void EndAtFileEndByte(std::string_view& stretch);
    std::size_t LastRecordLength(std::string_view stretch, std::size_t width) const;
    void ResetBuffer();
    bool RecordTooLong(std::size_t length);
    bool HasRoomFor(std::size_t pending);
    void MakeRoom();
    void Fill();
    bool AtOpenedSize() const;
    ssize_t ReadSome(char* target, std::size_t room);
    bool ReadMark();
    bool RefillDecoded();
    ssize_t TakeStaged(char* target, std::size_t room);
    std::size_t RecordEnd(std::size_t lineEnd) const;

    std::size_t m_blockSize;
    std::size_t m_recordLimit;
    Keep m_keep = Keep::Unread;
    std::unique_ptr<char[]> m_buffer;
    std::unique_ptr<char[]> m_spare;  // memory to read a whole file into (ReuseMemoryOf)
    std::size_t m_spareCapacity = 0;
    std::unique_ptr<FileMapping> m_mapping;  // instead of m_buffer, with Keep::Mapped
    std::atomic<std::size_t> m_mappedAt{0};  // m_begin, for the warmer
    std::unique_ptr<PageWarmer> m_warmer;    // of a large mapping
    // With Keep::Mapped, the mark of a UTF-16 file that the first read
    // transcodes whole into the buffer (m_transcodedWhole).
    std::optional<EncodingDecision> m_wholeUtf16;
    bool m_transcodedWhole = false;

    std::size_t m_capacity = 0;
    std::size_t m_begin = 0;    // start of the next record in m_buffer
    std::size_t m_scanned = 0;  // bytes before this hold no LF after m_begin
    std::size_t m_end = 0;      // end of the bytes read into m_buffer
    std::uint64_t m_bufferOffset = 0;  // file offset of m_buffer[0]
    bool m_inputEnded = false;  // end of file, 0x1A or a read error reached
    bool m_endVerified = false; // the file read into the buffer to its end was found unchanged there
    std::string_view m_pendingRecords;  // of the last stretch, the records Next has not handed out
    // Byte-order marks (Marks::Decide): the bytes read but not yet in the
    // buffer, UTF-8 already when the file is UTF-16.
    Marks m_marks = Marks::AreText;
    bool m_markRead = false;
    EncodingDecision m_marked;
    std::optional<Utf16Decoder> m_decoder;
    std::string m_staged;
    std::string m_raw;           // a block of UTF-16 as read
    std::size_t m_stagedAt = 0;  // the first byte of m_staged not handed to the buffer
    bool m_rawEnded = false;     // the file has been read to its end into m_staged
    std::string m_path;
    OpenedFile m_file;
    FileResult m_error;
};

}  // namespace platform
