// The candidate search run ahead of the scan on worker threads.

#include "engine/SearchAhead.h"

#include <algorithm>

namespace {

// Stretches searched ahead for each worker: enough to keep every worker busy
// while the scan tests the records of the stretch before.
constexpr std::size_t SlotsPerWorker = 2;

}  // namespace

SearchAhead::SearchAhead(const CandidateSearch& search, SourceStretches& source, const HeldCandidates* held)
    : m_search(search), m_source(source), m_held(held)
{
    // hardware_concurrency is 0 when unknown. With one processor or an unknown count, no worker
    // starts and a single slot serves the scan's own thread. With 4 processors there are 4 workers
    // and 8 slots.
    const unsigned processors = std::thread::hardware_concurrency();
    const unsigned workers = processors > 1 ? processors : 0;
    m_slots.resize(std::max<std::size_t>(1, workers * SlotsPerWorker));
    m_workers.reserve(workers);
    try {
        // When the third thread throws, the two already started keep working, and the slot count
        // stays as sized for all of them.
        for (unsigned n = 0; n < workers; ++n)
            m_workers.emplace_back(&SearchAhead::Work, this);
    } catch (...) {
        // No thread (or no memory for one) to be had: fewer workers than
        // processors, or none, and the scan's thread searches then.
    }
}

SearchAhead::~SearchAhead()
{
    {
        // m_stopping is set under the mutex, so a worker between its predicate check and its wait
        // cannot miss the notification.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void SearchAhead::Work()
{
    const CandidateSearch::Scratch scratch = m_search.NewScratch();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] {
            // claimed − delivered counts the slots taken and not yet released by the scan. With 8
            // slots, a ninth stretch waits until the scan releases stretch 0.
            return m_stopping || m_sourceEnded || m_claimed - m_delivered < m_slots.size();
        });
        if (m_stopping || m_sourceEnded)
            return;
        std::string_view stretch;
        // Stretches are taken under the mutex, so stretch n lands in slot n % size in source
        // order.
        if (!m_source.Next(stretch)) {
            m_sourceEnded = true;
            m_changed.notify_all();
            return;
        }
        Slot& slot = m_slots[m_claimed++ % m_slots.size()];
        slot.stretch = stretch;
        // The search runs unlocked because the slot belongs to this worker alone until ready is
        // set.
        lock.unlock();
        std::exception_ptr failure;
        try {
            slot.found = Held(stretch);
            if (!slot.found) {
                m_search.Find(stretch, slot.candidates, scratch.get());
                slot.found = &slot.candidates;
            }
        } catch (...) {
            // The exception is kept in the slot so that Next rethrows it on the scan's thread at
            // that stretch's turn.
            failure = std::current_exception();
        }
        lock.lock();
        slot.failure = failure;
        slot.ready = true;
        m_changed.notify_all();
    }
}

const CandidateRecords* SearchAhead::Held(std::string_view stretch) const
{
    return m_held ? m_held->For(stretch) : nullptr;
}

bool SearchAhead::Next(std::string_view& stretch, const CandidateRecords*& candidates)
{
    if (m_workers.empty()) {
        // Without workers, slot 0's candidates are searched again on each call, which is why a
        // result lasts only until the next call.
        Slot& slot = m_slots.front();
        if (!m_source.Next(stretch))
            return false;
        candidates = Held(stretch);
        if (!candidates) {
            m_search.Find(stretch, slot.candidates);
            candidates = &slot.candidates;
        }
        return true;
    }
    std::unique_lock lock(m_mutex);
    // The stretch handed out last time is released only at this call, so its candidates stay valid
    // until now. Releasing it wakes a worker that is waiting for room.
    if (m_holding) {
        m_slots[m_delivered++ % m_slots.size()].ready = false;
        m_holding = false;
        m_changed.notify_all();
    }
    Slot& slot = m_slots[m_delivered % m_slots.size()];
    // The end comes only when the source has ended and every claimed stretch has been delivered. A
    // claimed stretch still being searched is waited for.
    m_changed.wait(lock, [&] { return slot.ready || (m_sourceEnded && m_claimed == m_delivered); });
    if (!slot.ready)
        return false;
    // m_holding is set before any rethrow, so the failed slot is still released on the next call.
    m_holding = true;
    if (slot.failure)
        std::rethrow_exception(slot.failure);
    stretch = slot.stretch;
    candidates = slot.found;
    return true;
}
