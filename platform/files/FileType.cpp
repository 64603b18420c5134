/*
 * Classifies what a path or a stat mode names. TypeOfFile converts the code page 932 path, stats
 * it with links followed and passes the mode to TypeOfMode. DescribeFileType turns a type into
 * words for a message.
 */
#include "platform/files/FileType.h"

#include <sys/stat.h>

#include <string>

#include "platform/files/NativePath.h"

namespace platform {

FileType TypeOfFile(std::string_view path)
{
    std::string native;
    // ToNativePath returns a set error when the name does not convert, so a true result here means
    // failure.
    if (ToNativePath(path, native))
        return FileType::Missing;
    struct stat status {};
    // Any failure, such as a link to nothing, is reported as Missing.
    if (::stat(native.c_str(), &status) != 0)
        return FileType::Missing;
    return TypeOfMode(status.st_mode);
}

FileType TypeOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return FileType::Regular;
    if (S_ISDIR(mode))
        return FileType::Directory;
    if (S_ISFIFO(mode))
        return FileType::Pipe;
    if (S_ISSOCK(mode))
        return FileType::Socket;
    if (S_ISCHR(mode))
        return FileType::CharacterDevice;
    if (S_ISBLK(mode))
        return FileType::BlockDevice;
    // Modes matching none of the six tests fall through to Other.
    return FileType::Other;
}

std::string_view DescribeFileType(FileType type)
{
    switch (type) {
    case FileType::Missing: return "nothing";
    case FileType::Regular: return "a regular file";
    case FileType::Directory: return "a directory";
    case FileType::Pipe: return "a pipe (FIFO)";
    case FileType::Socket: return "a socket";
    case FileType::CharacterDevice: return "a character device";
    case FileType::BlockDevice: return "a block device";
    // Other, and any value outside the enumerators, gets the generic phrase.
    case FileType::Other: break;
    }
    return "not a regular file";
}

}  // namespace platform
