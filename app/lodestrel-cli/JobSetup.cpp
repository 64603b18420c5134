// Building the job: stored settings, then options, then conditions.

#include "app/lodestrel-cli/JobSetup.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <unordered_set>
#include <vector>

#include "app/lodestrel-cli/MessageLanguage.h"
#include "engine/ConditionFile.h"
#include "platform/text/Convert.h"
#include "settings/store/RegStore.h"

namespace {


// The job as the window program holds it once its window is open: the values
// its controls cannot show are brought into range.
void KeepWindowInvariants(JobSettings& job)
{
    if (job.PickMode < 0 || job.PickMode > JobSettings::FieldOutput)
        job.PickMode = JobSettings::LineOutput;
    if (job.PickMode != JobSettings::FieldOutput)
        job.KeyCol = 1;
    if (job.SearchKind == JobSettings::WholeLineSearch)
        job.SearchCol.clear();
    if (job.DelQuot != 0)
        job.DelQuot = 1;
    job.ComentChar = ComentCharFor(job.Coment);
}

// The store is only read: whatever state it is in, the window program's file
// stays as it is.
std::string LoadStoredJob(JobSettings& job, SearchList& list)
{
    CRegStore store(StoreAccess::ReadOnly);
    std::error_code ignored;
    if (store.StoreFile().empty() || !std::filesystem::exists(store.StoreFile(), ignored))
        return store.StoreFile().empty()
                   ? Tr("no stored job is available: there is no home or configuration folder (the window "
                        "program stores its job when it closes)")
                   : Tr("no stored job is available: %s does not exist (the window program stores its job when "
                        "it closes)",
                        {store.StoreFile().string()});
    store.Load(job, list);
    const std::string file = store.StoreFile().string();
    switch (store.LastOpening()) {
    case RegistryFile::OpenResult::Opened:
        return {};
    case RegistryFile::OpenResult::Missing:
        return Tr("no stored job is available in %s", {file});
    case RegistryFile::OpenResult::Damaged:
        return Tr("the stored job cannot be read: %s is damaged (%s); the window program will keep it aside "
                  "and start afresh",
                  {file, store.Problem()});
    case RegistryFile::OpenResult::Newer:
        return Tr("the stored job cannot be read: %s is of a newer format (%s), written by a later version of "
                  "the window program",
                  {file, store.Problem()});
    case RegistryFile::OpenResult::InUse:
        return Tr("the stored job cannot be read: %s is in use by another program (%s)", {file, store.Problem()});
    case RegistryFile::OpenResult::Failed:
        break;
    }
    return Tr("the stored job cannot be read from %s: %s", {file, store.Problem()});
}

// The conditions of the run in order, without the limit of the list, so that
// too many can be reported with their number.
class ConditionGathering {
public:
    explicit ConditionGathering(const SearchList& start)
    {
        for (int i = 0; i < start.Count(); ++i)
            Append(start.At(i));
    }

    // The condition list's Append: no look at the others.
    void Append(const CSearchInf& condition)
    {
        m_seen.insert(condition.SearchString);
        m_conditions.push_back(condition);
    }

    // The condition list's AddUnique: a search string already present adds nothing.
    void AddUnique(const CSearchInf& condition)
    {
        if (!m_seen.contains(condition.SearchString))
            Append(condition);
    }

