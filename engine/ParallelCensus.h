#pragma once
// ParallelCensus: the survey's census of stretches that stay valid until the
// count ends (a mapped file), taken on worker threads and on the caller's at
// once, so that counting keeps pace with reading. Each thread keeps its own
// census; they are merged at the end. Without workers the caller counts
// every stretch as it hands it over. Asked to, each thread also checks the
// stretches it counts for bytes invalid in UTF-8 (InvalidUtf8Line), and
// given candidates to find, it searches each stretch right after counting it,
// while its bytes are in cache (HeldCandidates).

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/CandidateSearch.h"
#include "engine/HeldCandidates.h"
#include "engine/InvalidUtf8Line.h"
#include "engine/RecordCensus.h"

class ParallelCensus {
public:
    // The workers worth starting beside the caller: one for each other processor.
    static unsigned SpareProcessors();

    // Whether the stretches are checked for bytes invalid in UTF-8.
    enum class Utf8Check { None, FirstInvalidLine };

    ParallelCensus(char delimiter, RecordCensus::Fields fields, unsigned workers,
                   RecordCensus::Characters characters = RecordCensus::Characters::Cp932,
                   Utf8Check check = Utf8Check::None, HeldCandidates* held = nullptr);
    // Stops the workers; what they have not counted is left uncounted.
    ~ParallelCensus();
    ParallelCensus(const ParallelCensus&) = delete;
    ParallelCensus& operator=(const ParallelCensus&) = delete;

    // Counts stretch (whole records, as RecordCensus::Add takes them) now or
    // on a worker, and searches it for held; it must stay valid until Finish.
    void Add(std::string_view stretch);
    // The records counted so far, for showing progress.
    std::int64_t Records() const;
    // Waits until every stretch is counted and gives the census of them all.
    RecordCensus Finish();
    // After Finish, with Utf8Check::FirstInvalidLine: the first line (from 1)
    // that holds bytes invalid in UTF-8; 0 when there is none.
    std::int64_t FirstInvalidUtf8Line() const { return m_invalidLine.Line(); }

private:
    // A stretch with its number in the order of Add.
    struct Stretch {
        std::string_view bytes;
        std::size_t index;
    };

    void Count(RecordCensus& census, Stretch stretch, CandidateSearch::Workspace* scratch);
    void Work(RecordCensus& census);
    void StopWorkers();

    RecordCensus m_own;                 // the caller's
    std::vector<RecordCensus> m_theirs;  // one per worker
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Stretch> m_waiting;
    std::size_t m_added = 0;  // stretches handed over so far
    Utf8Check m_check;
    InvalidUtf8Line m_invalidLine;
    HeldCandidates* m_held;
    CandidateSearch::Scratch m_ownScratch;  // the caller's, for held
    bool m_ending = false;
    std::atomic<std::int64_t> m_counted{0};
    std::vector<std::thread> m_workers;
};
