#pragma once
// The run's input checks in the command line's words: each message names the
// option that gives what is missing or wrong, where the window's name its
// controls ("検索文字列をリストＢＯＸに追加して下さい。" becomes "no condition
// given (-e or -c)").

#include <string>

#include "engine/ConditionFile.h"
#include "engine/ExtractionRun.h"

// The message (code page 932) for check; empty where the run's own message
// serves: the result file that cannot be created names no control, and a
// failed survey has told its reason already.
std::string CommandLineCheckMessage(RunCheck check, const JobState& state);

// Why --save-conditions refuses the job's conditions: the condition file
// cannot carry one of them (the window's message, in the command line's words).
std::string UnsavableConditionText(const UnsavableCondition& unsavable);
