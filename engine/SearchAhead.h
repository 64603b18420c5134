#pragma once
// SearchAhead: the candidate search of a pass over a block in memory, run on
// worker threads ahead of the scan. The workers take the stretches of the
// block in turn and search each with their own scratch; the scan receives
// them in the order of the block, each with its candidate records, while the
// workers go on with the next ones. On a machine of one processor, or where
// no thread can be started, the scan's own thread searches each stretch as
// it asks for it. A stretch whose candidates the survey's census held is
// not searched again: the scan receives the held ones.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/CandidateSearch.h"
#include "engine/HeldCandidates.h"
#include "engine/SourceStretches.h"

class SearchAhead {
public:
    // source must hand out stretches that stay valid until the pass ends (a
    // block in memory); search, source and held (when given: the
    // candidates found by search in stretches of the same block) must outlive this.
    SearchAhead(const CandidateSearch& search, SourceStretches& source, const HeldCandidates* held = nullptr);
    // Stops the workers; the stretches not asked for are left unsearched.
    ~SearchAhead();
    SearchAhead(const SearchAhead&) = delete;
    SearchAhead& operator=(const SearchAhead&) = delete;

    // The next stretch and its candidates, valid until the next call; false at
    // the end of the source. What a worker's search threw is thrown here, at
    // the stretch it was searching.
    bool Next(std::string_view& stretch, const CandidateRecords*& candidates);

private:
    struct Slot {
        std::string_view stretch;
        CandidateRecords candidates;
        const CandidateRecords* found = nullptr;  // the held candidates, or the searched ones
        std::exception_ptr failure;
        bool ready = false;
    };

    void Work();
    // The candidates held for stretch, or null.
    const CandidateRecords* Held(std::string_view stretch) const;

    const CandidateSearch& m_search;
    SourceStretches& m_source;
    const HeldCandidates* m_held;
    std::vector<Slot> m_slots;  // stretch n is searched into slot n % size
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_claimed = 0;        // stretches taken from the source
    std::size_t m_delivered = 0;      // stretches handed to the scan
    bool m_holding = false;           // the scan holds the slot of stretch m_delivered
    bool m_sourceEnded = false;       // the source has no more stretches
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};
