// Listing the files of a directory run.

#include "engine/DirectoryWalk.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/Messages.h"
#include "platform/files/NativePath.h"
#include "platform/fs/DirectoryListing.h"
#include "platform/fs/FileNameMatch.h"
#include "platform/text/Convert.h"

namespace {

std::optional<std::string> CurrentDirectory()
{
    // The buffer that getcwd allocates for a null argument is owned here and freed with std::free
    // on every return.
    std::unique_ptr<char, decltype(&std::free)> native(::getcwd(nullptr, 0), &std::free);
    if (!native)
        return std::nullopt;
    return cp932::FromUtf8(native.get());
}

std::string JoinPath(std::string_view directory, std::string_view name)
{
    std::string path(directory);
    // A directory already ending in "/" gets no second slash: "/x" and "a" give "/x/a", and "/"
    // and "a" give "/a".
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

// Asks the walk's stop request, and remembers a yes.
bool StopRequested(DirectoryWalk& walk)
{
    // stopped is tested first, so once a stop has been seen the request is never asked again.
    if (!walk.stopped && walk.stopRequested && walk.stopRequested())
        walk.stopped = true;
    return walk.stopped;
}

// A path with a character that has no code page 932 form names no file the
// program can open: it is told and counted instead of failing later as a
// missing file.
bool Representable(const std::string& path, DirectoryWalk& walk, platform::Prompter& prompter)
{
    if (!platform::HasUnrepresentableName(path))
        return true;
    prompter.Tell(platform::UnrepresentablePathMessage(platform::ShowableName(path)), platform::MessageIcon::Stop);
    ++walk.unrepresentable;
    return false;
}

}  // namespace

std::string AbsolutePath(std::string_view path)
{
    std::string full;
    if (path.empty() || path.front() != '/') {
        const auto current = CurrentDirectory();
        // When the current directory cannot be had, a relative path comes back as given,
        // unresolved.
        if (!current)
            return std::string(path);
        full = JoinPath(*current, path);
    } else {
        full = path;
    }
    // "/" is a byte no code page 932 character contains, so cutting at it is safe.
    std::vector<std::string_view> parts;
    std::string_view rest = full;
    // For "/a/./b//../c", the empty and "." parts are dropped and ".." pops "b", leaving "/a/c". A
    // ".." at the root pops nothing, so "/../x" gives "/x".
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string normal;
    for (std::string_view part : parts) {
        normal += '/';
        normal += part;
    }
    // When every part resolves away, the result is "/" itself.
    return normal.empty() ? "/" : normal;
}

int CollectFiles(std::string_view directory, std::string_view pattern, Recursion recursion,
                 DirectoryWalk& walk, platform::Prompter& prompter)
{
    const std::string base = AbsolutePath(directory);
    std::vector<platform::DirectoryEntry> entries;
    // When the listing reports failure, this directory adds nothing and the walk's count so far is
    // returned.
    if (!platform::ListDirectory(base, entries, [&walk] { return StopRequested(walk); }))
        return static_cast<int>(walk.files.size());

    for (const platform::DirectoryEntry& entry : entries)
        if (entry.kind == platform::EntryKind::File && platform::MatchFileName(pattern, entry.name)
            && Representable(JoinPath(base, entry.name), walk, prompter))
            walk.files.push_back(JoinPath(base, entry.name));
    if (recursion == Recursion::ThisDirectoryOnly)
        return static_cast<int>(walk.files.size());

    std::vector<std::string> subdirectories;
    for (const platform::DirectoryEntry& entry : entries) {
        if (entry.kind != platform::EntryKind::Directory)
            continue;
        // With limit 2, the subdirectories met at counts 0 and 1 are kept, and the one at count 2
        // is told and ends this loop. The count then passes the limit, so later levels neither
        // tell again nor keep any.
        const bool atLimit = walk.directoryCount == walk.limit;
        if (atLimit)
            prompter.Tell(msg::DirectoryLimit(walk.limit), platform::MessageIcon::Stop);
        else if (walk.directoryCount < walk.limit && Representable(JoinPath(base, entry.name), walk, prompter))
            subdirectories.push_back(JoinPath(base, entry.name));
        // Subdirectories are counted even when left out for their names.
        ++walk.directoryCount;
        if (atLimit)
            break;
    }
    // Each subdirectory is walked only after this directory's files are listed, which gives the
    // depth-first order; a stop met deeper ends the remaining siblings.
    for (const std::string& subdirectory : subdirectories) {
        if (walk.stopped)
            break;
        CollectFiles(subdirectory, pattern, recursion, walk, prompter);
    }
    // The number returned is of all of walk.files, including files added before this call.
    return static_cast<int>(walk.files.size());
}
