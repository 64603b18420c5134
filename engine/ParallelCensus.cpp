// The survey's census counted on several threads.

#include "engine/ParallelCensus.h"

#include <functional>

namespace {

// Stretches waiting for each worker: when they are this many, the caller
// counts the next stretch itself.
constexpr std::size_t WaitingPerWorker = 2;

}  // namespace

unsigned ParallelCensus::SpareProcessors()
{
    const unsigned processors = std::thread::hardware_concurrency();
    // hardware_concurrency gives 0 when the count is unknown; with 0 or 1 no worker is started,
    // and 8 processors give 7 workers.
    return processors > 1 ? processors - 1 : 0;
}

// m_own is declared, and so built, before m_theirs, so each worker's census is a copy of it taken
// before anything is counted.
ParallelCensus::ParallelCensus(char delimiter, RecordCensus::Fields fields, unsigned workers,
                               RecordCensus::Characters characters, Utf8Check check, HeldCandidates* held)
    : m_own(delimiter, fields, characters),
      m_theirs(workers, m_own),
      m_check(check),
      m_held(held),
      m_ownScratch(held ? held->NewScratch() : nullptr)
{
    m_workers.reserve(m_theirs.size());
    // If a thread cannot be started, m_workers holds only the threads that run, and Add sizes its
    // queue by them; the unused censuses in m_theirs stay empty and merge as nothing.
    try {
        for (RecordCensus& census : m_theirs)
            m_workers.emplace_back(&ParallelCensus::Work, this, std::ref(census));
    } catch (...) {
        // No thread (or no memory for one) to be had: fewer workers, or
        // none, and the caller counts the rest.
    }
}

ParallelCensus::~ParallelCensus()
{
    {
        const std::lock_guard lock(m_mutex);
        // Emptied first, so the workers return at once rather than counting what is left.
        m_waiting.clear();
    }
    StopWorkers();
}

void ParallelCensus::StopWorkers()
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock so that a worker about to wait cannot miss it.
        m_ending = true;
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
    // Cleared so that Finish followed by the destructor never joins a thread twice.
    m_workers.clear();
}

void ParallelCensus::Count(RecordCensus& census, Stretch stretch, CandidateSearch::Workspace* scratch)
{
    const std::int64_t before = census.Records();
    census.Add(stretch.bytes);
    // Only this thread touches census, so the difference is this stretch's records.
    const std::int64_t records = census.Records() - before;
    if (m_check == Utf8Check::FirstInvalidLine)
        m_invalidLine.Look(stretch.index, stretch.bytes, records);
    m_counted.fetch_add(records, std::memory_order_relaxed);
    if (m_held)
        m_held->Search(stretch.bytes, records, scratch);
}

void ParallelCensus::Work(RecordCensus& census)
{
    const CandidateSearch::Scratch scratch = m_held ? m_held->NewScratch() : nullptr;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_ending || !m_waiting.empty(); });
        // Reached only when ending with nothing left waiting, so StopWorkers lets the queue drain
        // first.
        if (m_waiting.empty())
            return;
        const Stretch stretch = m_waiting.front();
        m_waiting.pop_front();
        // Unlocked while counting, so Add and the other workers go on meanwhile.
        lock.unlock();
        Count(census, stretch, scratch.get());
        lock.lock();
    }
}

void ParallelCensus::Add(std::string_view bytes)
{
    const Stretch stretch{bytes, m_added++};
    {
        const std::lock_guard lock(m_mutex);
        // At most two stretches wait per worker, six for three workers; beyond that, or with no
        // workers, the caller counts the stretch itself.
        if (m_waiting.size() < m_workers.size() * WaitingPerWorker) {
            m_waiting.push_back(stretch);
            m_changed.notify_one();
            return;
        }
    }
    Count(m_own, stretch, m_ownScratch.get());
}

std::int64_t ParallelCensus::Records() const
{
    return m_counted.load(std::memory_order_relaxed);
}

RecordCensus ParallelCensus::Finish()
{
    StopWorkers();
    for (const RecordCensus& census : m_theirs)
        m_own.Merge(census);
    m_theirs.clear();
    return m_own;
}
