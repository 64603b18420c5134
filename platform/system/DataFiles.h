#pragma once
// Where the program's own data files (the help page, the Readme text) are
// found: the current directory first, then the folder of the running program
// (a build folder holds them there), then the data folder of its
// installation (share/lodestrel of the prefix the program is installed in).

#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

// The folders searched after the current directory by a program that lies
// in programFolder: programFolder itself and its installation's data folder.
std::vector<std::filesystem::path> DataFoldersOf(const std::filesystem::path& programFolder);

// The same for the running program; empty when its file cannot be found.
std::vector<std::filesystem::path> ProgramDataFolders();

// Every regular file called name in the current directory and then in the
// given folders, as absolute paths, each once, in that order; empty when
// there is none.
std::vector<std::filesystem::path> FindDataFile(std::string_view name,
                                                const std::vector<std::filesystem::path>& folders);

// The same in the running program's data folders.
std::vector<std::filesystem::path> FindDataFile(std::string_view name);

}  // namespace platform
