#pragma once
// The exit statuses of lodestrel-cli, one per way a run can end, so that a
// script can tell them apart; they follow grep's and ripgrep's where those
// have one. --help and the README list the same numbers.

#include <csignal>

#include "engine/ExtractionRun.h"

enum class ExitCode : int {
    Success = 0,            // the run completed, found hits and read every source
    NoHit = 1,              // the run completed and found no hit
    InputError = 2,         // bad arguments, or a check or source refused the job; nothing was searched
    UnreadableSources = 3,  // the run completed, but some source could not be read or was left out
    WriteFailed = 4,        // writing the result (the saved condition file, the summary) failed; the run stopped
    Interrupted = 128 + SIGINT,   // 130: Ctrl-C; the result keeps what was written
    BrokenPipe = 128 + SIGPIPE,   // 141: the reader of the result went away; the program ends by SIGPIPE
    Terminated = 128 + SIGTERM,   // 143: SIGTERM; the result keeps what was written
};

inline int ToStatus(ExitCode code)
{
    return static_cast<int>(code);
}

// What the run ended with, as far as the exit status goes.
struct RunEnd {
    RunOutcome outcome;
    bool foundHits = false;  // HitCount > 0
    int stopSignal = 0;      // the signal that asked the run to stop, 0 for none
};

// The most serious thing that happened names the status: a failed write, then
// a stop by a signal, then unread sources, then no hit. A directory-run file
// left out because the memory question was answered No is unread like one that
// could not be opened: the result lacks its hits.
inline ExitCode ExitCodeFor(const RunEnd& end)
{
    const RunOutcome& outcome = end.outcome;
    if (outcome.check != RunCheck::Passed)
        return ExitCode::InputError;
    if (outcome.brokenPipe)
        return ExitCode::BrokenPipe;
    if (outcome.writeFailed)
        return ExitCode::WriteFailed;
    if (outcome.cancelled)
        return end.stopSignal == SIGTERM ? ExitCode::Terminated : ExitCode::Interrupted;
    if (outcome.unreadableSources > 0 || outcome.skippedSources > 0)
        return ExitCode::UnreadableSources;
    return end.foundHits ? ExitCode::Success : ExitCode::NoHit;
}
