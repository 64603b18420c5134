#pragma once
// The entries of one directory, with names in code page 932, sorted the way a
// user expects to see them (case-insensitive, then by bytes) so that every
// walk over the same tree takes the same order.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileError.h"

namespace platform {

enum class EntryKind {
    File,               // a regular file, a link to one, or anything else that is not a directory
    Directory,          // a real directory (never a link), other than "." and ".."
    LinkToDirectory,    // a symbolic link to a directory: neither a file nor walked into
};

// In a name from a listing, the byte that stands for a character without a
// code page 932 form: no code page 932 text holds it, so no path with it
// converts back, and the entry fails to open instead of naming some other file.
inline constexpr char UnrepresentableMark = '\xFF';

struct DirectoryEntry {
    std::string name;  // in code page 932, with UnrepresentableMark where a character has no form there
    EntryKind kind;
};

// Whether a name or path from a listing holds a character without a code page 932 form.
bool HasUnrepresentableName(std::string_view path);
// The path for a message: each such character shown as '?'.
std::string ShowableName(std::string_view path);

// How often a listing asks whether to stop: every this many entries.
inline constexpr int StopCheckInterval = 256;

// False when the directory does not exist or cannot be read, or when stop
// (asked before the first entry and every StopCheckInterval entries) said
// yes; entries is then empty.
bool ListDirectory(std::string_view directory, std::vector<DirectoryEntry>& entries,
                   const std::function<bool()>& stop = {});

// Why directory (code page 932) cannot be listed; nullopt when it can.
FileResult CheckDirectoryReadable(std::string_view directory);

}  // namespace platform
