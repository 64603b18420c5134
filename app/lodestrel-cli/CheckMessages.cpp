#include "app/lodestrel-cli/CheckMessages.h"

#include "platform/text/Convert.h"

std::string CommandLineCheckMessage(RunCheck check, const JobState& state)
{
    const JobSettings& job = state.job;
    switch (check) {
    case RunCheck::NoSearchDir: return "no directory given (--dir DIR)";
    case RunCheck::NoSearchFile: return "no file name pattern given (--pattern GLOB)";
    case RunCheck::NoSourceFile: return "no source file given (SOURCE-FILE or --dir)";
    case RunCheck::OutputFieldOutOfRange:
        if (job.KeyCol <= 0)
            return "the output field (--field) must be 1 or more, not " + std::to_string(job.KeyCol);
        return "the output field (--field " + std::to_string(job.KeyCol) + ") is beyond the " +
               std::to_string(state.survey.MaxFieldCount) + " fields of " + job.SourceFile;
    case RunCheck::FieldSearchInTextMode: return "--fields cannot be used with --kind text: its records have no fields";
    case RunCheck::NoSearchFields: return "no field numbers given (--fields LIST, e.g. 2,5)";
    case RunCheck::BadSearchFields:
        return "the field numbers of --fields '" + job.SearchCol + "' must be numbers from 1, separated by commas";
    case RunCheck::NoConditions: return "no condition given (-e or -c)";
    case RunCheck::ResultIsSource:
        return "the result file (-o " + job.ResultFile + ") is the source file; writing it would destroy the source";
    case RunCheck::Passed:
    case RunCheck::NoResultFile:  // never: without -o the result goes to standard output
    case RunCheck::SourceSurveyFailed:
    case RunCheck::ResultNotCreated: break;
    }
    return {};
}

std::string UnsavableConditionText(const UnsavableCondition& unsavable)
{
    const std::string named = "the search string '" + cp932::ToUtf8Lossy(unsavable.searchString) + "'";
    switch (unsavable.reason) {
    case UnsavableCondition::Reason::CommaInSearchString:
        return named + " contains a comma, so it cannot be saved to a file";
    case UnsavableCondition::Reason::DoubleQuotes:
        return named + " would not read back as the same condition because of its double quotes (\"), "
                       "so it cannot be saved to a file";
    case UnsavableCondition::Reason::NotReadBack: break;
    }
    return named + " would not read back as the same condition, so it cannot be saved to a file";
}
