#pragma once
// Reading and writing a condition file (button 1064 "読込/保存" of the main
// window): the mode dialog, then either the condition list written to the
// chosen file, or the chosen file's lines shown in the line selector, which
// replaces the list with the selected conditions. Failures are reported
// here; the caller updates its display by the outcome.

#include <string>

class QWidget;
class SearchList;

enum class ConditionFileOutcome {
    Unchanged,  // cancelled, or the file could not be read or written
    Written,    // the list was written whole to the file
    ListRead,   // the selector has closed; the list may hold other conditions
};

// rowCount: the conditions the window shows; saveFolder: where the dialog
// for a file to write starts (code page 932); owner: the main window.
ConditionFileOutcome RunConditionFileFlow(SearchList& list, int rowCount, const std::string& saveFolder,
                                          QWidget* owner);
