#pragma once
// The worker threads of a directory run. Each takes the next file of the
// walk, surveys and scans it as the run would (SurveyHeldSource, RecordScan),
// and records what that tells the program around it (FileRecording.h); the
// run's thread takes each file's recording in the walk's order and replays
// it, so that the result is the same with one worker or sixteen. A worker
// hands its files on together when it has searched the files it took at
// once, and sooner only when they grow large or the run's thread waits for
// them long, so that the threads seldom meet. A worker whose recordings wait
// for the run's thread holds at most HeldBound bytes of them before it waits
// too. A file whose survey asks a question is left to the run's thread,
// which surveys and scans it itself when it is due.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include "engine/CompiledConditions.h"
#include "engine/FileRecording.h"
#include "engine/PassSearch.h"
#include "engine/RecordScan.h"
#include "engine/SourceSurvey.h"
#include "platform/files/HeldFiles.h"
#include "settings/JobSettings.h"

// How a worker's work on a file ended.
struct FileEnding {
    enum class Kind {
        Searched,      // surveyed and scanned: scanned says how the scan ended
        RunThread,     // the run's thread must survey and scan the file itself
        StopAfterSurvey,  // the run was stopped while the file was surveyed
        Thrown,        // the survey or the scan threw: thrown, after the recording
    };
    Kind kind = Kind::RunThread;
    ScanResult scanned = ScanResult::Completed;
    bool isResult = false;  // the file could not be opened because it is the run's result
    std::exception_ptr thrown;
    // The file's counts at its end.
    std::int64_t skips = 0;
    std::int64_t replaced = 0;
};

// The processors of this machine (at least 1): the workers the programs'
// directory runs use unless told otherwise.
int ProcessorCount();

class DirectoryWorkers {
public:
    // What a worker holds at most in recordings that wait for the run's thread.
    static constexpr std::size_t HeldBound = std::size_t{64} << 20;

    struct Work {
        const JobSettings& job;
        const CompiledConditions& conditions;
        const std::vector<std::string>& files;
        std::optional<platform::FileId> result;  // the run's result, which the walk may meet
        bool listened = false;                    // the run tells a hit listener
        std::size_t heldBound = HeldBound;        // what a worker may hold in recordings that wait
        // The run's compiled passes, shared by the workers (none: the
        // workers share passes of their own); must outlive the workers.
        PassSearches* passes = nullptr;
    };

    // Starts that many worker threads on work (its job copied), whose conditions and
    // files must outlive them.
    DirectoryWorkers(const Work& work, int workers);
    // Stop().
    ~DirectoryWorkers();
    DirectoryWorkers(const DirectoryWorkers&) = delete;
    DirectoryWorkers& operator=(const DirectoryWorkers&) = delete;

    // On the run's thread, for the files in the walk's order: the next piece
    // of file index's recording into piece (true), or, once it is all taken,
    // false with ending set. Waits for the worker at most wait; then true
    // with piece empty.
    bool Take(std::size_t index, FileRecording& piece, FileEnding& ending, std::chrono::milliseconds wait);

    // The most bytes of recordings one worker has held at once: at most
    // about twice the bound, whatever the run's thread does.
    std::size_t MostHeld() const;
    // Whether every worker has ended or waits for the run's thread to take
    // what it holds.
    bool Idle() const;
    // How often the workers have handed recordings on, which is how often
    // they and the run's thread meet.
    std::size_t HandOvers() const;

    // Stops every worker at its next step (the next pump of its scan, its
    // next block read, its next file) and waits for them to end.
    void Stop();

private:
    struct Slot {
        std::vector<FileRecording> pieces;
        std::size_t taken = 0;  // pieces the run's thread has taken
        std::optional<FileEnding> ending;
        int worker = -1;
    };
    // A file a worker has ended but not yet handed on, with its last piece.
    struct Ended {
        std::size_t index = 0;
        FileRecording piece;
        FileEnding ending;
    };
    class Worker;

    // The files a worker takes at once: a run's thread that waits for every
    // small file alone would be woken as often as there are files.
    static constexpr std::size_t FilesPerTake = 16;

    void RunWorker(int number);
    // The next files for worker number, [first, end); nullopt when there are
    // none left or the run stops.
    std::optional<std::pair<std::size_t, std::size_t>> NextFiles(int number);
    // Hands the ended files and then piece of file index on, and wakes the
    // run's thread; waits while the worker holds too much.
    void Pass(int number, std::span<Ended> ended, std::size_t index, FileRecording& piece);
    // Hands the ended files on and wakes the run's thread.
    void HandOn(int number, std::span<Ended> ended);
    // Adds the ended files to theirs, held by worker number, the mutex held,
    // and counts the hand-over.
    void HoldEnded(int number, std::span<Ended> ended);
    // Adds piece to file index's, held by worker number.
    void Hold(int number, std::size_t index, FileRecording& piece);
    // Waits, the mutex held by lock, while worker number holds more than the bound.
    void WaitWhileHolding(int number, std::unique_lock<std::mutex>& lock);
    bool Stopped() const;

    const Work m_work;
    // The job as the run began, for the workers to copy: the run's thread
    // goes on changing its own (the file it replays).
    const JobSettings m_job;
    // The workers' passes when the run gives none.
    PassSearches m_ownPasses;
    std::vector<std::thread> m_threads;
    mutable std::mutex m_mutex;
    std::condition_variable m_forRun;      // a piece passed or a worker ended
    std::condition_variable m_forWorkers;  // a piece taken, or the run stopped
    std::vector<Slot> m_slots;            // by file
    std::vector<std::size_t> m_held;      // bytes of pieces not yet taken, by worker
    std::size_t m_next = 0;               // the next file to take
    int m_running = 0;                    // workers that have not ended
    int m_waiting = 0;                    // workers waiting while they hold more than the bound
    std::size_t m_mostHeld = 0;
    std::size_t m_handOvers = 0;
    std::vector<FileRecording> m_spare;   // taken pieces, emptied, for the workers to fill again
    std::atomic<bool> m_stop{false};      // changed under the mutex
    std::atomic<std::size_t> m_due{0};    // the file the run's thread waits for
};
