#pragma once
// The extraction run: everything the extract command does after the window has
// read its controls back. It checks the inputs in a fixed order, surveys the
// source file (file mode), creates the result file, switches the screen saver
// off when asked, scans one file or every file of a directory walk into the
// result file, shows the summary, restores the screen saver and starts the
// companion program when asked. The window program and the command-line
// program both run it; the host gives it the user-facing services.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/BusyIndicator.h"
#include "engine/HeldCandidates.h"
#include "engine/HitListener.h"
#include "engine/ProgressMonitor.h"
#include "engine/ScreenSaverSwitch.h"
#include "engine/SurveyValues.h"
#include "platform/prompt/Prompter.h"
#include "settings/JobSettings.h"
#include "settings/SearchList.h"

// The job state a run works on, held by the main window (or the command-line
// program). The run reads job and list, resets and counts HitCount and
// SkipCount, and the surveys refresh survey. In directory mode the run sets
// job.SourceFile to each file in turn and clears it, with RecordCount,
// MaxFieldCount and SampleRecords, at the end.
struct JobState {
    JobSettings& job;
    SearchList& list;
    SurveyValues& survey;
    std::int64_t& HitCount;   // records written in the run
    std::int64_t& SkipCount;  // condition hits cancelled by an exclusion string
};

enum class RunCheck;

// What a run needs from the program around it.
class RunHost {
public:
    virtual ~RunHost() = default;

    // Message boxes: input errors, the survey's messages, open errors, the
    // summary, a failed launch.
    virtual platform::Prompter& GetPrompter() = 0;
    // Shown while the survey counts and while the directory walk lists files.
    virtual BusyIndicator& GetBusyIndicator() = 0;
    // Switched off and restored when ScrOFF is 1.
    virtual ScreenSaverSwitch& GetScreenSaver() = 0;
    // The progress display of this run, showing message (code page 932) until
    // the first file starts. Created once the result file exists, destroyed
    // before the summary.
    virtual std::unique_ptr<ProgressMonitor> OpenProgress(const std::string& message) = 0;
    // A directory run cleared the file-mode display (SourceFile, RecordCount,
    // MaxFieldCount): the window refreshes its controls from JobSettings.
    virtual void RefreshControls() {}
    // The start and end stamps of the summary; MakeTimeStamp unless a test fixes them.
    virtual std::string TimeStamp();
    // The message (code page 932) for a check that stopped the run; empty
    // when the failure has been told already (by the survey, or the result
    // file's open error with the system's reason). The window's
    // messages name its controls; a host whose user gave the job some other
    // way names that instead.
    virtual std::string CheckMessage(RunCheck check, const JobState& state);
};

// Where the hits go.
enum class ResultDestination {
    File,            // job.ResultFile, created or truncated
    StandardOutput,  // the process's standard output; job.ResultFile only names it in messages
    Nowhere,         // no result bytes at all: the hits are shown by RunOptions::listener alone
};

// The order of the checks before anything is created.
enum class CheckOrder {
    AsWindow,        // the window's fixed order: the source is surveyed between the source and the result checks
    FileFreeFirst,   // first every check that needs no file, so that a job that cannot run fails before a long survey
};

// What a broken pipe on the result (its reader went away) ends the run with.
enum class BrokenPipe {
    Reported,     // a write error like any other, then the summary
    EndsQuietly,  // no message and no summary: nobody is left to read them
};

// How often a file-mode run in memory reads the source's bytes.
enum class FilePasses {
    One,  // the survey's census also finds the candidates of each stretch it counts; the scan takes them
    Two,  // the scan searches the block again after the census
};

struct RunOptions {
    ResultDestination destination = ResultDestination::File;
    CheckOrder order = CheckOrder::AsWindow;
    BrokenPipe brokenPipe = BrokenPipe::Reported;
    HitListener* listener = nullptr;  // told of every hit and every file's end, when set
    // Threads that search the files of a directory run, the run's own
    // thread replaying what they found in the walk's order; 1 searches them
    // one after the other on the run's thread.
    int jobs = 1;
    FilePasses filePasses = FilePasses::One;
    // The bytes of candidates a one-pass census holds at most; the scan searches the stretches past them.
    std::size_t heldCandidateBytes = HeldCandidates::DefaultBudget;
};

// The check that stopped a run before anything was created, or Passed.
enum class RunCheck {
    Passed,
    NoSearchDir,           // directory mode without a directory
    NoSearchFile,          // directory mode without a file-name pattern
    NoSourceFile,          // file mode without a source file
    SourceSurveyFailed,    // the source file is missing, unreadable, or the memory question was declined
    NoResultFile,          // no result file
    OutputFieldOutOfRange, // field output with KeyCol outside the file's fields
    FieldSearchInTextMode, // field search on a plain-text file
    NoSearchFields,        // field search with SearchCol empty
    BadSearchFields,       // a SearchCol entry that is 0, negative or not a number
    NoConditions,          // the condition list is empty
    ResultIsSource,        // file mode with the result file naming the source file
    ResultNotCreated,      // the result file cannot be created
};

struct RunOutcome {
    RunCheck check = RunCheck::Passed;  // anything else: the run stopped there, its message shown
    bool cancelled = false;             // the user stopped the run
    bool writeFailed = false;           // writing the result failed; the run stopped, message shown
    bool brokenPipe = false;            // ... because the result is a pipe whose reader went away
    int filesDone = 0;                  // source files started, as the summary reports them
    int unreadableSources = 0;          // source files that could not be opened or read (each told to the user)
    int skippedSources = 0;             // directory-run files left out because the memory question was declined
    std::int64_t replacedHits = 0;      // hits written with "?" for a character the result's encoding lacks
};

// The whole run over state. HitCount and SkipCount hold the run's counts
// afterwards; a run stopped by a check leaves them as they were.
RunOutcome RunExtraction(JobState& state, RunHost& host, const RunOptions& options = {});
