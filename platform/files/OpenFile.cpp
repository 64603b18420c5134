// Opening and claiming text files.

#include "platform/files/OpenFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/files/NativePath.h"

namespace platform {

namespace {

ScopedReadStandIn::StandIn g_readStandIn;

FileError InUseError(FileAccess access, std::string_view path)
{
    std::string reason = access == FileAccess::Read
        ? "The file is in use: this program has it open for writing"
        : "The file is in use: this program has it open";
    return FileError{FileOperation::Open, EBUSY, std::move(reason), std::string(path)};
}

// O_NONBLOCK keeps the open of a pipe without a partner from hanging.
int OpenNative(const std::string& native, int flags)
{
    int fd;
    do {
        fd = ::open(native.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The reads and writes of anything but a regular file (for which the flag
// means nothing, and which is left without the two calls) block as usual.
void ClearNonBlocking(int fd, const struct stat& status)
{
    if (S_ISREG(status.st_mode))
        return;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// Reads of fd come from the stand-in, if a test has one for path: true then.
bool ReadFromStandIn(std::string_view path, int fd)
{
    if (!g_readStandIn)
        return false;
    const int standIn = g_readStandIn(path);
    if (standIn < 0)
        return false;
    ::dup3(standIn, fd, O_CLOEXEC);
    ::close(standIn);
    return true;
}

}  // namespace

FileResult OpenFile(std::string_view path, int flags, FileAccess access, OpenedFile& opened)
{
    std::string native;
    if (FileResult error = ToNativePath(path, native))
        return error;
    int fd = OpenNative(native, flags);
    if (fd < 0)
        return SystemFileError(FileOperation::Open, errno, path);

    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        int code = errno;
        CloseFile(fd);
        return SystemFileError(FileOperation::Open, code, path);
    }
    if (S_ISDIR(status.st_mode)) {
        CloseFile(fd);
        return SystemFileError(FileOperation::Open, EISDIR, path);
    }
    ClearNonBlocking(fd, status);
    std::optional<FileHold> hold = FileHold::Take(FileId{status.st_dev, status.st_ino}, access);
    if (!hold) {
        CloseFile(fd);
        return InUseError(access, path);
    }
    const bool standIn = access == FileAccess::Read && ReadFromStandIn(path, fd);
    opened.fd = fd;
    opened.hold = std::move(*hold);
    opened.regular = S_ISREG(status.st_mode);
    opened.type = TypeOfMode(status.st_mode);
    opened.size = opened.regular ? static_cast<std::uint64_t>(status.st_size) : 0;
    opened.stamp = StampOf(status);
    opened.standIn = standIn;
    return std::nullopt;
}

FileResult CheckFileReadable(std::string_view path)
{
    OpenedFile opened;
    if (FileResult error = OpenFile(path, O_RDONLY, FileAccess::Read, opened))
        return error;
    CloseFile(opened.fd);
    return std::nullopt;
}

ScopedReadStandIn::ScopedReadStandIn(StandIn standIn) : m_previous(std::exchange(g_readStandIn, std::move(standIn))) {}

ScopedReadStandIn::~ScopedReadStandIn()
{
    g_readStandIn = std::move(m_previous);
}

int CloseFile(int fd)
{
    return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace platform
