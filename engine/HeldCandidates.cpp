// Candidates found by the census, held for the scan.

#include "engine/HeldCandidates.h"

#include <exception>
#include <utility>

HeldCandidates::HeldCandidates(const CompiledConditions& conditions, std::size_t budget)
    : m_conditions(conditions), m_budget(budget)
{
}

// Drops what is held even when arming then fails, so a failed Arm never leaves the last file's
// candidates for the scan to take.
bool HeldCandidates::Arm(RecordBytes recordBytes)
{
    {
        const std::lock_guard lock(m_mutex);
        m_held.clear();
        m_spent = 0;
        m_full = false;
    }
    // Compiles only when the kind of records changes; m_armedFor is reset first, so a throwing
    // Compile leaves it unset, PassFor gives null, and the next Arm compiles again.
    if (m_armedFor != recordBytes) {
        m_armedFor.reset();
        try {
            m_pass.Compile(m_conditions, -1, recordBytes);
        } catch (const std::exception&) {
            // The scan compiles its own search and meets the failure there.
            return false;
        }
        m_armedFor = recordBytes;
    }
    return m_pass.search.has_value();
}

// Null when there is no search or making the workspace throws.
CandidateSearch::Scratch HeldCandidates::NewScratch() const
{
    try {
        return m_pass.search ? m_pass.search->NewScratch() : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Each record costs its entry, its 64-bit number and its words of marks. For n records that is
// sizeof(Held) plus n times (sizeof(Record) + 8 + Words() * sizeof(Word)).
std::size_t HeldCandidates::CostOf(const CandidateRecords& candidates)
{
    const std::size_t perRecord = sizeof(CandidateRecords::Record) + sizeof(std::int64_t)
                                  + candidates.Words() * sizeof(CandidateRecords::Word);
    return sizeof(Held) + candidates.size() * perRecord;
}

void HeldCandidates::Search(std::string_view stretch, std::int64_t records, CandidateSearch::Workspace* scratch)
{
    // A relaxed read only to skip needless work early; the same flag is checked again under the
    // lock.
    if (m_full.load(std::memory_order_relaxed) || !m_pass.search)
        return;
    Held held{stretch.size(), {}};
    try {
        // Finding and numbering run outside the lock, so census threads search their stretches at
        // once and lock only to insert.
        m_pass.search->Find(stretch, held.candidates, scratch);
        held.candidates.Number(stretch, records);
        const std::size_t cost = CostOf(held.candidates);
        const std::lock_guard lock(m_mutex);
        // Once one stretch does not fit, m_full stays set, and even smaller stretches after it are
        // not held, so the scan searches all the rest.
        if (m_full || m_spent + cost > m_budget) {
            m_full = true;
            return;
        }
        m_held.emplace(stretch.data(), std::move(held));
        m_spent += cost;
    } catch (const std::exception&) {
        // Memory ran out: the scan searches this stretch itself.
    }
}

const CandidateRecords* HeldCandidates::For(std::string_view stretch) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_held.find(stretch.data());
    // The size must match too, so a stretch that starts at the same byte but is cut to another
    // length is searched by the scan.
    return found != m_held.end() && found->second.size == stretch.size() ? &found->second.candidates : nullptr;
}

PassSearch* HeldCandidates::PassFor(int conditionIndex, RecordBytes recordBytes)
{
    // Only the pass over all conditions (-1), armed for the same kind of records, is shared with
    // the scan.
    return conditionIndex == -1 && m_armedFor == recordBytes && m_pass.search ? &m_pass : nullptr;
}

std::size_t HeldCandidates::Count() const
{
    const std::lock_guard lock(m_mutex);
    return m_held.size();
}
