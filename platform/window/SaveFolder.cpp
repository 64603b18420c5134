/*
 * Chooses where a save dialog starts. FolderOf cuts a path at its last '/'. IsWritableFolder
 * converts the folder to a native path and checks that it is a directory with write and search
 * permission. WritableFolderOrHome returns the first folder that passes, else the home folder.
 */
#include "platform/window/SaveFolder.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/NativePath.h"
#include "platform/window/PathText.h"

namespace platform {

std::string FolderOf(std::string_view path)
{
    // A '/' is never the second byte of a double-byte character.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    // "/a/b.txt" gives "/a", and "/b.txt" gives "/".
    return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

bool IsWritableFolder(std::string_view folder)
{
    std::string native;
    // Empty folders, and folders for which ToNativePath returns true, count as not writable.
    if (folder.empty() || ToNativePath(folder, native))
        return false;
    struct stat status {};
    // Creating a file in a directory needs search (X_OK) as well as write permission.
    return ::stat(native.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           ::access(native.c_str(), W_OK | X_OK) == 0;
}

std::string WritableFolderOrHome(std::initializer_list<std::string_view> folders)
{
    for (std::string_view folder : folders)
        if (IsWritableFolder(folder))
            return std::string(folder);
    // A home path with no code page 932 form falls back to "/".
    return PathFromQt(QDir::homePath()).value_or("/");
}

}  // namespace platform
