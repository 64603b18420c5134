// lodestrel-cli: one extraction run without a window, on the window program's
// engine. Reads the command line, builds the job, runs it (or saves its
// conditions) and turns its outcome into the exit status.

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>

#include "app/lodestrel-cli/CheckMessages.h"
#include "app/lodestrel-cli/CliHost.h"
#include "app/lodestrel-cli/CliOptions.h"
#include "app/lodestrel-cli/ExitCode.h"
#include "app/lodestrel-cli/HelpText.h"
#include "app/lodestrel-cli/HitListings.h"
#include "app/lodestrel-cli/Interrupt.h"
#include "app/lodestrel-cli/JobSetup.h"
#include "app/lodestrel-cli/MessageLanguage.h"
#include "app/lodestrel-cli/TerminalText.h"
#include "engine/ConditionFile.h"
#include "engine/DirectoryWorkers.h"
#include "engine/FileIdentity.h"
#include "engine/Messages.h"
#include "platform/files/FileType.h"
#include "platform/files/HeldFiles.h"
#include "platform/fs/DirectoryListing.h"
#include "platform/system/StandardDescriptors.h"
#include "platform/text/Convert.h"

namespace {

// The result's name in messages and in the summary when the hits go to
// standard output.
std::string StandardOutputName()
{
    return cp932::FromUtf8(Tr("standard output")).value_or("-");
}

void TellError(const std::string& utf8)
{
    std::fputs(ForStream(stderr, "lodestrel-cli: " + utf8 + "\n").c_str(), stderr);
}

ExitCode Refuse(const std::string& utf8)
{
    TellError(utf8);
    return ExitCode::InputError;
}

// --save-conditions: the job's conditions into a condition file, as the
// window program writes it; an empty list, or one the file cannot carry, is
// refused as the window refuses it, and nothing is written.
ExitCode SaveConditions(const CliOptions& options)
{
    JobSettings job;
    SearchList list;
    if (std::string error = SetUpJob(options, job, list); !error.empty())
        return Refuse(error);
    if (list.Count() == 0)
        return Refuse(cp932::ToUtf8Lossy(msg::Words(NothingToWriteMessage)));
    if (const std::optional<UnsavableCondition> unsavable = FindUnsavableCondition(list)) {
        TellError(UnsavableConditionText(*unsavable));
        return ExitCode::WriteFailed;
    }
    const platform::FileResult error = WriteConditionFile(*options.saveConditions, list);
    if (!error)
        return ExitCode::Success;
    TellError(cp932::ToUtf8Lossy(WriteFailureMessage(*error)));
    return error->operation == platform::FileOperation::Open ? ExitCode::InputError : ExitCode::WriteFailed;
}

// A directory run over a directory that cannot be listed would find no file
// and look like a run over an empty one.
std::string DirectoryProblem(const JobSettings& job)
{
    if (job.DirMode != JobSettings::DirectoryMode || job.SearchDir.empty())
        return {};
    const platform::FileResult error = platform::CheckDirectoryReadable(job.SearchDir);
    if (!error)
        return {};
    return Tr("cannot read the directory '%s': %s", {cp932::ToUtf8Lossy(job.SearchDir), error->reason});
}

// What a source that is not a regular file is.
std::string DescribedFileType(platform::FileType type)
{
    switch (type) {
    case platform::FileType::Directory: return Tr("a directory");
    case platform::FileType::Pipe: return Tr("a pipe (FIFO)");
    case platform::FileType::Socket: return Tr("a socket");
    case platform::FileType::CharacterDevice: return Tr("a character device");
    case platform::FileType::BlockDevice: return Tr("a block device");
    case platform::FileType::Missing:
    case platform::FileType::Regular:
    case platform::FileType::Other: break;
    }
    return Tr("of another type");
}

// A source is read twice (counted, then searched): a pipe or a socket would be
// drained by the count, and a device may never end. A missing source is left
// to the run, which names it in its own words.
std::string SourceProblem(const JobSettings& job)
{
    if (job.DirMode != JobSettings::FileMode || job.SourceFile.empty())
        return {};
    const platform::FileType type = platform::TypeOfFile(job.SourceFile);
    if (type == platform::FileType::Missing || type == platform::FileType::Regular)
        return {};
    return Tr("the source file '%s' is %s, not a regular file: a source is read twice (counted, then searched)",
              {cp932::ToUtf8Lossy(job.SourceFile), DescribedFileType(type)});
}

// A result that is one of the condition files (same device and inode) would
// overwrite the conditions with hits, or mix hits into them when the shell
// appends. Only a regular file counts: standard input and output may well be
// the same terminal.
std::string ConditionFileProblem(const CliOptions& options, const JobSettings& job, bool resultToStdout)
{
    const std::optional<platform::FileId> result
        = resultToStdout ? IdentifyStandardOutput() : IdentifyFile(job.ResultFile);
    if (!result)
        return {};
    for (const std::string& given : options.conditionFiles) {
        const bool standardInput = given == StandardInputOperand;
        const std::string path = standardInput ? std::string("/dev/stdin") : given;
        if (platform::TypeOfFile(path) != platform::FileType::Regular || IdentifyFile(path) != result)
            continue;
        const std::string resultName = resultToStdout
            ? Tr("the result (standard output, -o -)")
            : Tr("the result file (-o %s)", {cp932::ToUtf8Lossy(job.ResultFile)});
        const std::string conditionName = standardInput
            ? Tr("the file the conditions are read from (standard input, -c -)")
            : Tr("the condition file (-c %s)", {cp932::ToUtf8Lossy(given)});
        return Tr("%s is %s; writing it would destroy the conditions", {resultName, conditionName});
    }
    return {};
}

// Ends the process as the signal does by default, so that the shell sees it.
[[noreturn]] void EndBy(int signal)
{
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

// What standard output shows instead of the result's bytes: the listing
// asked for, or on a terminal the hits converted for it; nullptr for the
// result's bytes themselves (or nothing, when they go to a file).
std::unique_ptr<HitListener> ChooseListing(HitListing listing, StandardOutput& out, const JobSettings& job,
                                           bool resultToStdout)
{
    const CountNames names = job.DirMode == JobSettings::DirectoryMode ? CountNames::Shown : CountNames::Left;
    switch (listing) {
    case HitListing::Json: return std::make_unique<JsonListing>(out);
    case HitListing::Counts: return std::make_unique<FileListing>(out, FileListingKind::HitCounts, names);
    case HitListing::FilesWithHits:
        return std::make_unique<FileListing>(out, FileListingKind::FilesWithHits, CountNames::Shown);
    case HitListing::None: break;
    }
    if (resultToStdout && out.IsTerminal())
        return std::make_unique<TerminalHits>(out);
    return nullptr;
}

SummaryStream ChooseSummaryStream(const CliOptions& options, bool standardOutputTaken)
{
    if (options.quiet)
        return SummaryStream::Nowhere;
    return standardOutputTaken ? SummaryStream::StandardError : SummaryStream::StandardOutput;
}

// The end of a listing: the JSON summary after a run that got that far, and
// what is still gathered. An error that stopped the run has been told already.
ExitCode FinishListing(const CliOptions& options, StandardOutput& out, const RunEnd& end, const JobState& state)
{
    const bool runEnded = end.outcome.check == RunCheck::Passed && !end.outcome.writeFailed;
    if (options.listing == HitListing::Json && runEnded)
        out.Write(JsonSummary(end.outcome, state.HitCount, state.SkipCount));
    const platform::FileResult error = out.Flush();
    if (!error || end.outcome.writeFailed)
        return ExitCodeFor(end);
    if (error->code == EPIPE)
        return ExitCode::BrokenPipe;
    TellError(Tr("writing to standard output failed: %s", {error->reason}));
    return ExitCode::WriteFailed;
}

ExitCode Run(const CliOptions& options)
{
    JobSettings job;
    SearchList list;
    if (std::string error = SetUpJob(options, job, list); !error.empty())
        return Refuse(error);
    // Without -o (and without a stored result file) the result goes to standard output.
    const bool resultToStdout = options.resultToStdout || (!options.resultFile && job.ResultFile.empty());
    if (std::string problem = DirectoryProblem(job); !problem.empty())
        return Refuse(problem);
    if (std::string problem = SourceProblem(job); !problem.empty())
        return Refuse(problem);
    if (std::string problem = ConditionFileProblem(options, job, resultToStdout); !problem.empty())
        return Refuse(problem);
    StandardOutput out;
    const std::unique_ptr<HitListener> listing = ChooseListing(options.listing, out, job, resultToStdout);
    RunOptions runOptions;
    runOptions.order = CheckOrder::FileFreeFirst;
    runOptions.brokenPipe = BrokenPipe::EndsQuietly;
    runOptions.listener = listing.get();
    runOptions.jobs = options.jobs.value_or(std::min(ProcessorCount(), MostJobs));
    if (resultToStdout) {
        job.ResultFile = StandardOutputName();
        runOptions.destination = listing ? ResultDestination::Nowhere : ResultDestination::StandardOutput;
    }
    // A listing's file is held as the result's is, so that a directory run
    // does not read it while it is written.
    std::optional<platform::FileHold> listingHold;
    if (const std::optional<platform::FileId> id = IdentifyStandardOutput(); listing && id)
        listingHold = platform::FileHold::Take(*id, platform::FileAccess::Write);
    const bool standardOutputTaken = resultToStdout || options.listing != HitListing::None;

    SurveyValues survey;
    std::int64_t HitCount = 0;
    std::int64_t SkipCount = 0;
    JobState state{job, list, survey, HitCount, SkipCount};
    CliHost host(TerminalPrompter::ChooseAnswering(options.assumeYes), ChooseSummaryStream(options, standardOutputTaken),
                 StatusLine::ModeForStandardError(standardOutputTaken),
                 job.ScrOFF == 1 ? ScreenSaverUse::SwitchedOffDuringRun : ScreenSaverUse::Untouched);
    InstallInterruptHandlers();
    RunEnd end{RunExtraction(state, host, runOptions), HitCount > 0, InterruptSignal()};
    // Ctrl-C at the memory question answers No, which stops the run as an
    // input error; the user asked for a cancel.
    if (end.outcome.check != RunCheck::Passed && InterruptRequested()) {
        end.outcome.check = RunCheck::Passed;
        end.outcome.cancelled = true;
    }
    if (end.outcome.replacedHits > 0)
        TellError(Tr("warning: hits holding characters that code page 932 (Shift_JIS) cannot represent: %s; each "
                     "such character was written to the result as '?'",
                     {std::to_string(end.outcome.replacedHits)}));
    if (const std::optional<platform::FileError>& failed = host.SummaryError()) {
        if (failed->code == EPIPE)
            return ExitCode::BrokenPipe;
        TellError(Tr("the summary could not be written to %s: %s", {failed->path, failed->reason}));
        return ExitCode::WriteFailed;
    }
    return listing ? FinishListing(options, out, end, state) : ExitCodeFor(end);
}

}  // namespace

int main(int argc, char** argv)
{
    platform::OpenClosedStandardDescriptors();
    OpenMessageCatalog(ProgramLocaleDir());
    // A reader that goes away makes the write fail with EPIPE instead of ending
    // the program at once, so that the run can end in order; it then ends by
    // SIGPIPE, as a program in a pipe is expected to.
    std::signal(SIGPIPE, SIG_IGN);
    ParsedArguments parsed = ParseArguments(std::span<const char* const>(argv + 1, argc > 0 ? argc - 1 : 0));
    if (!parsed.options) {
        TellError(parsed.error);
        std::fputs(HelpHint().c_str(), stderr);
        return ToStatus(ExitCode::InputError);
    }
    switch (parsed.options->action) {
    case CliAction::ShowHelp:
        std::fputs(HelpText().c_str(), stdout);
        return ToStatus(ExitCode::Success);
    case CliAction::ShowVersion:
        std::fputs(VersionText().c_str(), stdout);
        return ToStatus(ExitCode::Success);
    case CliAction::SaveConditions:
        return ToStatus(SaveConditions(*parsed.options));
    case CliAction::Run:
        break;
    }
    const ExitCode code = Run(*parsed.options);
    if (code == ExitCode::BrokenPipe)
        EndBy(SIGPIPE);
    return ToStatus(code);
}
