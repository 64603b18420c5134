#pragma once
// PassSearch: a pass's plan and its compiled candidate search, made once and
// kept for every file of a run; PassSearches holds a run's passes, shared
// read-only by every thread that scans its files.

#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/CandidateSearch.h"
#include "engine/CompiledConditions.h"

struct PassSearch {
    CompiledConditions::PassPlan plan;
    std::optional<CandidateSearch> search;  // none when nothing is watched

    // Plans the pass over conditionIndex (-1: all conditions) for records of
    // recordBytes and compiles its search. When the library refuses the
    // patterns, the watched conditions are tried on every record instead.
    void Compile(const CompiledConditions& conditions, int conditionIndex, RecordBytes recordBytes);
};

// A run's passes, each compiled when first asked for. Any thread may ask;
// a pass is never changed once compiled, so threads share it, each searching
// with its own scratch (CandidateSearch::NewScratch).
class PassSearches {
public:
    // conditions must outlive the passes.
    explicit PassSearches(const CompiledConditions& conditions) : m_conditions(conditions) {}
    PassSearches(const PassSearches&) = delete;
    PassSearches& operator=(const PassSearches&) = delete;

    // The pass over conditionIndex (-1: all conditions) for records of
    // recordBytes, compiled on the first call; it lives as long as this.
    const PassSearch& For(int conditionIndex, RecordBytes recordBytes);

private:
    const CompiledConditions& m_conditions;
    std::mutex m_mutex;
    std::map<std::pair<int, RecordBytes>, PassSearch> m_passes;
};
