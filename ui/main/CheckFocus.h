#pragma once
// Where the main window puts the keyboard focus after a run stopped at one of
// its checks: the control that holds what is missing or wrong.

#include "engine/ExtractionRun.h"

// The control's number for check; 0 when no control is concerned.
int FocusControlOf(RunCheck check);
