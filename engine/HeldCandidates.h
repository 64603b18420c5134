#pragma once
// HeldCandidates: the candidate records of a file in memory, found by the
// survey's census threads right after each counted a stretch, while its
// bytes were still in cache, and held for the scan so that it does not read
// the file a second time to search it. A stretch is held by its place in
// memory: the scan takes the candidates of a stretch only when it cuts the
// very same bytes, and searches any other stretch itself. What is held is
// kept within a budget; once a stretch's candidates would pass it, the
// census searches no more, and the scan searches the rest.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>

#include "engine/CandidateSearch.h"
#include "engine/CompiledConditions.h"
#include "engine/PassSearch.h"

class HeldCandidates {
public:
    // Bytes of candidate records (their places and marks) held at most.
    static constexpr std::size_t DefaultBudget = std::size_t{8} << 20;

    // conditions must outlive this; its pass over all conditions is searched.
    explicit HeldCandidates(const CompiledConditions& conditions, std::size_t budget = DefaultBudget);
    HeldCandidates(const HeldCandidates&) = delete;
    HeldCandidates& operator=(const HeldCandidates&) = delete;

    // Drops what is held and readies the search of the pass over all
    // conditions for records of recordBytes (compiled once for each kind):
    // false when that pass has no search or it could not be compiled, and
    // nothing is held then.
    bool Arm(RecordBytes recordBytes);
    // Working memory for one more thread's searches (null: Search marks every record).
    CandidateSearch::Scratch NewScratch() const;
    // On any thread, once armed: searches stretch, records whole records of
    // a block that stays where it is until the scan ends, and holds its
    // candidates, numbered, while the budget lasts. A search that throws
    // leaves the stretch to the scan.
    void Search(std::string_view stretch, std::int64_t records, CandidateSearch::Workspace* scratch);

    // The candidates held for exactly the bytes of stretch, or null.
    const CandidateRecords* For(std::string_view stretch) const;
    // The armed pass, when a scan's pass is conditionIndex over records of recordBytes; else null.
    PassSearch* PassFor(int conditionIndex, RecordBytes recordBytes);
    // The stretches held.
    std::size_t Count() const;

private:
    struct Held {
        std::size_t size;
        CandidateRecords candidates;
    };
    static std::size_t CostOf(const CandidateRecords& candidates);

    const CompiledConditions& m_conditions;
    const std::size_t m_budget;
    std::optional<RecordBytes> m_armedFor;
    PassSearch m_pass;
    mutable std::mutex m_mutex;
    std::map<const char*, Held> m_held;  // by the stretch's first byte
    std::size_t m_spent = 0;
    std::atomic<bool> m_full{false};  // a stretch did not fit: nothing more is searched
};
