// The extraction run.

#include "engine/ExtractionRun.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <exception>
#include <optional>

#include "engine/CommandLaunch.h"
#include "engine/CompiledConditions.h"
#include "engine/DirectoryWalk.h"
#include "engine/DirectoryWorkers.h"
#include "engine/FaultReason.h"
#include "engine/FieldNumbers.h"
#include "engine/FileIdentity.h"
#include "engine/GuardedSurvey.h"
#include "engine/Messages.h"
#include "engine/RecordScan.h"
#include "engine/ResultSink.h"
#include "engine/SourceSurvey.h"
#include "engine/TimeStamp.h"
#include "platform/files/OpenFile.h"

using platform::MessageIcon;

namespace {


std::optional<platform::FileId> IdentifyResult(const JobSettings& job, const RunOptions& options)
{
    switch (options.destination) {
    case ResultDestination::File: return IdentifyFile(job.ResultFile);
    case ResultDestination::StandardOutput: return IdentifyStandardOutput();
    case ResultDestination::Nowhere: break;
    }
    return std::nullopt;
}

bool ResultNamesSource(const JobSettings& job, const RunOptions& options)
{
    const auto source = IdentifyFile(job.SourceFile);
    const auto result = IdentifyResult(job, options);
    return source && result && *source == *result;
}

// Whether the source of a file-mode run has been surveyed for this run.
enum class Surveyed { No, Yes };

// The checks that follow the source's, in their order. The output field is
// checked against the file's field count only once the file is surveyed.
RunCheck CheckJob(const JobState& state, Surveyed surveyed)
{
    const JobSettings& job = state.job;
    if (job.ResultFile.empty())
        return RunCheck::NoResultFile;
    // A directory run's files are surveyed one by one later, and a field a
    // record lacks is written as an empty line; only a number below 1 is refused.
    const bool beyondFields
        = surveyed == Surveyed::Yes && job.DirMode == JobSettings::FileMode && job.KeyCol > state.survey.MaxFieldCount;
    if (job.PickMode == JobSettings::FieldOutput && (job.KeyCol <= 0 || beyondFields))
        return RunCheck::OutputFieldOutOfRange;
    if (job.FileKind == JobSettings::PlainTextKind && job.SearchKind == JobSettings::FieldSearch)
        return RunCheck::FieldSearchInTextMode;
    if (job.SearchKind != JobSettings::WholeLineSearch && job.SearchCol.empty())
        return RunCheck::NoSearchFields;
    if (job.SearchKind != JobSettings::WholeLineSearch && !AllFieldNumbersValid(ParseFieldNumbers(job.SearchCol)))
        return RunCheck::BadSearchFields;
    if (state.list.Count() == 0)
        return RunCheck::NoConditions;
    return RunCheck::Passed;
}

// The checks before anything is created, in their fixed order. In file mode
// the source is surveyed between the source and result checks; a survey that
// fails ends the run, so that no earlier survey's records are searched. With
// held, the survey's census finds the candidates too: a check that fails
// after it leaves them unused.
RunCheck CheckInputs(JobState& state, RunHost& host, const RunOptions& options, HeldCandidates* held)
{
    JobSettings& job = state.job;
    if (job.DirMode == JobSettings::DirectoryMode && job.SearchDir.empty())
        return RunCheck::NoSearchDir;
    if (job.DirMode == JobSettings::DirectoryMode && job.SearchFile.empty())
        return RunCheck::NoSearchFile;
    if (job.DirMode == JobSettings::FileMode && job.SourceFile.empty())
        return RunCheck::NoSourceFile;
    if (options.order == CheckOrder::FileFreeFirst)
        if (const RunCheck check = CheckJob(state, Surveyed::No); check != RunCheck::Passed)
            return check;
    if (job.DirMode == JobSettings::FileMode
        && GuardedSurvey(Survey::ForRun, job, state.survey, host.GetPrompter(), host.GetBusyIndicator(), held)
               != SurveyResult::Done)
        return RunCheck::SourceSurveyFailed;
    if (const RunCheck check = CheckJob(state, Surveyed::Yes); check != RunCheck::Passed)
        return check;
    // Creating the result would truncate the source before it is read.
    if (job.DirMode == JobSettings::FileMode && ResultNamesSource(job, options))
        return RunCheck::ResultIsSource;
    return RunCheck::Passed;
}

// Conditions up to which the census searches too. With more, the search,
// not the reading, bounds the run, and it is faster run beside the scan's
// testing than ahead of it.
constexpr int CensusSearchConditionLimit = 100;

// The conditions compiled before the survey, for a file-mode run in memory
// whose census can find the candidates of its one pass over all conditions
// (a run that ends at its first hit would search ahead for nothing);
// nothing otherwise, or when they cannot be compiled yet (the run compiles
// them after the checks, as it does for every other run, and meets the
// failure there).
std::optional<CompiledConditions> ConditionsForCensus(const JobState& state, const RunOptions& options)
{
    const JobSettings& job = state.job;
    if (options.filePasses != FilePasses::One || job.DirMode != JobSettings::FileMode || job.OnMemory != 1
        || GroupsHitsByCondition(job) || job.FindBreak == 1 || state.list.Count() == 0
        || state.list.Count() > CensusSearchConditionLimit)
        return std::nullopt;
    try {
        return std::optional<CompiledConditions>(std::in_place, state.list, job);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

RunOutcome Stopped(RunCheck check)
{
    RunOutcome outcome;
    outcome.check = check;
    return outcome;
}

RunOutcome Refused(RunCheck check, const JobState& state, RunHost& host)
{
    const std::string text = host.CheckMessage(check, state);
    if (!text.empty())
        host.GetPrompter().Tell(text, MessageIcon::Stop);
    return Stopped(check);
}

// The source of a file-mode run, held open for reading while the result is
// created: the result then claims its file only if that is not the source,
// whatever the result's path names by then, and is truncated only after the
// claim (TextWriter), so that a path swapped after the check cannot make the
// run empty its own source.
class HeldSource {
public:
    explicit HeldSource(const JobSettings& job)
    {
        if (job.DirMode == JobSettings::FileMode && platform::OpenFile(job.SourceFile, O_RDONLY, platform::FileAccess::Read, m_file))
            m_file = platform::OpenedFile{};
    }
    ~HeldSource()
    {
        if (m_file.fd >= 0)
            platform::CloseFile(m_file.fd);
    }
    HeldSource(const HeldSource&) = delete;
    HeldSource& operator=(const HeldSource&) = delete;

private:
    platform::OpenedFile m_file;
};

std::unique_ptr<ResultSink> OpenResult(const JobSettings& job, const RunOptions& options, platform::FileResult& error)
{
    switch (options.destination) {
    case ResultDestination::File: break;
    case ResultDestination::StandardOutput: return OpenStandardOutput(job.ResultFile, error);
    case ResultDestination::Nowhere: error.reset(); return DiscardResult();
    }
    return CreateResultFile(job.ResultFile, error);
}

// Tallies what one file's scan ended with; false when the run must stop.
bool Tally(ScanResult result, RunOutcome& outcome)
{
    if (result == ScanResult::SourceFailed || result == ScanResult::ReadFailed)
        ++outcome.unreadableSources;
    outcome.cancelled = result == ScanResult::Cancelled;
    return result != ScanResult::Cancelled && result != ScanResult::WriteFailed;
}

// What a directory run scans with: the scan, the progress display whose
// cancel also stops the walk, the result's file, which the walk may meet,
// and what the workers need to search files beside the run's thread.
struct DirectoryScan {
    RecordScan& scan;
    ProgressMonitor& monitor;
    std::optional<platform::FileId> result;
    const CompiledConditions& conditions;
    ResultSink& sink;
    HitListener* listener;
    int jobs;
};

// How long the run's thread waits for a worker before it pumps the progress display.
constexpr std::chrono::milliseconds PumpWhileWaiting{100};

// A cancel that a survey or a read saw first (StopRequest.h) ends the run
// before its next step: the display is asked again.
bool Cancelled(const DirectoryScan& with, RunOutcome& outcome)
{
    return outcome.cancelled = with.monitor.IsCanceled();
}

// The survey and the scan of job.SourceFile, file k of total, on the run's
// own thread; false when the run must stop.
bool SearchOnRunThread(JobState& state, RunHost& host, const DirectoryScan& with, MemoryFigure& memory, int k,
                       int total, RunOutcome& outcome)
{
    JobSettings& job = state.job;
    // A pipe, a device or a socket matching the pattern is refused by the
    // survey's and the scan's readers as a file that cannot be opened.
    const SurveyResult survey
        = SurveyHeldSource(job, state.survey, memory, host.GetPrompter(), host.GetBusyIndicator());
    // Declined leaves the previous file's counts: scanning with them would
    // split this file wrongly, so the file is left out.
    if (survey == SurveyResult::Declined) {
        ++outcome.skippedSources;
        return true;
    }
    if (Cancelled(with, outcome))
        return false;
    const ScanResult scanned = with.scan.ExtractFile(job.SourceFile, k, total);
    // The run's own result file inside the searched tree cannot be read
    // while it is being written: it is left out by design (its open error
    // told as the window tells it), not counted as an unreadable source.
    if (scanned == ScanResult::SourceFailed && with.result && IdentifyFile(job.SourceFile) == with.result)
        return true;
    return Tally(scanned, outcome);
}

// What the replay of the workers' recordings keeps beside the outcome.
struct ReplayState {
    ReplayTarget target;
    MemoryFigure memory;       // for the files the run's thread searches itself
    platform::FileResult writeError;  // of the result or the listener
};

// Counts what a replay stopped at, or ended with.
void CountReplayed(std::int64_t skips, std::int64_t replaced, JobState& state, RunOutcome& outcome)
{
    state.SkipCount += skips;
    outcome.replacedHits += replaced;
}

// Replays file k (job.SourceFile) of total from the workers, or searches it
// on the run's thread when they left it there; false when the run must stop.
bool ReplayFile(DirectoryWorkers& workers, int k, int total, JobState& state, RunHost& host,
                const DirectoryScan& with, ReplayState& replay, RunOutcome& outcome)
{
    FileRecording piece;
    FileEnding ending;
    RecordedCall last{};  // the last call replayed, with the file's counts then
    while (workers.Take(static_cast<std::size_t>(k - 1), piece, ending, PumpWhileWaiting)) {
        if (piece.empty()) {
            with.monitor.PumpMessages();
            if (!Cancelled(with, outcome))
                continue;
            CountReplayed(last.skips, last.replaced, state, outcome);
            return false;
        }
        const Replayed replayed = ReplayCalls(piece, replay.target);
        if (replayed.stop != Replayed::Stop::None) {
            CountReplayed(replayed.skips, replayed.replaced, state, outcome);
            outcome.cancelled = replayed.stop == Replayed::Stop::Cancelled;
            replay.writeError = replayed.writeError;
            return false;
        }
        last = piece.calls.back();
    }
    switch (ending.kind) {
    case FileEnding::Kind::RunThread: return SearchOnRunThread(state, host, with, replay.memory, k, total, outcome);
    case FileEnding::Kind::StopAfterSurvey: outcome.cancelled = true; return false;
    case FileEnding::Kind::Thrown:
        CountReplayed(ending.skips, ending.replaced, state, outcome);
        std::rethrow_exception(ending.thrown);
    case FileEnding::Kind::Searched: break;
    }
    CountReplayed(ending.skips, ending.replaced, state, outcome);
    // As on the run's thread, the run's own result file is left out.
    return ending.isResult || Tally(ending.scanned, outcome);
}

// The files searched by the workers and replayed in the walk's order.
platform::FileResult SearchWithWorkers(JobState& state, RunHost& host, const DirectoryScan& with,
                                       const std::vector<std::string>& files, RunOutcome& outcome)
{
    JobSettings& job = state.job;
    const int total = static_cast<int>(files.size());
    DirectoryWorkers workers({job, with.conditions, files, with.result, with.listener != nullptr,
                              DirectoryWorkers::HeldBound, &with.scan.Passes()},
                             std::min(with.jobs, total));
    ReplayState replay{{job.SourceFile, host.GetPrompter(), host.GetBusyIndicator(), with.monitor, with.sink,
                        with.listener, state.HitCount},
                       {},
                       std::nullopt};
    for (int k = 1; k <= total && !Cancelled(with, outcome); ++k) {
        job.SourceFile = files[k - 1];
        outcome.filesDone = k;
        if (!ReplayFile(workers, k, total, state, host, with, replay, outcome))
            break;
    }
    return replay.writeError;
}

// The files of the walk, one after the other on the run's thread, or with
// several jobs on the workers; the error of a write the replay made.
platform::FileResult ScanDirectory(JobState& state, RunHost& host, const DirectoryScan& with, RunOutcome& outcome)
{
    JobSettings& job = state.job;
    DirectoryWalk walk;
    walk.stopRequested = [&monitor = with.monitor] {
        monitor.PumpMessages();
        return monitor.IsCanceled();
    };
    {
        BusyScope busy(host.GetBusyIndicator());
        CollectFiles(job.SearchDir, job.SearchFile,
                     job.SubDir == 1 ? Recursion::IntoSubdirectories : Recursion::ThisDirectoryOnly, walk,
                     host.GetPrompter());
    }
    outcome.unreadableSources += walk.unrepresentable;
    if (walk.stopped) {
        outcome.cancelled = true;
        return std::nullopt;
    }
    const int total = static_cast<int>(walk.files.size());
    if (with.jobs > 1 && total > 1)
        return SearchWithWorkers(state, host, with, walk.files, outcome);
    MemoryFigure memory;
    for (int k = 1; k <= total && !Cancelled(with, outcome); ++k) {
        job.SourceFile = walk.files[k - 1];
        outcome.filesDone = k;
        if (!SearchOnRunThread(state, host, with, memory, k, total, outcome))
            break;
    }
    return std::nullopt;
}

// After a directory run the file-mode display is cleared: the run has set
// SourceFile to each file in turn.
void ClearFileModeDisplay(JobState& state, RunHost& host)
{
    state.job.SourceFile.clear();
    state.survey.ClearCounts();  // the last file's block with them
    state.survey.SampleRecords.clear();
    state.survey.SourceEncoding = platform::TextEncoding::Cp932;
    host.RefreshControls();
}

}  // namespace

std::string RunHost::TimeStamp()
{
    return MakeTimeStamp();
}

std::string RunHost::CheckMessage(RunCheck check, const JobState& state)
{
    switch (check) {
    case RunCheck::NoSearchDir: return msg::Words(msg::NoSearchDirText);
    case RunCheck::NoSearchFile: return msg::Words(msg::NoSearchFileText);
    case RunCheck::NoSourceFile: return msg::Words(msg::NoSourceFileText);
    case RunCheck::NoResultFile: return msg::Words(msg::NoResultFileText);
    case RunCheck::OutputFieldOutOfRange: return msg::Words(msg::OutputFieldText);
    case RunCheck::FieldSearchInTextMode: return msg::Words(msg::TextModeFieldsText);
    case RunCheck::NoSearchFields:
    case RunCheck::BadSearchFields: return msg::Words(msg::NoSearchFieldsText);
    case RunCheck::NoConditions: return msg::Words(msg::NoConditionsText);
    case RunCheck::ResultIsSource: return msg::ResultOpen(state.job.ResultFile);
    case RunCheck::Passed:
    case RunCheck::SourceSurveyFailed:
    case RunCheck::ResultNotCreated: break;
    }
    return {};
}

RunOutcome RunExtraction(JobState& state, RunHost& host, const RunOptions& options)
{
    JobSettings& job = state.job;
    platform::Prompter& prompter = host.GetPrompter();
    const std::optional<CompiledConditions> early = ConditionsForCensus(state, options);
    std::optional<HeldCandidates> held;
    if (early)
        held.emplace(*early, options.heldCandidateBytes);
    if (const RunCheck check = CheckInputs(state, host, options, held ? &*held : nullptr); check != RunCheck::Passed)
        return Refused(check, state, host);

    platform::FileResult openError;
    std::unique_ptr<ResultSink> result;
    {
        HeldSource source(job);
        result = OpenResult(job, options, openError);
    }
    if (!result && openError && openError->code == EBUSY)
        return Refused(RunCheck::ResultIsSource, state, host);
    if (!result) {
        prompter.Tell(msg::ResultOpen(job.ResultFile, openError ? openError->reason : "unknown error"),
                      MessageIcon::Stop);
        return Stopped(RunCheck::ResultNotCreated);
    }

    // The switch is read once: the settings do not change during a run.
    const bool screenSaverOff = job.ScrOFF == 1;
    if (screenSaverOff)
        host.GetScreenSaver().SwitchOff();
    const std::string startStamp = host.TimeStamp();
    std::unique_ptr<ProgressMonitor> monitor = host.OpenProgress(std::string(msg::SearchingFilesText));
    state.HitCount = 0;
    state.SkipCount = 0;

    RunOutcome outcome;
    platform::FileResult writeError;
    // Whatever fails inside the work (memory running out, above all) ends the
    // run as a read error of the file at hand does: told with the file and the
    // reason, and the run's end still follows, so that the result keeps what
    // was written and the screen saver comes back.
    try {
        std::optional<CompiledConditions> compiled;
        const CompiledConditions& conditions = early ? *early : compiled.emplace(state.list, job);
        RecordScan scan(job, state.survey, conditions, *result, *monitor, prompter, state.HitCount, state.SkipCount);
        if (options.listener)
            scan.ReportHitsTo(*options.listener);
        if (held)
            scan.TakeHeldCandidates(*held);
        if (job.DirMode == JobSettings::FileMode) {
            outcome.filesDone = 1;
            Tally(scan.ExtractFile(job.SourceFile, 1, 1), outcome);
        } else {
            writeError = ScanDirectory(
                state, host,
                DirectoryScan{scan, *monitor, IdentifyResult(job, options), conditions, *result, options.listener,
                              options.jobs},
                outcome);
        }
        if (!writeError)
            writeError = scan.WriteError();
        outcome.replacedHits += scan.ReplacedHits();
    } catch (...) {
        ++outcome.unreadableSources;
        const std::string& at = job.SourceFile.empty() ? job.SearchDir : job.SourceFile;
        prompter.Tell(msg::SourceRead(at, ReasonOf(std::current_exception())), MessageIcon::Stop);
    }
    if (job.DirMode == JobSettings::DirectoryMode)
        ClearFileModeDisplay(state, host);

    monitor.reset();
    platform::FileResult closeError = result->Close();
    if (!writeError)
        writeError = std::move(closeError);
    if (writeError) {
        outcome.writeFailed = true;
        outcome.brokenPipe = writeError->code == EPIPE;
        // Only the hits that reached the file whole count.
        state.HitCount = static_cast<std::int64_t>(result->WholeWrites());
    }
    const bool quiet = outcome.brokenPipe && options.brokenPipe == BrokenPipe::EndsQuietly;
    if (writeError && !quiet)
        prompter.Tell(msg::ResultWrite(job.ResultFile, writeError->reason), MessageIcon::Stop);

    const std::string endStamp = host.TimeStamp();
    if (!quiet)
        prompter.Tell(msg::Summary(outcome.filesDone, state.HitCount, job.ResultFile, state.SkipCount, startStamp,
                                   endStamp)
                          + msg::ReplacedCharacters(outcome.replacedHits),
                      MessageIcon::Information);
    if (screenSaverOff)
        host.GetScreenSaver().Restore();
    if (job.AplExec == 1 && !job.AplName.empty() && options.destination == ResultDestination::File)
        LaunchCommand(CompanionCommandLine(job.AplName, job.ResultFile), prompter);
    return outcome;
}
