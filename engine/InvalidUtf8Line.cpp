// The first invalid UTF-8 line, looked for stretch by stretch on several threads.

#include "engine/InvalidUtf8Line.h"

#include <numeric>

#include "platform/files/RecordBlock.h"
#include "platform/text/TextEncoding.h"

void InvalidUtf8Line::Look(std::size_t index, std::string_view stretch, std::int64_t records)
{
    // A stretch past the earliest faulty one cannot hold the first line.
    std::size_t invalid = stretch.size();
    // Once an earlier stretch is known to be faulty, this one's bytes are not checked, but its
    // records are still stored for the sum.
    if (index < m_faulty.load(std::memory_order_relaxed))
        invalid = platform::FirstInvalidUtf8(stretch);
    const std::int64_t line
        = invalid < stretch.size() ? static_cast<std::int64_t>(platform::CountLineEnds(stretch.substr(0, invalid))) + 1
                                   : 0;
    const std::lock_guard lock(m_mutex);
    // Stretches arrive in any order; slots not yet looked at hold 0 until their own Look.
    if (m_records.size() <= index)
        m_records.resize(index + 1);
    m_records[index] = records;
    // Checked again under the lock, since another thread may have stored an earlier stretch
    // meanwhile; the index and its line change together.
    if (line > 0 && index < m_faulty.load(std::memory_order_relaxed)) {
        m_faulty.store(index, std::memory_order_relaxed);
        m_lineInFaulty = line;
    }
}

std::int64_t InvalidUtf8Line::Line() const
{
    const std::lock_guard lock(m_mutex);
    const std::size_t faulty = m_faulty.load(std::memory_order_relaxed);
    if (faulty == NoStretch)
        return 0;
    const auto before = m_records.begin() + static_cast<std::ptrdiff_t>(faulty);
    return std::accumulate(m_records.begin(), before, std::int64_t{0}) + m_lineInFaulty;
}
