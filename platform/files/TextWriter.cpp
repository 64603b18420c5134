// Buffered text-mode writing.

#include "platform/files/TextWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

TextWriter::TextWriter(std::size_t bufferSize)
    : m_capacity(std::max<std::size_t>(bufferSize, 2))
{
}

TextWriter::~TextWriter()
{
    Close();
}

void TextWriter::Start(std::string_view path)
{
    m_path = path;
    m_appended = m_onDisk = m_lastWholeEnd = m_wholeWrites = 0;
    m_pendingEnds.clear();
    m_start = -1;
    m_appending = false;
    if (!m_buffer)
        m_buffer = std::make_unique_for_overwrite<char[]>(m_capacity);
}

FileResult TextWriter::Create(std::string_view path)
{
    Close();
    Start(path);
    // Truncation waits for the claim, so that a refused writer never empties
    // a file that this process holds.
    if (FileResult error = OpenFile(path, O_WRONLY | O_CREAT, FileAccess::Write, m_file))
        return error;
    if (m_file.regular && ::ftruncate(m_file.fd, 0) != 0) {
        FileError error = SystemFileError(FileOperation::Open, errno, path);
        CloseFile(m_file.fd);
        m_file = OpenedFile{};
        return error;
    }
    m_ownsFile = true;
    if (m_file.regular)
        m_start = 0;
    return std::nullopt;
}

void TextWriter::Attach(int fd, FileHold hold, std::string_view name)
{
    Close();
    Start(name);
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    m_file = OpenedFile{fd, std::move(hold), 0, regular};
    m_ownsFile = false;
    // Every write to an appending descriptor goes to the end of the file,
    // wherever its offset stands (0 until the first write).
    const int flags = ::fcntl(fd, F_GETFL);
    m_appending = regular && flags != -1 && (flags & O_APPEND) != 0;
    if (regular && !m_appending)
        m_start = ::lseek(fd, 0, SEEK_CUR);
}

FileResult TextWriter::Write(std::string_view bytes)
{
    if (m_file.fd < 0)
        return FileError{FileOperation::Write, EBADF, "No file is open", m_path};
    if (!m_error && !bytes.empty())
        m_pendingEnds.push_back(m_appended + bytes.size() + std::count(bytes.begin(), bytes.end(), '\n'));
    while (!m_error && !bytes.empty()) {
        const void* lf = std::memchr(bytes.data(), '\n', bytes.size());
        std::size_t run = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data())
                             : bytes.size();
        Append(bytes.data(), run);
        if (!lf)
            break;
        Append("\r\n", 2);
        bytes.remove_prefix(run + 1);
    }
    return m_error;
}

FileResult TextWriter::Flush()
{
    if (m_file.fd < 0)
        return FileError{FileOperation::Write, EBADF, "No file is open", m_path};
    if (!m_error && m_used > 0)
        WriteOut(m_buffer.get(), m_used);
    m_used = 0;
    return m_error;
}

FileResult TextWriter::Close()
{
    if (m_file.fd < 0)
        return std::nullopt;
    FileResult result = Flush();
    const int code = m_ownsFile ? CloseFile(m_file.fd) : 0;
    if (!result && code != 0)
        result = SystemFileError(FileOperation::Close, code, m_path);
    m_file = OpenedFile{};
    m_error.reset();
    return result;
}

void TextWriter::Append(const char* bytes, std::size_t count)
{
    while (count > 0 && !m_error) {
        if (m_used == m_capacity)
            Flush();
        std::size_t part = std::min(count, m_capacity - m_used);
        std::memcpy(m_buffer.get() + m_used, bytes, part);
        m_used += part;
        m_appended += part;
        bytes += part;
        count -= part;
    }
}

// Writes all of bytes, going on after partial writes and interruptions; the
// first failure becomes the kept error, and the file is cut back to whole units.
void TextWriter::WriteOut(const char* bytes, std::size_t count)
{
    if (m_appending && m_onDisk == 0) {
        struct stat status {};
        m_start = ::fstat(m_file.fd, &status) == 0 ? static_cast<std::int64_t>(status.st_size) : -1;
    }
    while (count > 0) {
        ssize_t written = ::write(m_file.fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_error = written < 0 ? SystemFileError(FileOperation::Write, errno, m_path)
                                  : FileError{FileOperation::Write, EIO, "The system accepted no bytes", m_path};
            CutBackToLastWholeWrite();
            return;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
        Reached(m_onDisk + static_cast<std::uint64_t>(written));
    }
}

void TextWriter::Reached(std::uint64_t offset)
{
    m_onDisk = offset;
    while (!m_pendingEnds.empty() && m_pendingEnds.front() <= m_onDisk) {
        m_lastWholeEnd = m_pendingEnds.front();
        m_pendingEnds.pop_front();
        ++m_wholeWrites;
    }
}

// Where the file allows it, the bytes of a unit taken only in part are cut off,
// so that the file ends with the last whole unit.
void TextWriter::CutBackToLastWholeWrite()
{
    if (m_start < 0 || m_onDisk == m_lastWholeEnd || !EndsWithOurBytes())
        return;
    if (::ftruncate(m_file.fd, m_start + static_cast<off_t>(m_lastWholeEnd)) == 0)
        m_onDisk = m_lastWholeEnd;
}

// Whether the file ends just where the bytes written here end, so that
// cutting it back takes nothing that another writer put there.
bool TextWriter::EndsWithOurBytes() const
{
    struct stat status {};
    return ::fstat(m_file.fd, &status) == 0
           && static_cast<std::uint64_t>(status.st_size) == static_cast<std::uint64_t>(m_start) + m_onDisk;
}

}  // namespace platform
