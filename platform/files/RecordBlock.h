#pragma once
// A whole source file held in memory as one block of bytes, as RecordReader
// read it (up to a 0x1A), with the records found by their line ends rather
// than stored one by one: a file of empty lines costs its own bytes and no
// more. The bytes are either a copy read into memory, or the file mapped
// (FileMapping.h). Also the few helpers that cut records out of such bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/files/FileMapping.h"

namespace platform {

class RecordBlock {
public:
    RecordBlock() = default;
    RecordBlock(std::unique_ptr<char[]> bytes, std::size_t size)
        : RecordBlock(std::move(bytes), size, size)
    {
    }
    // The first size bytes of memory of capacity bytes.
    RecordBlock(std::unique_ptr<char[]> bytes, std::size_t size, std::size_t capacity)
        : m_bytes(std::move(bytes)), m_data(m_bytes.get()), m_size(size), m_capacity(capacity)
    {
    }
    // The bytes of mapping from begin to end.
    RecordBlock(std::unique_ptr<FileMapping> mapping, std::size_t begin, std::size_t end)
        : m_mapping(std::move(mapping)), m_data(m_mapping->Bytes().data() + begin), m_size(end - begin)
    {
    }

    // The file's bytes: whole records with their line ends; the last record
    // may have none.
    std::string_view Bytes() const { return {m_data, m_size}; }
    bool empty() const { return m_size == 0; }
    // The mapped file's, when the block is a mapping; null for a copy.
    const FileMapping* Mapping() const { return m_mapping.get(); }
    void clear()
    {
        m_bytes.reset();
        m_mapping.reset();
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
    }
    // The memory of a copy, with its capacity, for another block to be read
    // into (null for a mapping); the block is emptied.
    std::unique_ptr<char[]> TakeMemory(std::size_t& capacity)
    {
        capacity = m_bytes ? m_capacity : 0;
        std::unique_ptr<char[]> memory = std::move(m_bytes);
        clear();
        return memory;
    }

private:
    std::unique_ptr<char[]> m_bytes;
    std::unique_ptr<FileMapping> m_mapping;
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;  // of m_bytes
};

// Takes the first record off records (whole records with their line ends)
// and returns it without its line end: LF, or CR LF. A last record without
// a line end keeps every byte. records must not be empty.
inline std::string_view TakeRecord(std::string_view& records)
{
    const std::size_t lineEnd = records.find('\n');
    if (lineEnd == std::string_view::npos) {
        const std::string_view record = records;
        records = {};
        return record;
    }
    std::string_view record = records.substr(0, lineEnd);
    records.remove_prefix(lineEnd + 1);
    if (!record.empty() && record.back() == '\r')
        record.remove_suffix(1);
    return record;
}

// The number of line ends (LF) in bytes.
std::size_t CountLineEnds(std::string_view bytes);

// Where a stretch of whole records cut from the front of bytes ends: all of
// bytes when they are no longer than width; else after the last line end in
// the first width bytes; else after the line end of the record that starts
// them, looked for in the first searched bytes only (without one there, at
// searched or the end of bytes).
std::size_t StretchEnd(std::string_view bytes, std::size_t width, std::size_t searched = SIZE_MAX);

}  // namespace platform
