#pragma once
// PassSearch: a pass's plan and its compiled candidate search, made once and
// kept for every file of a run.

#include <optional>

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
