#pragma once
// What kind of file a path or an open descriptor is (links followed), so that
// a source that is not a regular file can be refused with the reason: a pipe
// or a socket would be drained by the first of a source's two reads, and a
// device may never end.

#include <sys/types.h>

#include <string_view>

namespace platform {

enum class FileType { Missing, Regular, Directory, Pipe, Socket, CharacterDevice, BlockDevice, Other };

// The type of the file path (code page 932) names; Missing when it names
// nothing, cannot be looked at, or does not convert.
FileType TypeOfFile(std::string_view path);
// The type a stat mode gives.
FileType TypeOfMode(mode_t mode);

// The type for a message ("a pipe (FIFO)", "a character device", ...).
std::string_view DescribeFileType(FileType type);

}  // namespace platform
