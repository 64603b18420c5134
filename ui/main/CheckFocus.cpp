/*
 * Maps a failed run check to the number of the control that holds its cause; Passed and checks
 * without such a control give 0.
 */
#include "ui/main/CheckFocus.h"

int FocusControlOf(RunCheck check)
{
    switch (check) {
    case RunCheck::NoSearchDir: return 1010;
    case RunCheck::NoSearchFile: return 1011;
    // Both source checks share 1012.
    case RunCheck::NoSourceFile:
    case RunCheck::SourceSurveyFailed: return 1012;
    case RunCheck::NoResultFile:
    case RunCheck::ResultIsSource: return 1022;
    case RunCheck::OutputFieldOutOfRange: return 1002;
    case RunCheck::FieldSearchInTextMode:
    case RunCheck::NoSearchFields:
    case RunCheck::BadSearchFields: return 1005;
    case RunCheck::Passed:
    case RunCheck::NoConditions:
    case RunCheck::ResultNotCreated: break;
    }
    return 0;
}
