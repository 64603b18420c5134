// The worker threads of a directory run and the hand-over of their recordings.

#include "engine/DirectoryWorkers.h"

#include <algorithm>

#include "engine/FileIdentity.h"
#include "platform/files/RecordReader.h"
#include "platform/system/StopRequest.h"
#include "platform/system/ThreadInterrupt.h"

namespace {

// A recording grows this much before it is passed on while its file is not due.
constexpr std::size_t PieceBytes = std::size_t{1} << 20;

// Taken recordings kept for the workers to fill again, per worker: a
// recording made in fresh memory costs a page fault every 4 KiB.
constexpr std::size_t SparesPerWorker = 8;

// How often a worker that has not ended after the stop is woken again.
constexpr std::chrono::milliseconds WakeInterval{20};

// While the run's thread waits for its files, a worker hands on what it has
// at most this often before its take is over: often enough for the progress
// display, seldom enough that small files go on together.
constexpr std::chrono::milliseconds ShowInterval{20};

}  // namespace

int ProcessorCount()
{
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

// What one worker searches a file with: its own copy of the job (whose
// SourceFile it sets), survey values, counts, recorder and scan.
class DirectoryWorkers::Worker {
public:
    Worker(DirectoryWorkers& workers, int number)
        : m_workers(workers),
          m_number(number),
          m_job(workers.m_job),
          m_recorder(m_piece, CallRecorder::Hooks{[&workers] { return workers.Stopped(); },
                                                  [this](RecordedCall::Kind kind) { Recorded(kind); }}),
          m_scan(m_job, m_survey, workers.m_work.conditions, m_recorder, m_recorder, m_recorder, m_hits, m_skips)
    {
        m_scan.SharePassesWith(workers.m_work.passes ? *workers.m_work.passes : workers.m_ownPasses);
        if (workers.m_work.listened)
            m_scan.ReportHitsTo(m_recorder);
        m_recorder.CountFrom([this] { return m_skips; }, [this] { return m_scan.ReplacedHits() - m_replacedBefore; });
    }

    // Searches file index, and keeps its recording until the take is over
    // (EndTake) or it is wanted sooner.
    void Search(std::size_t index)
    {
        m_index = index;
        m_skips = 0;
        m_replacedBefore = m_scan.ReplacedHits();
        m_piece.clear();
        const std::string& path = m_workers.m_work.files[index];
        m_job.SourceFile = path;
        FileEnding ending;
        try {
            SurveyHeldSource(m_job, m_survey, m_memory, m_recorder, m_recorder);
            if (m_workers.Stopped()) {
                ending.kind = FileEnding::Kind::StopAfterSurvey;
            } else {
                m_recorder.SurveyEnds();
                const int total = static_cast<int>(m_workers.m_work.files.size());
                ending.kind = FileEnding::Kind::Searched;
                ending.scanned = m_scan.ExtractFile(path, static_cast<int>(index) + 1, total);
                ending.isResult = ending.scanned == ScanResult::SourceFailed && m_workers.m_work.result
                                  && IdentifyFile(path) == m_workers.m_work.result;
            }
        } catch (const QuestionNeedsRunThread&) {
            // Nothing of the file has been passed on: only a scan passes pieces.
            m_piece.clear();
            ending = FileEnding{};
        } catch (...) {
            ending.kind = FileEnding::Kind::Thrown;
            ending.thrown = std::current_exception();
        }
        ending.skips = m_recorder.Skips();
        ending.replaced = m_recorder.Replaced();
        End(ending);
    }

    // Hands on the files ended and not yet handed on.
    void EndTake()
    {
        if (m_endedCount > 0)
            m_workers.HandOn(m_number, EndedFiles());
        m_endedCount = 0;
        m_endedBytes = 0;
        m_handedOn = std::chrono::steady_clock::now();
    }

private:
    // Keeps file m_index's last piece and its ending with the files ended before.
    void End(const FileEnding& ending)
    {
        if (m_endedCount == m_ended.size())
            m_ended.emplace_back();
        DirectoryWorkers::Ended& ended = m_ended[m_endedCount++];
        ended.index = m_index;
        ended.ending = ending;
        m_endedBytes += m_piece.Bytes();
        std::swap(ended.piece, m_piece);  // the ended file's memory, for the next
        m_piece.clear();
        if (m_endedBytes >= PieceLimit() || ShowNow())
            EndTake();
    }

    std::span<DirectoryWorkers::Ended> EndedFiles() { return std::span(m_ended).first(m_endedCount); }

    std::size_t PieceLimit() const { return std::min(PieceBytes, m_workers.m_work.heldBound); }

    // Whether the run's thread waits for a file of this worker's (the one
    // searched or one ended and kept) and has not been shown one for a while.
    bool ShowNow() const
    {
        const std::size_t due = m_workers.m_due.load();
        const std::size_t first = m_endedCount > 0 ? m_ended.front().index : m_index;
        return due >= first && due <= m_index
               && std::chrono::steady_clock::now() - m_handedOn >= ShowInterval;
    }

    // Whether the scan reads the file itself (it is not held, or held
    // mapped), so that the reading may wait.
    bool ScanReads() const
    {
        return !m_survey.SourceHeld || m_survey.SourceLines.Bytes().size() > platform::HeldReadLimit;
    }

    // Passes the recording on, after the files ended before, when it has
    // grown, when the run's thread waits for it at a pump or a file's start,
    // or when a file starts whose reading may wait, which the progress
    // display shows meanwhile.
    void Recorded(RecordedCall::Kind kind)
    {
        const bool shows = kind == RecordedCall::Kind::Pump || kind == RecordedCall::Kind::FileInfo;
        if (m_endedBytes + m_piece.Bytes() < PieceLimit() && !(shows && ShowNow())
            && !(kind == RecordedCall::Kind::FileInfo && ScanReads()))
            return;
        m_workers.Pass(m_number, EndedFiles(), m_index, m_piece);
        m_endedCount = 0;
        m_endedBytes = 0;
        m_handedOn = std::chrono::steady_clock::now();
    }

    DirectoryWorkers& m_workers;
    int m_number;
    JobSettings m_job;
    SurveyValues m_survey;
    MemoryFigure m_memory;
    std::int64_t m_hits = 0;
    std::int64_t m_skips = 0;
    std::int64_t m_replacedBefore = 0;
    std::size_t m_index = 0;
    FileRecording m_piece;
    std::vector<DirectoryWorkers::Ended> m_ended;  // the first m_endedCount: files ended, not handed on
    std::size_t m_endedCount = 0;
    std::size_t m_endedBytes = 0;
    std::chrono::steady_clock::time_point m_handedOn = std::chrono::steady_clock::now();
    CallRecorder m_recorder;
    RecordScan m_scan;
};

DirectoryWorkers::DirectoryWorkers(const Work& work, int workers)
    : m_work(work), m_job(work.job), m_ownPasses(work.conditions), m_slots(work.files.size()), m_held(static_cast<std::size_t>(workers), 0)
{
    platform::PrepareThreadInterrupts();
    for (int number = 0; number < workers; ++number) {
        {
            const std::lock_guard lock(m_mutex);
            ++m_running;
        }
        try {
            m_threads.emplace_back([this, number] { RunWorker(number); });
        } catch (...) {
            // A thread that cannot start takes no file; the run's thread
            // searches whatever no worker takes.
            const std::lock_guard lock(m_mutex);
            --m_running;
            break;
        }
    }
}

DirectoryWorkers::~DirectoryWorkers()
{
    Stop();
}

void DirectoryWorkers::Stop()
{
    std::unique_lock lock(m_mutex);
    m_stop = true;
    m_forWorkers.notify_all();
    // A worker may wait in a read (a stalled network file system): it is
    // woken until it has ended, its reading then stopped (ScopedThreadStop).
    while (m_running > 0) {
        for (std::thread& thread : m_threads)
            platform::InterruptThread(thread.native_handle());
        m_forRun.wait_for(lock, WakeInterval);
    }
    lock.unlock();
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
}

bool DirectoryWorkers::Stopped() const
{
    return m_stop.load() || platform::StopRequested();
}

void DirectoryWorkers::RunWorker(int number)
{
    const platform::ScopedThreadStop stop(m_stop);
    try {
        Worker worker(*this, number);
        while (const auto files = NextFiles(number)) {
            for (std::size_t index = files->first; index < files->second && !m_stop; ++index)
                worker.Search(index);
            worker.EndTake();
        }
    } catch (...) {
        // A worker that cannot be set up takes no file.
    }
    {
        const std::lock_guard lock(m_mutex);
        --m_running;
    }
    m_forRun.notify_all();
}

std::size_t DirectoryWorkers::MostHeld() const
{
    const std::lock_guard lock(m_mutex);
    return m_mostHeld;
}

std::size_t DirectoryWorkers::HandOvers() const
{
    const std::lock_guard lock(m_mutex);
    return m_handOvers;
}

bool DirectoryWorkers::Idle() const
{
    const std::lock_guard lock(m_mutex);
    return m_waiting == m_running;
}

void DirectoryWorkers::WaitWhileHolding(int number, std::unique_lock<std::mutex>& lock)
{
    const auto free = [&] { return m_stop || m_held[static_cast<std::size_t>(number)] <= m_work.heldBound; };
    if (free())
        return;
    // The run's thread may be waiting for a file this worker holds.
    m_forRun.notify_all();
    ++m_waiting;
    m_forWorkers.wait(lock, free);
    --m_waiting;
}

void DirectoryWorkers::Hold(int number, std::size_t index, FileRecording& piece)
{
    if (piece.empty())
        return;
    std::size_t& held = m_held[static_cast<std::size_t>(number)];
    held += piece.Bytes();
    m_mostHeld = std::max(m_mostHeld, held);
    m_slots[index].pieces.push_back(std::move(piece));
    // A spare keeps the memory of a piece the run's thread has taken.
    if (!m_spare.empty()) {
        piece = std::move(m_spare.back());
        m_spare.pop_back();
    }
}

std::optional<std::pair<std::size_t, std::size_t>> DirectoryWorkers::NextFiles(int number)
{
    std::unique_lock lock(m_mutex);
    WaitWhileHolding(number, lock);
    if (m_stop || m_next == m_slots.size())
        return std::nullopt;
    // Fewer at a time towards the end, so that the last files are shared out.
    const std::size_t left = m_slots.size() - m_next;
    const std::size_t take = std::clamp<std::size_t>(left / (2 * m_held.size()), 1, FilesPerTake);
    const std::pair files{m_next, m_next + take};
    for (std::size_t index = files.first; index < files.second; ++index)
        m_slots[index].worker = number;
    m_next = files.second;
    return files;
}

void DirectoryWorkers::Pass(int number, std::span<Ended> ended, std::size_t index, FileRecording& piece)
{
    {
        std::unique_lock lock(m_mutex);
        HoldEnded(number, ended);
        Hold(number, index, piece);
        m_forRun.notify_all();
        WaitWhileHolding(number, lock);
    }
    piece.clear();
}

void DirectoryWorkers::HandOn(int number, std::span<Ended> ended)
{
    {
        const std::lock_guard lock(m_mutex);
        HoldEnded(number, ended);
    }
    m_forRun.notify_all();
}

void DirectoryWorkers::HoldEnded(int number, std::span<Ended> ended)
{
    ++m_handOvers;
    for (Ended& file : ended) {
        Hold(number, file.index, file.piece);
        file.piece.clear();
        m_slots[file.index].ending = file.ending;
        file.ending = FileEnding{};  // lets go of what it threw
    }
}

bool DirectoryWorkers::Take(std::size_t index, FileRecording& piece, FileEnding& ending,
                            std::chrono::milliseconds wait)
{
    piece.clear();
    std::unique_lock lock(m_mutex);
    if (m_spare.size() < SparesPerWorker * m_held.size())
        m_spare.push_back(std::move(piece));
    piece.clear();
    m_due.store(index);
    Slot& slot = m_slots[index];
    // A file no worker took while none is left is the run thread's own.
    const auto unclaimed = [&] { return slot.worker < 0 && m_running == 0; };
    const auto passed = [&] { return slot.taken < slot.pieces.size(); };
    if (!m_forRun.wait_for(lock, wait, [&] { return passed() || slot.ending || unclaimed(); }))
        return true;
    if (passed()) {
        piece = std::move(slot.pieces[slot.taken++]);
        m_held[static_cast<std::size_t>(slot.worker)] -= piece.Bytes();
        const bool waiting = m_waiting > 0;
        lock.unlock();
        if (waiting)
            m_forWorkers.notify_all();
        return true;
    }
    ending = slot.ending.value_or(FileEnding{});
    return false;
}
