#pragma once
// Faults that escape the engine's work (memory running out, above all, or
// any other exception of the standard library): the reason they give for a
// message, and the survey with them caught at its boundary, so that such a
// survey ends as one that could not read its file instead of ending the program.

#include <exception>
#include <string>

#include "engine/SourceSurvey.h"

// The reason failure gives, for a message that names the file at hand.
std::string ReasonOf(std::exception_ptr failure);

// SurveySource; an exception inside it is told as a read error of
// job.SourceFile, leaves the counts and the records at nothing and gives
// CountFailed.
SurveyResult SurveyCatchingFaults(Survey kind, JobSettings& job, SurveyValues& values,
                                  platform::Prompter& prompter, BusyIndicator& busy);
