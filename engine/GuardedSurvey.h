#pragma once
// The survey of a source file as the run and the window start it, guarded
// against what the survey itself does not expect: a source that is not a
// regular file (a pipe would be drained by the count, a device may never end)
// is told as a file that cannot be opened and is not read, and an exception
// inside the survey (memory running out) is told as a read error of the file
// instead of ending the program.

#include <string_view>

#include "engine/SourceSurvey.h"

// SurveySource, but: a source that exists and is not a regular file gives
// NotOpened with the survey's open error; an exception gives CountFailed with
// a read error, the counts and the records left at nothing.
SurveyResult GuardedSurvey(Survey kind, JobSettings& job, SurveyValues& values, platform::Prompter& prompter,
                           BusyIndicator& busy);

// Whether path names something that is neither a regular file nor missing.
bool IsIrregularFile(std::string_view path);
