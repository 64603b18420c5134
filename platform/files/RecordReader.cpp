// Block-buffered record reading.

#include "platform/files/RecordReader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/system/StopRequest.h"
#include "platform/text/Utf16Transcode.h"

namespace platform {

namespace {

constexpr char EndOfFileByte = 0x1A;
constexpr std::size_t MiB = std::size_t{1} << 20;
// Buffers at least this large are backed by huge pages where the system
// offers them: filling a whole file's block then costs far fewer page faults.
constexpr std::size_t HugePageFrom = 8 * MiB;
constexpr std::size_t HugePage = 2 * MiB;
// Mappings at least this large have their pages warmed from the end (PageWarmer.h).
constexpr std::uint64_t WarmFrom = 64 * MiB;

FileError NotOpenError(FileOperation operation, const std::string& path)
{
    return FileError{operation, EBADF, "No file is open", path};
}

FileError NotRegularError(FileType type, const std::string& path)
{
    return FileError{FileOperation::Open, EINVAL, std::string(DescribeFileType(type)) + ", not a regular file", path};
}

std::string LimitText(std::size_t limit)
{
    if (limit >= MiB && limit % MiB == 0)
        return std::to_string(limit / MiB) + " MiB";
    return std::to_string(limit) + (limit == 1 ? " byte" : " bytes");
}

std::unique_ptr<char[]> AllocateBuffer(std::size_t size)
{
    auto buffer = std::make_unique_for_overwrite<char[]>(size);
    if (size >= HugePageFrom) {
        const auto start = reinterpret_cast<std::uintptr_t>(buffer.get());
        const std::uintptr_t first = (start + HugePage - 1) / HugePage * HugePage;
        const std::uintptr_t last = (start + size) / HugePage * HugePage;
        if (last > first)
            ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
    return buffer;
}

std::size_t g_recordLimit = DefaultRecordLimit;

// The UTF-16 text of an open file, after its mark, read with pread(2). A
// read that a signal interrupted after a stop request fails with EINTR; one
// that finds the file shorter, with errno 0.
class Utf16File final : public Utf16Text {
public:
    Utf16File(int fd, std::size_t mark, std::size_t size) : m_fd(fd), m_mark(mark), m_size(size) {}
    std::size_t Size() const override { return m_size; }

    bool Read(std::size_t offset, std::size_t length, char* target) const override
    {
        for (std::size_t done = 0; done < length;) {
            const ssize_t count
                = ::pread(m_fd, target + done, length - done, static_cast<off_t>(m_mark + offset + done));
            if (count < 0 && errno == EINTR && !StopRequested())
                continue;
            if (count <= 0) {
                if (count == 0)
                    errno = 0;
                return false;
            }
            done += static_cast<std::size_t>(count);
        }
        return true;
    }

private:
    int m_fd;
    std::size_t m_mark;
    std::size_t m_size;
};

}  // namespace

std::size_t RecordLimit()
{
    return g_recordLimit;
}

ScopedRecordLimit::ScopedRecordLimit(std::size_t limit) : m_previous(g_recordLimit)
{
    g_recordLimit = limit;
}

ScopedRecordLimit::~ScopedRecordLimit()
{
    g_recordLimit = m_previous;
}

RecordReader::RecordReader(std::size_t blockSize, std::size_t recordLimit)
    : m_blockSize(std::clamp<std::size_t>(blockSize, 1, std::max<std::size_t>(recordLimit, 1))),
      m_recordLimit(recordLimit)
{
}

RecordReader::~RecordReader()
{
    Close();
}

FileResult RecordReader::Open(std::string_view path, Keep keep, Accept accept, Marks marks)
{
    Close();
    m_path = path;
    m_marks = marks;
    if (FileResult error = OpenFile(path, O_RDONLY, FileAccess::Read, m_file))
        return error;
    if (accept == Accept::RegularFile && !m_file.regular) {
        FileError refused = NotRegularError(m_file.type, m_path);
        Close();
        return refused;
    }
    // A file within one block is read at once: no read-ahead to ask for.
    if (m_file.size > DefaultBlockSize || !m_file.regular)
        ::posix_fadvise(m_file.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    if (keep == Keep::Held)
        keep = m_file.regular && m_file.size > HeldReadLimit ? Keep::Mapped : Keep::Everything;
    m_keep = keep;
    bool transcoded = false;
    if (keep == Keep::Mapped && MapFile()) {
        // A mapping hands out the file's own bytes: UTF-16 is transcoded
        // instead, as a whole at the first read.
        transcoded = m_marked.encoding == TextEncoding::Utf16LE || m_marked.encoding == TextEncoding::Utf16BE;
        if (!transcoded)
            return std::nullopt;
        m_warmer.reset();
        m_mapping.reset();
    }
    const EncodingDecision marked = m_marked;
    // A whole regular file fits its block from the start (UTF-16, the most it
    // can turn into: only the pages written are taken); one byte more lets
    // the read that finds the end go without growing it.
    const auto size = static_cast<std::size_t>(m_file.size);
    const std::size_t wanted = keep != Keep::Unread && m_file.regular
        ? (transcoded ? Utf16Decoder::MostUtf8For(size) : size) + 1
        : m_blockSize;
    m_keep = keep == Keep::Unread ? Keep::Unread : Keep::Everything;
    if (m_keep == Keep::Everything && m_spare && m_spareCapacity >= wanted) {
        m_buffer = std::move(m_spare);
        m_capacity = m_spareCapacity;
    } else if (m_keep == Keep::Everything || m_capacity != wanted) {
        m_buffer = AllocateBuffer(wanted);
        m_capacity = wanted;
    }
    m_spare.reset();  // what did not fit is not held on to
    m_spareCapacity = 0;
    ResetBuffer();
    if (transcoded)
        m_wholeUtf16 = marked;
    return std::nullopt;
}

bool RecordReader::MapFile()
{
    if (!m_file.regular || m_file.size == 0 || m_file.size > SIZE_MAX)
        return false;
    m_mapping = FileMapping::Map(m_file.fd, static_cast<std::size_t>(m_file.size));
    if (!m_mapping)
        return false;
    m_buffer.reset();
    m_capacity = 0;
    ResetBuffer();
    if (m_file.size >= WarmFrom)
        m_warmer = std::make_unique<PageWarmer>(m_mapping->Bytes(), m_mappedAt);
    return true;
}

void RecordReader::Close()
{
    if (m_file.fd >= 0)
        CloseFile(m_file.fd);
    m_file = OpenedFile{};
    m_warmer.reset();
    m_mapping.reset();
    m_wholeUtf16.reset();
    ResetBuffer();
}

std::size_t RecordReader::RecordEnd(std::size_t lineEnd) const
{
    return lineEnd > m_begin && Data()[lineEnd - 1] == '\r' ? lineEnd - 1 : lineEnd;
}

bool RecordReader::RecordTooLong(std::size_t length)
{
    if (length <= m_recordLimit)
        return false;
    m_error = FileError{FileOperation::Read, EFBIG, "a line is longer than " + LimitText(m_recordLimit), m_path};
    m_inputEnded = true;
    return true;
}

// Records are taken one by one from a stretch: the reading, its checks and
// its errors are those of NextStretch.
bool RecordReader::Next(std::string_view& record)
{
    if (m_pendingRecords.empty() && !NextStretch(m_pendingRecords))
        return false;
    record = TakeRecord(m_pendingRecords);
    return true;
}

bool RecordReader::Next(std::string& record)
{
    std::string_view view;
    if (!Next(view))
        return false;
    record.assign(view);
    return true;
}

bool RecordReader::NextStretch(std::string_view& stretch)
{
    if (ReadStretch(stretch))
        return true;
    VerifyUnchanged();
    return false;
}

bool RecordReader::VerifyUnchanged()
{
    if (m_error)
        return false;
    if (m_file.fd < 0 || !m_file.regular || m_endVerified)
        return true;
    if (m_mapping && m_mapping->Shortened()) {
        m_error = ShortenedFileError(m_path);
        return false;
    }
    const std::optional<FileStamp> now = StampOf(m_file.fd);
    if (now == m_file.stamp) {
        // Bytes read to the file's end are in the buffer: they cannot change any more.
        m_endVerified = m_inputEnded && !m_mapping;
        return true;
    }
    m_error = ChangedFileError(m_path, m_file.stamp, now);
    return false;
}

bool RecordReader::ReadStretch(std::string_view& stretch)
{
    if (m_file.fd < 0 || m_error)
        return false;
    if (!m_pendingRecords.empty()) {
        stretch = std::exchange(m_pendingRecords, {});
        return true;
    }
    if (m_wholeUtf16 && !TranscodeWhole())
        return false;
    if (m_mapping || m_transcodedWhole)
        return NextMappedStretch(stretch);
    for (;;) {
        const char* data = m_buffer.get();
        const auto* last = m_scanned < m_end
            ? static_cast<const char*>(::memrchr(data + m_scanned, '\n', m_end - m_scanned))
            : nullptr;
        if (last) {
            const auto stop = static_cast<std::size_t>(last - data) + 1;
            // Only the first record can have begun before the last read; the
            // others lie in the bytes of that read, which are no more than a
            // block and so within the limit.
            const auto* first = static_cast<const char*>(std::memchr(data + m_scanned, '\n', stop - m_scanned));
            if (RecordTooLong(RecordEnd(static_cast<std::size_t>(first - data)) - m_begin))
                return false;
            stretch = std::string_view(data + m_begin, stop - m_begin);
            m_begin = m_scanned = stop;
            return true;
        }
        m_scanned = m_end;
        if (m_inputEnded) {
            // A last record that a shortening cut is never handed out.
            if (m_error || m_begin == m_end || (AtOpenedSize() && !VerifyUnchanged())
                || RecordTooLong(m_end - m_begin))
                return false;
            stretch = std::string_view(data + m_begin, m_end - m_begin);
            m_begin = m_scanned = m_end;
            return true;
        }
        if (m_end - m_begin > m_recordLimit + 1 && RecordTooLong(m_end - m_begin - 1))
            return false;
        Fill();
    }
}

FileResult RecordReader::Rewind()
{
    if (m_file.fd < 0)
        return NotOpenError(FileOperation::Seek, m_path);
    if (!m_error && (m_mapping || (m_keep == Keep::Everything && m_inputEnded))) {
        // A mapping holds the file's byte-order mark; a buffer holds what follows it.
        m_begin = m_scanned = m_mapping ? m_marked.markLength : 0;
        m_pendingRecords = {};
        m_mappedAt.store(m_begin, std::memory_order_relaxed);
        return std::nullopt;
    }
    if (::lseek(m_file.fd, 0, SEEK_SET) < 0)
        return SystemFileError(FileOperation::Seek, errno, m_path);
    ResetBuffer();
    return std::nullopt;
}

// The next stretch of the mapped file: the whole records in the next block's
// worth of bytes, or one record that is longer, looked for no further than
// the limit allows. Each stretch is looked through for a 0x1A, which also
// brings in every page of it before it is handed out. Bytes past a new end
// of the file read as zeros there: the guard marks those of whole pages, the
// file's stamp tells the others. When the file was shortened before the
// stretch was cut, those can only end the file's last stretch or make a
// record too long, so the stamp is looked at before either is handed out or
// told. (Whoever reads the stretches later looks for zeros itself.)
bool RecordReader::NextMappedStretch(std::string_view& stretch)
{
    if (m_error || m_begin == m_end)
        return false;
    if (PollStopRequest()) {
        m_error = SystemFileError(FileOperation::Read, ECANCELED, m_path);
        return false;
    }
    // A record that ends within the width is within the limit.
    const std::size_t width = std::min(m_blockSize, m_recordLimit + 1);
    const std::string_view rest(Data() + m_begin, m_end - m_begin);
    stretch = rest.substr(0, StretchEnd(rest, width, m_recordLimit + 2));
    EndAtFileEndByte(stretch);
    if (m_mapping && m_mapping->Shortened()) {
        m_error = ShortenedFileError(m_path);
        return false;
    }
    const std::size_t lastRecord = stretch.empty() ? 0 : LastRecordLength(stretch, width);
    const bool last = m_begin + stretch.size() == m_end;
    if ((last || lastRecord > m_recordLimit) && !VerifyUnchanged())
        return false;
    if (stretch.empty() || RecordTooLong(lastRecord))
        return false;
    m_begin += stretch.size();
    m_mappedAt.store(m_begin, std::memory_order_relaxed);
    return true;
}

// Transcodes the UTF-16 file whole into the buffer, whose stretches are then
// cut as a mapping's are.
bool RecordReader::TranscodeWhole()
{
    m_markRead = true;
    m_marked = *std::exchange(m_wholeUtf16, std::nullopt);
    m_inputEnded = true;
    const std::size_t mark = m_marked.markLength;
    const Utf16File text(m_file.fd, mark, static_cast<std::size_t>(m_file.size) - mark);
    const Transcoded made = TranscodeUtf16(text, m_marked.encoding, m_buffer.get());
    if (made.error != 0) {
        // A file shortened meanwhile is told as changed, as when read block by block.
        if (made.error == ECANCELED || made.error == EINTR)
            m_error = SystemFileError(FileOperation::Read, ECANCELED, m_path);
        else if (VerifyUnchanged())
            m_error = SystemFileError(FileOperation::Read, made.error, m_path);
        return false;
    }
    m_end = made.length;
    m_transcodedWhole = true;
    return VerifyUnchanged();
}

// The length of the record that ends stretch, where it may be over the
// limit: the file's last record, without a line end, or a record longer than
// the width, alone in its stretch. 0 for the others.
std::size_t RecordReader::LastRecordLength(std::string_view stretch, std::size_t width) const
{
    if (stretch.back() != '\n') {
        const void* lineEnd = ::memrchr(stretch.data(), '\n', stretch.size());
        return lineEnd ? static_cast<std::size_t>(stretch.data() + stretch.size() - static_cast<const char*>(lineEnd)) - 1
                       : stretch.size();
    }
    if (stretch.size() <= width)
        return 0;
    return RecordEnd(m_begin + stretch.size() - 1) - m_begin;
}

void RecordReader::EndAtFileEndByte(std::string_view& stretch)
{
    if (const void* stop = std::memchr(stretch.data(), EndOfFileByte, stretch.size())) {
        stretch = stretch.substr(0, static_cast<std::size_t>(static_cast<const char*>(stop) - stretch.data()));
        m_end = m_begin + stretch.size();
    }
}

RecordBlock RecordReader::TakeBlock()
{
    if (m_mapping) {
        m_warmer.reset();
        RecordBlock block(std::move(m_mapping), m_marked.markLength, m_end);
        Close();
        return block;
    }
    if (m_keep != Keep::Everything || !m_buffer)
        return {};
    RecordBlock block(std::move(m_buffer), m_end, m_capacity);
    m_capacity = 0;
    Close();
    return block;
}

void RecordReader::ReuseMemoryOf(RecordBlock& block)
{
    m_spare = block.TakeMemory(m_spareCapacity);
}

void RecordReader::SkipMappedMark()
{
    m_markRead = true;
    m_marked = ByteOrderMark(m_mapping->Bytes().substr(0, m_end));
    m_begin = m_scanned = m_marked.markLength;
    m_mappedAt.store(m_begin, std::memory_order_relaxed);
}

void RecordReader::ResetBuffer()
{
    m_begin = m_scanned = 0;
    m_end = m_mapping ? m_mapping->Bytes().size() : 0;
    m_mappedAt.store(0, std::memory_order_relaxed);
    m_pendingRecords = {};
    m_bufferOffset = 0;
    m_inputEnded = false;
    m_endVerified = false;
    m_error.reset();
    m_markRead = false;
    m_marked = {};
    m_transcodedWhole = false;
    m_decoder.reset();
    m_staged.clear();
    m_stagedAt = 0;
    m_rawEnded = false;
    if (m_mapping && m_marks == Marks::Decide)
        SkipMappedMark();
}

// Makes room for a read of a whole block. Keeping only what is unread, the
// unfinished record moves to the front, and the buffer grows when that record
// leaves less than a block free; keeping everything, the buffer grows when full.
void RecordReader::MakeRoom()
{
    const std::size_t kept = m_keep == Keep::Unread ? m_end - m_begin : m_end;
    const std::size_t needed = m_keep == Keep::Unread ? kept + m_blockSize : kept + 1;
    if (needed > m_capacity) {
        const std::size_t capacity = std::max(m_capacity * 2, kept + m_blockSize);
        auto buffer = AllocateBuffer(capacity);
        if (kept > 0)
            std::memcpy(buffer.get(), m_buffer.get() + (m_end - kept), kept);
        m_buffer = std::move(buffer);
        m_capacity = capacity;
    } else if (m_keep == Keep::Unread && m_begin > 0) {
        std::memmove(m_buffer.get(), m_buffer.get() + m_begin, kept);
    }
    if (m_keep == Keep::Unread) {
        m_bufferOffset += m_begin;
        m_scanned -= m_begin;
        m_begin = 0;
        m_end = kept;
    }
}

// A stop request (StopRequest.h), polled before every block, ends the reading
// there, and a read that a signal interrupted after the request is not
// retried: either way the reading fails with ECANCELED.
void RecordReader::Fill()
{
    if (PollStopRequest()) {
        m_error = SystemFileError(FileOperation::Read, ECANCELED, m_path);
        m_inputEnded = true;
        return;
    }
    MakeRoom();
    char* target = m_buffer.get() + m_end;
    const std::size_t room = std::min(m_capacity - m_end, m_blockSize);
    ssize_t count = m_marks == Marks::Decide ? TakeStaged(target, room) : ReadSome(target, room);
    if (count < 0) {
        m_error = SystemFileError(FileOperation::Read, errno == EINTR ? ECANCELED : errno, m_path);
        m_inputEnded = true;
        return;
    }
    if (count == 0) {
        // A file shortened meanwhile ends here too: the record it cut is not handed out.
        m_inputEnded = true;
        VerifyUnchanged();
        return;
    }
    if (auto* stop = static_cast<char*>(std::memchr(target, EndOfFileByte, static_cast<std::size_t>(count)))) {
        count = stop - target;
        m_inputEnded = true;
    }
    m_end += static_cast<std::size_t>(count);
    // A read that came short at the size the file had when it was opened
    // found its end, unless the file changed, which its stamp tells when the
    // end is reached (ReadStretch, NextStretch): a small file takes one read.
    if (!m_inputEnded && static_cast<std::size_t>(count) < room && AtOpenedSize())
        m_inputEnded = true;
}

// Whether a regular file's bytes, read as they are, reach its size at the opening.
bool RecordReader::AtOpenedSize() const
{
    return m_file.regular && !m_file.standIn && m_marks == Marks::AreText && m_bufferOffset + m_end == m_file.size;
}

// One read(2) of at most room bytes: what it returned, errno kept.
ssize_t RecordReader::ReadSome(char* target, std::size_t room)
{
    ssize_t count;
    do {
        count = ::read(m_file.fd, target, room);
    } while (count < 0 && errno == EINTR && !StopRequested());
    return count;
}

// Reads the first bytes, enough to hold any mark, into m_staged and decides
// what follows them. False on a read error, errno kept.
bool RecordReader::ReadMark()
{
    m_markRead = true;
    constexpr std::size_t LongestMark = 3;
    m_staged.resize(std::max(m_blockSize, LongestMark));
    std::size_t have = 0;
    while (have < LongestMark && !m_rawEnded) {
        const ssize_t count = ReadSome(m_staged.data() + have, m_staged.size() - have);
        if (count < 0)
            return false;
        m_rawEnded = count == 0;
        have += static_cast<std::size_t>(count);
    }
    m_staged.resize(have);
    m_marked = ByteOrderMark(m_staged);
    m_stagedAt = m_marked.markLength;
    if (m_marked.encoding != TextEncoding::Utf16LE && m_marked.encoding != TextEncoding::Utf16BE)
        return true;
    m_decoder.emplace(m_marked.encoding);
    const std::string rest = m_staged.substr(m_stagedAt);
    m_staged.resize(Utf16Decoder::MostUtf8For(rest.size()));
    std::size_t decoded = m_decoder->Decode(rest, m_staged.data());
    if (m_rawEnded)
        decoded += m_decoder->Finish(m_staged.data() + decoded);
    m_staged.resize(decoded);
    m_stagedAt = 0;
    return true;
}

// Reads the next block of a UTF-16 file into m_staged as UTF-8. False on a
// read error, errno kept.
bool RecordReader::RefillDecoded()
{
    m_raw.resize(m_blockSize);
    const ssize_t count = ReadSome(m_raw.data(), m_raw.size());
    if (count < 0)
        return false;
    const auto length = static_cast<std::size_t>(count);
    m_staged.resize(Utf16Decoder::MostUtf8For(length));
    m_staged.resize(length == 0 ? m_decoder->Finish(m_staged.data())
                                : m_decoder->Decode(std::string_view(m_raw.data(), length), m_staged.data()));
    m_stagedAt = 0;
    m_rawEnded = length == 0;
    return true;
}

// Fill's read when marks decide: the bytes after the mark, transcoded when
// the file is UTF-16, as read(2) would give them.
ssize_t RecordReader::TakeStaged(char* target, std::size_t room)
{
    if (!m_markRead && !ReadMark())
        return -1;
    while (m_decoder && m_stagedAt == m_staged.size() && !m_rawEnded)
        if (!RefillDecoded())
            return -1;
    if (m_stagedAt == m_staged.size())
        return m_decoder || m_rawEnded ? 0 : ReadSome(target, room);
    const std::size_t count = std::min(room, m_staged.size() - m_stagedAt);
    std::memcpy(target, m_staged.data() + m_stagedAt, count);
    m_stagedAt += count;
    return static_cast<ssize_t>(count);
}

}  // namespace platform
