// The survey as the run and the window start it.

#include "engine/GuardedSurvey.h"

#include "engine/FaultReason.h"
#include "engine/Messages.h"

using platform::MessageIcon;

// Any exception from SurveySource, not only std::exception, ends here, so the survey never ends
// the program by throwing.
SurveyResult GuardedSurvey(Survey kind, JobSettings& job, SurveyValues& values, platform::Prompter& prompter,
                           BusyIndicator& busy, HeldCandidates* held)
{
    try {
        return SurveySource(kind, job, values, prompter, busy, held);
    } catch (...) {
        // ReasonOf is called inside the handler, where std::current_exception still gives the
        // caught exception.
        const std::string reason = ReasonOf(std::current_exception());
        // The counts and sample records are cleared before telling, so a survey that stopped
        // partway leaves no partial values to the caller.
        values.ClearCounts();
        values.SampleRecords.clear();
        prompter.Tell(msg::SourceRead(job.SourceFile, reason), MessageIcon::Stop);
        return SurveyResult::CountFailed;
    }
}
