#pragma once
// Where a save dialog starts: in a folder the user can write into, so that a
// file chosen there can be created.

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The folder of path (code page 932): everything before its last '/', "/"
// for a file in the root; empty for a bare name or an empty path.
std::string FolderOf(std::string_view path);

// Whether folder (code page 932) is an existing folder this process may create files in.
bool IsWritableFolder(std::string_view folder);

// The first of folders (code page 932, empty ones passed over) that is
// writable, else the user's home folder.
std::string WritableFolderOrHome(std::initializer_list<std::string_view> folders);

}  // namespace platform
