#pragma once
// The survey of a source file as the run and the window start it, guarded
// against what the survey itself does not expect: an exception inside the
// survey (memory running out) is told as a read error of the file instead of
// ending the program. (A source that is not a regular file is refused by the
// reader on what it opened, and told as a file that cannot be opened.)

#include "engine/SourceSurvey.h"

// SurveySource (held as it takes it), but an exception gives CountFailed with
// a read error, the counts and the records left at nothing.
SurveyResult GuardedSurvey(Survey kind, JobSettings& job, SurveyValues& values, platform::Prompter& prompter,
                           BusyIndicator& busy, HeldCandidates* held = nullptr);
