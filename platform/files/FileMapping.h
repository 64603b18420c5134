#pragma once
// FileMapping: a regular file mapped read-only into memory, so that a source
// held whole costs no memory of its own beyond the system's file cache.
//
// A mapped file that another program shortens would end this process with
// SIGBUS at the first read past its new end. The mapping is guarded against
// that: such a read finds zero bytes instead, and Shortened() tells that it
// happened (it is set before the first zero can be read), so the reader can
// end with an error. Bytes past the new end within the file's last page read
// as zeros without a fault: only the file's stamp tells those. Any other bus
// error, and one sent by another process, goes on to the action that was
// there before (by default, the end of the process); the guard stays
// installed for as long as the process lives.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/files/FileStamp.h"

namespace platform {

class FileMapping {
public:
    // Maps the first size bytes (size > 0) of the regular file open on fd;
    // null when the system refuses or too many mappings are guarded already.
    // The descriptor may be closed afterwards: the mapping keeps its own.
    static std::unique_ptr<FileMapping> Map(int fd, std::size_t size);
    ~FileMapping();
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    std::string_view Bytes() const { return {m_data, m_size}; }
    // Whether a read went past the end of the file as it is now, reading zero bytes.
    bool Shortened() const;
    // The mapped file's stamp as it is now.
    std::optional<FileStamp> Stamp() const;
    // Reads one byte of every page of part (a piece of Bytes()), so that a
    // page past the file's end is found now rather than later.
    static void Touch(std::string_view part);

private:
    FileMapping(const char* data, std::size_t size, int slot, int fd)
        : m_data(data), m_size(size), m_slot(slot), m_fd(fd)
    {
    }

    const char* m_data;
    std::size_t m_size;
    int m_slot;  // the guard's entry for this mapping
    int m_fd;    // the mapped file, for its stamp
};

}  // namespace platform
