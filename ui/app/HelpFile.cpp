/*
 * Opens the help document by trying each found copy with the replaceable opener, then, if none
 * opened, copying the first candidate into the temporary folder and trying that copy once.
 * Candidates come from FindDataFile over the stored data folders. The temporary copy always has
 * the same path, so RemoveTemporaryCopy can delete it at the end.
 */
#include "ui/app/HelpFile.h"

#include <QDir>
#include <QFile>

#include "platform/system/DataFiles.h"
#include "platform/window/PathText.h"
#include "ui/common/ViewFile.h"

HelpFile::HelpFile() : HelpFile(platform::ProgramDataFolders(), QDir::tempPath()) {}

HelpFile::HelpFile(std::vector<std::filesystem::path> dataFolders, QString temporaryFolder)
    : m_dataFolders(std::move(dataFolders)), m_temporaryFolder(std::move(temporaryFolder)), m_open(platform::OpenDocument)
{
}

QString HelpFile::TemporaryCopy() const
{
    return QDir(m_temporaryFolder).filePath(QString::fromLatin1(FileName));
}

QStringList HelpFile::Candidates() const
{
    QStringList found;
    for (const std::filesystem::path& path : platform::FindDataFile(FileName, m_dataFolders))
        found.append(QFile::decodeName(path.c_str()));
    return found;
}

platform::OpenResult HelpFile::OpenPath(const QString& path) const
{
    // A path with no byte form is reported as FileNotFound and never reaches the opener.
    const std::optional<std::string> cp932 = platform::PathFromQt(path);
    return cp932 ? m_open(*cp932) : platform::OpenResult::FileNotFound;
}

void HelpFile::Open(platform::Prompter& prompter)
{
    const QStringList candidates = Candidates();
    // result keeps the last failure, so the message carries the code of the final attempt; with no
    // candidates it stays FileNotFound.
    platform::OpenResult result = platform::OpenResult::FileNotFound;
    for (const QString& path : candidates) {
        result = OpenPath(path);
        if (result == platform::OpenResult::Opened)
            return;
    }
    // A viewer that cannot reach the file where it is may still read a copy in the temporary folder.
    if (!candidates.isEmpty()) {
        const QString copy = TemporaryCopy();
        // A leftover copy is removed first because QFile::copy does not overwrite an existing
        // file.
        QFile::remove(copy);
        result = QFile::copy(candidates.front(), copy) ? OpenPath(copy) : platform::OpenResult::FileNotFound;
        if (result == platform::OpenResult::Opened)
            return;
    }
    prompter.Tell(ViewFailed(FileName, static_cast<int>(result)), platform::MessageIcon::Stop);
}

void HelpFile::RemoveTemporaryCopy() const
{
    QFile::remove(TemporaryCopy());
}
