#include "ui/dialogs/ConditionFileFlow.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/ConditionFile.h"
#include "platform/window/WindowPrompter.h"
#include "ui/dialogs/CRWmodeDlg.h"
#include "ui/dialogs/CStrSelDlg.h"

namespace {

ConditionFileOutcome Write(const SearchList& list, const std::string& path)
{
    if (platform::FileResult error = WriteConditionFile(path, list)) {
        platform::CurrentPrompter().Tell(WriteFailureMessage(*error), platform::MessageIcon::Stop);
        return ConditionFileOutcome::Unchanged;
    }
    return ConditionFileOutcome::Written;
}

ConditionFileOutcome Read(SearchList& list, const std::string& path, QWidget* owner)
{
    ConditionFileLines read = ReadConditionFileLines(path);
    // A file that cannot be read whole is reported before any line is offered.
    if (read.error) {
        platform::CurrentPrompter().Tell(ReadFailureMessage(*read.error), platform::MessageIcon::Stop);
        return ConditionFileOutcome::Unchanged;
    }
    std::vector<std::string> lines;
    lines.reserve(read.lines.size());
    for (ConditionFileLineAt& line : read.lines)
        lines.push_back(std::move(line.text));
    CStrSelDlg selector(std::move(lines), list, owner);
    // Cancelled after a refused line, the selector leaves the list changed too.
    selector.DoModal();
    return ConditionFileOutcome::ListRead;
}

// Why list cannot be written to a condition file, empty when it can.
std::string WriteRefusal(const SearchList& list)
{
    const std::optional<UnsavableCondition> unsavable = FindUnsavableCondition(list);
    return unsavable ? UnsavableConditionMessage(*unsavable) : std::string();
}

}  // namespace

ConditionFileOutcome RunConditionFileFlow(SearchList& list, int rowCount, const std::string& saveFolder,
                                          QWidget* owner)
{
    CRWmodeDlg mode(rowCount, WriteRefusal(list), owner);
    mode.SetSaveFolder(saveFolder);
    if (mode.DoModal() != 1)
        return ConditionFileOutcome::Unchanged;
    if (mode.Chosen() == CRWmodeDlg::WriteToFile)
        return Write(list, mode.Path());
    return Read(list, mode.Path(), owner);
}
