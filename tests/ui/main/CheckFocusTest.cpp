// The control the main window focuses after each check that stops a run.
#include "ui/main/CheckFocus.h"

#include <gtest/gtest.h>

namespace {

// Several checks share a control. Both source checks expect 1012, the two result-file checks 1022,
// and the field-search and search-field checks 1005. NoConditions, ResultNotCreated and Passed
// expect 0.
TEST(CheckFocus, EachCheckFocusesTheControlHoldingWhatIsWrong)
{
    const std::pair<RunCheck, int> cases[] = {
        {RunCheck::NoSearchDir, 1010},           {RunCheck::NoSearchFile, 1011},
        {RunCheck::NoSourceFile, 1012},          {RunCheck::SourceSurveyFailed, 1012},
        {RunCheck::NoResultFile, 1022},          {RunCheck::ResultIsSource, 1022},
        {RunCheck::OutputFieldOutOfRange, 1002}, {RunCheck::FieldSearchInTextMode, 1005},
        {RunCheck::NoSearchFields, 1005},        {RunCheck::BadSearchFields, 1005},
        {RunCheck::NoConditions, 0},             {RunCheck::ResultNotCreated, 0},
        {RunCheck::Passed, 0},
    };
    for (const auto& [check, control] : cases)
        EXPECT_EQ(FocusControlOf(check), control) << static_cast<int>(check);
}

}  // namespace
