#pragma once
// FileMapping: a regular file mapped read-only into memory, so that a source
// held whole costs no memory of its own beyond the system's file cache.
//
// A mapped file that another program shortens would end this process with
// SIGBUS at the first read past its new end. The mapping is guarded against
// that: such a read finds zero bytes instead, and Shortened() tells that it
// happened, so the reader can end with an error. A bus error anywhere else
// goes on to the handler that was there before (by default, the end of the
// process).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/FileError.h"

namespace platform {

class FileMapping {
public:
    // Maps the first size bytes (size > 0) of the regular file open on fd;
    // null when the system refuses or too many mappings are guarded already.
    // The descriptor may be closed afterwards.
    static std::unique_ptr<FileMapping> Map(int fd, std::size_t size);
    ~FileMapping();
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    std::string_view Bytes() const { return {m_data, m_size}; }
    // Whether a read went past the end of the file as it is now, reading zero bytes.
    bool Shortened() const;
    // Reads one byte of every page of part (a piece of Bytes()), so that a
    // page past the file's end is found now rather than later.
    static void Touch(std::string_view part);

private:
    FileMapping(const char* data, std::size_t size, int slot) : m_data(data), m_size(size), m_slot(slot) {}

    const char* m_data;
    std::size_t m_size;
    int m_slot;  // the guard's entry for this mapping
};

// The read error of a mapped file found shorter than it was.
FileError ShortenedFileError(const std::string& path);

}  // namespace platform
