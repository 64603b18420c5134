#pragma once
// Where the main window's save dialogs start (the result file, a condition
// file): a folder the user can write into.

#include <string>

struct JobSettings;

// The source's folder (the searched directory in directory mode) when the
// user can write there, else the folder of the result file, else the home
// folder; code page 932.
std::string SaveDialogFolder(const JobSettings& job);

// What the result file's save dialog starts at: the result file itself
// while its folder can be written, else SaveDialogFolder.
std::string ResultDialogStart(const JobSettings& job);
