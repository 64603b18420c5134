/*
 * Builds the list of data folders from the running program's real location and searches them after
 * the current directory, keeping each file found only once.
 */
#include "platform/system/DataFiles.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

std::vector<fs::path> DataFoldersOf(const fs::path& programFolder)
{
    // The relative way from the install's bin folder to its data folder, so
    // that an installation moved as a whole (DESTDIR, an unpacked package)
    // still finds its files.
    return {programFolder, (programFolder / LODESTREL_DATA_FROM_BIN).lexically_normal()};
}

std::vector<fs::path> ProgramDataFolders()
{
    std::error_code error;
    // /proc/self/exe resolves to the executable itself, so a program started through a link still
    // searches beside its real file.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return DataFoldersOf(program.parent_path());
}

std::vector<fs::path> FindDataFile(std::string_view name, const std::vector<fs::path>& folders)
{
    std::vector<fs::path> found;
    std::error_code error;
    const fs::path current = fs::current_path(error);
    std::vector<fs::path> places;
    if (!error)
        places.push_back(current);
    places.insert(places.end(), folders.begin(), folders.end());
    for (const fs::path& folder : places) {
        const fs::path candidate = fs::absolute(folder / name, error).lexically_normal();
        if (error || !fs::is_regular_file(candidate, error))
            continue;
        // equivalent compares the files themselves. When the current directory is the program's
        // folder, or a data path reaches the same file another way, that file is listed only once.
        // An error counts as a different file.
        const auto same = [&candidate](const fs::path& known) {
            std::error_code ignored;
            return fs::equivalent(known, candidate, ignored);
        };
        if (std::none_of(found.begin(), found.end(), same))
            found.push_back(candidate);
    }
    return found;
}

std::vector<fs::path> FindDataFile(std::string_view name)
{
    return FindDataFile(name, ProgramDataFolders());
}

}  // namespace platform
