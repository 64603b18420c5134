#pragma once
// FileStamp: what tells one state of a file from another: which file it is
// (device and inode), its length, and the time of its last change (st_ctim,
// which every write, truncation and rename moves). A source read twice, or
// mapped and read later, is compared with the stamp taken when it was first
// opened, so that a file changed in between is told rather than searched.

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

#include "platform/files/FileError.h"

namespace platform {

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};  // st_ctim

    friend bool operator==(const FileStamp& a, const FileStamp& b)
    {
        return a.device == b.device && a.inode == b.inode && a.size == b.size &&
               a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
    }
};

FileStamp StampOf(const struct stat& status);
// The stamp of the file open on fd as it is now; nothing when it cannot be looked at.
std::optional<FileStamp> StampOf(int fd);

// The read error of a mapped file found shorter than it was.
FileError ShortenedFileError(const std::string& path);
// The read error of a file whose stamp now differs from opened: shortened
// when it is shorter, otherwise changed.
FileError ChangedFileError(const std::string& path, const FileStamp& opened, const std::optional<FileStamp>& now);

}  // namespace platform
