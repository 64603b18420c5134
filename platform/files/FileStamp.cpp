// Stamps of files, and the errors of a file that changed while it was read.

#include "platform/files/FileStamp.h"

#include <cerrno>

namespace platform {

FileStamp StampOf(const struct stat& status)
{
    return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_ctim};
}

std::optional<FileStamp> StampOf(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return StampOf(status);
}

FileError ShortenedFileError(const std::string& path)
{
    return FileError{FileOperation::Read, EIO, "the file was shortened while it was being read", path};
}

FileError ChangedFileError(const std::string& path, const FileStamp& opened, const std::optional<FileStamp>& now)
{
    if (now && now->size < opened.size)
        return ShortenedFileError(path);
    return FileError{FileOperation::Read, EIO, "the file changed while it was being read", path};
}

}  // namespace platform
