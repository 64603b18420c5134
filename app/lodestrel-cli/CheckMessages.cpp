/*
 * Turns a failed input check of the run, or a condition the condition file cannot hold, into a
 * message that names command-line options. CheckText builds the message in UTF-8 from the job's
 * settings, converting each code page 932 value lossily on the way. CommandLineCheckMessage
 * converts the finished message back to code page 932 for the run. Checks that get no wording here
 * return an empty string, and the caller then uses the run's own message.
 */
#include "app/lodestrel-cli/CheckMessages.h"

#include "app/lodestrel-cli/MessageLanguage.h"
#include "platform/text/Convert.h"

namespace {

// The check's message in UTF-8; the job's texts are code page 932.
std::string CheckText(RunCheck check, const JobState& state)
{
    const JobSettings& job = state.job;
    switch (check) {
    case RunCheck::NoSearchDir: return Tr("no directory given (--dir DIR)");
    case RunCheck::NoSearchFile: return Tr("no file name pattern given (--pattern GLOB)");
    case RunCheck::NoSourceFile: return Tr("no source file given (SOURCE-FILE or --dir)");
    case RunCheck::OutputFieldOutOfRange:
        // A KeyCol of 0 or below gets its own wording. Any other KeyCol reaching this check is
        // reported against the survey's MaxFieldCount, e.g. "--field 7 ... beyond the 5 fields".
        if (job.KeyCol <= 0)
            return Tr("the output field (--field) must be 1 or more, not %s", {std::to_string(job.KeyCol)});
        return Tr("the output field (--field %s) is beyond the %s fields of %s",
                  {std::to_string(job.KeyCol), std::to_string(state.survey.MaxFieldCount),
                   cp932::ToUtf8Lossy(job.SourceFile)});
    case RunCheck::FieldSearchInTextMode:
        return Tr("--fields cannot be used with --kind text: its records have no fields");
    case RunCheck::NoSearchFields: return Tr("no field numbers given (--fields LIST, e.g. 2,5)");
    case RunCheck::BadSearchFields:
        return Tr("the field numbers of --fields '%s' must be numbers from 1, separated by commas",
                  {cp932::ToUtf8Lossy(job.SearchCol)});
    case RunCheck::NoConditions: return Tr("no condition given (-e or -c)");
    case RunCheck::ResultIsSource:
        return Tr("the result file (-o %s) is the source file; writing it would destroy the source",
                  {cp932::ToUtf8Lossy(job.ResultFile)});
    // These checks fall out of the switch to the empty string, which CliHost::CheckMessage takes
    // as "use RunHost's message".
    case RunCheck::Passed:
    case RunCheck::NoResultFile:  // never: without -o the result goes to standard output
    case RunCheck::SourceSurveyFailed:
    case RunCheck::ResultNotCreated: break;
    }
    return {};
}

}  // namespace

std::string CommandLineCheckMessage(RunCheck check, const JobState& state)
{
    const std::string text = CheckText(check, state);
    // If the message holds a character that code page 932 cannot hold, the UTF-8 bytes are
    // returned unchanged rather than losing the message.
    return cp932::FromUtf8(text).value_or(text);
}

std::string UnsavableConditionText(const UnsavableCondition& unsavable)
{
    const std::string searchString = cp932::ToUtf8Lossy(unsavable.searchString);
    switch (unsavable.reason) {
    case UnsavableCondition::Reason::CommaInSearchString:
        return Tr("the search string '%s' contains a comma, so it cannot be saved to a file", {searchString});
    case UnsavableCondition::Reason::DoubleQuotes:
        return Tr("the search string '%s' would not read back as the same condition because of its double quotes "
                  "(\"), so it cannot be saved to a file",
                  {searchString});
    // NotReadBack has no special wording and falls through to the general message below, as does
    // any reason the switch does not list.
    case UnsavableCondition::Reason::NotReadBack: break;
    }
    return Tr("the search string '%s' would not read back as the same condition, so it cannot be saved to a file",
              {searchString});
}
