/*
 * Picks where the main window's save dialogs start, from the job's source and result paths.
 */
#include "ui/main/SaveDialogFolder.h"

#include "platform/window/SaveFolder.h"
#include "settings/JobSettings.h"

std::string SaveDialogFolder(const JobSettings& job)
{
    // In directory mode the searched folder stands in for the source file's folder.
    const std::string source = job.DirMode == JobSettings::DirectoryMode ? job.SearchDir : platform::FolderOf(job.SourceFile);
    return platform::WritableFolderOrHome({source, platform::FolderOf(job.ResultFile)});
}

std::string ResultDialogStart(const JobSettings& job)
{
    if (platform::IsWritableFolder(platform::FolderOf(job.ResultFile)))
        return job.ResultFile;
    return SaveDialogFolder(job);
}
