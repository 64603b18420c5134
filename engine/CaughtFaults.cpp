// Faults caught at the boundaries of the engine's work.

#include "engine/CaughtFaults.h"

#include <new>

#include "engine/Messages.h"

// Rethrows the stored exception to learn its type: memory running out gives a fixed reason, any
// standard exception its own what() text, and anything else a generic reason.
std::string ReasonOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unexpected error";
    }
}

SurveyResult SurveyCatchingFaults(Survey kind, JobSettings& job, SurveyValues& values,
                                  platform::Prompter& prompter, BusyIndicator& busy)
{
    try {
        return SurveySource(kind, job, values, prompter, busy);
    } catch (...) {
        // Taken inside the handler, where current_exception still names the caught exception.
        const std::string reason = ReasonOf(std::current_exception());
        // Clears whatever the survey had partly filled in, so the caller sees no counts or records
        // from the failed read.
        values.RecordCount = 0;
        values.MaxFieldCount = 0;
        values.SourceLines.clear();
        values.SampleRecords.clear();
        prompter.Tell(msg::SourceRead(job.SourceFile, reason), platform::MessageIcon::Stop);
        return SurveyResult::CountFailed;
    }
}
