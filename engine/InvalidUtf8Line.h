#pragma once
// InvalidUtf8Line: the first line of a UTF-8 source that holds bytes invalid
// in UTF-8, found while the source's stretches (whole records, numbered in the
// file's order) are looked at on several threads in any order. Only the
// earliest faulty stretch's own lines are counted; the lines before it are
// the records of the stretches before it, which the census counts anyway.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string_view>
#include <vector>

class InvalidUtf8Line {
public:
    // Looks at stretch number index, which holds records records. Every
    // stretch but a file's last ends with a line end, so its records are its
    // lines. Safe to call from several threads at once.
    void Look(std::size_t index, std::string_view stretch, std::int64_t records);
    // Once every stretch is looked at: the line's number from 1; 0 when no
    // stretch holds an invalid byte.
    std::int64_t Line() const;

private:
    static constexpr std::size_t NoStretch = std::numeric_limits<std::size_t>::max();

    mutable std::mutex m_mutex;
    std::vector<std::int64_t> m_records;          // of each stretch, by its number
    std::atomic<std::size_t> m_faulty{NoStretch};  // the earliest faulty stretch found so far
    std::int64_t m_lineInFaulty = 0;              // the line within it, from 1
};
