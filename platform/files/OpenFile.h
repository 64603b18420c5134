#pragma once
// Opening a text file for the reader or the writer: converts the name, opens
// the file, and claims it by device and inode (HeldFiles.h), so that a file
// this process is writing is refused whatever path names it.

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/files/FileError.h"
#include "platform/files/FileStamp.h"
#include "platform/files/FileType.h"
#include "platform/files/HeldFiles.h"

namespace platform {

struct OpenedFile {
    int fd = -1;
    FileHold hold;
    std::uint64_t size = 0;  // length at opening; 0 for anything but a regular file
    bool regular = false;    // a regular file (not a device or a pipe)
    FileType type = FileType::Missing;  // what the descriptor turned out to be
    FileStamp stamp{};                  // the file as it was at opening
    bool standIn = false;               // reads come from a test's stand-in (ScopedReadStandIn), not the file
};

// Opens path (code page 932) with the open(2) access flags for access and
// fills opened. Reading refuses a directory (EISDIR); a file whose claim
// conflicts is refused with EBUSY. Never truncates: a writer truncates after
// its claim succeeded, so a refused open leaves the file as it was. Never
// waits: a pipe without a partner opens at once (its reads and writes then
// block as usual), so that the caller can look at what it opened.
FileResult OpenFile(std::string_view path, int flags, FileAccess access, OpenedFile& opened);

// Whether path (code page 932) opens for reading, as OpenFile opens it: the
// open error when it does not. The file is closed again at once.
FileResult CheckFileReadable(std::string_view path);

// For tests: while it lives, standIn is asked at every open for reading, on
// the thread that opens, and a descriptor it returns (a pipe whose writer
// never writes, say) is read in the file's place; the file is still opened,
// claimed and described (a regular file, its size) as itself. So a test can
// make the reading of a regular file wait as a read from a stalled network
// file system waits. -1 leaves the file as it is; a descriptor is taken over.
class ScopedReadStandIn {
public:
    using StandIn = std::function<int(std::string_view path)>;
    explicit ScopedReadStandIn(StandIn standIn);
    ~ScopedReadStandIn();
    ScopedReadStandIn(const ScopedReadStandIn&) = delete;
    ScopedReadStandIn& operator=(const ScopedReadStandIn&) = delete;

private:
    StandIn m_previous;
};

// Closes fd once and returns the error number, or 0. It is never retried: on
// Linux the descriptor is released even when close fails.
int CloseFile(int fd);

}  // namespace platform