    std::string MoveInto(SearchList& list, bool noWildcards)
    {
        if (m_conditions.size() > static_cast<std::size_t>(SearchList::MaxCount))
            return Tr("too many conditions: %s (at most %s)",
                      {std::to_string(m_conditions.size()), std::to_string(SearchList::MaxCount)});
        list.DeleteAll();
        for (CSearchInf& condition : m_conditions) {
            if (noWildcards)
                condition.WildMode = 0;
            list.Append(std::make_unique<CSearchInf>(std::move(condition)));
        }
        return {};
    }

private:
    std::vector<CSearchInf> m_conditions;
    std::unordered_set<std::string> m_seen;
};

// The lines of the condition file path, or of standard input for "-", which
// messages call by that name. Input beyond the limits (or the memory) is
// refused as it is, without making conditions of the lines before.
ConditionFileContents ReadConditions(const std::string& path)
{
    const bool standardInput = path == StandardInputOperand;
    const std::string name = standardInput ? cp932::FromUtf8(Tr("standard input")).value_or("-") : path;
    ConditionFileLines read = ReadConditionFileLines(standardInput ? std::string("/dev/stdin") : path);
    if (read.error)
        read.error->path = name;
    if (read.error && (read.error->code == EFBIG || read.error->code == ENOMEM))
        return ConditionFileContents{{}, platform::Describe(*read.error)};
    return ConditionsFromLines(read, name);
}

std::string GatherConditions(const CliOptions& options, SearchList& list)
try {
    ConditionGathering gathering(list);
    for (const std::string& path : options.conditionFiles) {
        ConditionFileContents contents = ReadConditions(path);
        if (!contents.error.empty())
            return cp932::ToUtf8Lossy(contents.error);
        for (const CSearchInf& condition : contents.conditions)
            gathering.AddUnique(condition);
    }
    for (const ConditionOption& given : options.conditions) {
        CSearchInf condition;
        condition.SearchString = given.searchString;
        if (given.exclusions) {
            condition.SkipUse = 1;
            condition.SkipStr = *given.exclusions;
        }
        gathering.Append(condition);
    }
    return gathering.MoveInto(list, options.noWildcards);
} catch (const std::bad_alloc&) {
    // The condition files are bounded (ConditionFile.h), but memory may run
    // out below those bounds all the same.
    return Tr("out of memory while gathering the conditions");
}

template <typename T>
void Override(const std::optional<T>& given, T& field)
{
    if (given)
        field = *given;
}

void SetIf(bool given, int& field, int value)
{
    if (given)
        field = value;
}

}  // namespace

void ApplyOptions(const CliOptions& options, JobSettings& job)
{
    if (options.sourceFile) {
        job.DirMode = JobSettings::FileMode;
        job.SourceFile = *options.sourceFile;
    }
    if (options.searchDir) {
        job.DirMode = JobSettings::DirectoryMode;
        job.SearchDir = *options.searchDir;
    }
    Override(options.pattern, job.SearchFile);
    SetIf(options.recursive, job.SubDir, 1);
    Override(options.resultFile, job.ResultFile);
    Override(options.fileKind, job.FileKind);
    Override(options.encodingMode, job.EncodingMode);
    Override(options.resultEncoding, job.ResultEncoding);
    Override(options.etcDelim, job.EtcDelim);
    if (options.searchCol) {
        job.SearchKind = JobSettings::FieldSearch;
        job.SearchCol = *options.searchCol;
    }
    if (options.pickMode) {
        job.PickMode = *options.pickMode;
        if (job.PickMode != JobSettings::FieldOutput)
            job.KeyCol = 1;
    }
    Override(options.keyCol, job.KeyCol);
    if (options.coment) {
        job.Coment = *options.coment;
        job.ComentChar = ComentCharFor(job.Coment);
    }
    SetIf(options.ignoreCase, job.UppChk, 0);
    SetIf(options.noMemory, job.OnMemory, 0);
    SetIf(options.byCondition, job.ListSeq, 1);
    SetIf(options.firstOnly, job.FindBreak, 1);
    SetIf(options.noExclusions, job.AllSkipNoUse, 1);
    SetIf(options.keepQuotes, job.DelQuot, 0);
    SetIf(options.screenSaverOff, job.ScrOFF, 1);
    SetIf(options.allConditions, job.AllCond, 1);
    SetIf(options.ignoreWidth, job.WidthFold, 1);
    job.AplExec = 0;
}

std::string SetUpJob(const CliOptions& options, JobSettings& job, SearchList& list)
{
    if (options.useSettings) {
        if (std::string error = LoadStoredJob(job, list); !error.empty())
            return error;
    }
    KeepWindowInvariants(job);
    ApplyOptions(options, job);
    // The stored job may ask for every condition to match.
    if (options.byCondition && job.AllCond != 0)
        return Tr("%s (the stored job has all conditions on)", {AllConditionsGroupConflict()});
    return GatherConditions(options, list);
}
