// Planning a pass and compiling its candidate search.

#include "engine/PassSearch.h"

void PassSearch::Compile(const CompiledConditions& conditions, int conditionIndex, RecordBytes recordBytes)
{
    search.reset();
    plan = conditions.PlanPass(conditionIndex, recordBytes);
    if (plan.watched.empty())
        return;
    search.emplace(plan.watched, conditions.Count(), conditions.Case(), conditions.Width(), recordBytes);
    if (!search->Ready()) {
        search.reset();
        plan.TryOnEveryRecord(plan.watched);
    }
}

const PassSearch& PassSearches::For(int conditionIndex, RecordBytes recordBytes)
{
    // Compiled under the lock: a thread that asks meanwhile waits for this
    // compile rather than making its own.
    const std::lock_guard lock(m_mutex);
    auto [entry, fresh] = m_passes.try_emplace(std::pair(conditionIndex, recordBytes));
    if (!fresh)
        return entry->second;
    try {
        entry->second.Compile(m_conditions, conditionIndex, recordBytes);
    } catch (...) {
        m_passes.erase(entry);  // not left half made for the next to take
        throw;
    }
    return entry->second;
}
