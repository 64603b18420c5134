#include "settings/store/RegStore.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <variant>

#include "settings/store/DamagedStore.h"
#include "settings/store/StoreLocation.h"
#include "settings/store/StoredValues.h"

namespace {

constexpr const char* CompanyKey = "SOFTWARE\\Orvik";
constexpr const char* ProgramKey = "\\Lodestrel";
constexpr std::size_t DwordSize = 4;

std::string EncodeDword(int value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    std::string data(DwordSize, '\0');
    for (std::size_t i = 0; i < DwordSize; ++i)
        data[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
    return data;
}

int DecodeDword(std::string_view data)
{
    std::uint32_t bits = 0;
    for (std::size_t i = DwordSize; i-- > 0;)
        bits = bits << 8 | static_cast<unsigned char>(data[i]);
    return static_cast<int>(bits);
}

// "%s%d": the name of a condition's value.
std::string ValueName(const char* prefix, int number)
{
    return prefix + std::to_string(number);
}

// The primitive that fits a field's type.
int ReadField(CRegStore& store, std::string_view name, int& target)
{
    return store.ReadDword(name, target);
}
int ReadField(CRegStore& store, std::string_view name, std::string& target)
{
    return store.ReadString(name, target);
}
int CreateWriteField(CRegStore& store, std::string_view name, int value)
{
    return store.CreateWriteDword(name, value);
}
int CreateWriteField(CRegStore& store, std::string_view name, const std::string& text)
{
    return store.CreateWriteString(name, text);
}

}  // namespace

CRegStore::CRegStore() : CRegStore(DefaultStoreFile()) {}

CRegStore::CRegStore(StoreAccess access) : CRegStore(DefaultStoreFile(), access) {}

CRegStore::CRegStore(std::filesystem::path storeFile, StoreAccess access)
    : m_keyPath(std::string(CompanyKey) + ProgramKey), m_storeFile(std::move(storeFile)), m_access(access)
{
}

CRegStore::~CRegStore() = default;

int CRegStore::Fail(int status)
{
    m_lastStatus = status;
    if (m_session == Session::Save && m_saveFailure == StatusOk)
        m_saveFailure = status;
    return status;
}

// A damaged database is moved aside first, so that the key then reads as
// missing and a creating open starts a fresh store.
std::unique_ptr<RegistryFile> CRegStore::OpenKey(RegistryFile::OpenMode mode)
{
    std::unique_ptr<RegistryFile> key;
    if (m_storeFile.empty()) {
        m_lastOpening = RegistryFile::OpenResult::Missing;
        return key;
    }
    if (m_access == StoreAccess::ReadOnly)
        mode = RegistryFile::OpenMode::ReadOnly;
    const std::chrono::milliseconds wait = m_lockWait.value_or(
        mode == RegistryFile::OpenMode::CreateIfMissing ? RegistryFile::WriteLockWait : RegistryFile::ReadLockWait);
    m_lastOpening = RegistryFile::Open(m_storeFile, mode, key, m_problem, wait);
    if (m_lastOpening == RegistryFile::OpenResult::Damaged && m_access == StoreAccess::ReadWrite) {
        if (std::optional<std::filesystem::path> aside = MoveDamagedStoreAside(m_storeFile)) {
            m_movedAsideTo = std::move(*aside);
            m_lastOpening = RegistryFile::Open(m_storeFile, mode, key, m_problem, wait);
        }
    }
    return key;
}

// A store that is there but could not be read: status 2 rather than a missing key.
bool CRegStore::OpeningFailed() const
{
    return m_lastOpening == RegistryFile::OpenResult::Failed || m_lastOpening == RegistryFile::OpenResult::InUse
           || m_lastOpening == RegistryFile::OpenResult::Newer;
}

// The key held open by the running Load or Save, else the existing key opened
// for this one call (kept in ownKey). Null when there is none.
RegistryFile* CRegStore::UseKey(std::unique_ptr<RegistryFile>& ownKey)
{
    if (m_session != Session::None)
        return m_key.get();
    ownKey = OpenKey(RegistryFile::OpenMode::ExistingOnly);
    return ownKey.get();
}

bool CRegStore::CreateKey()
{
    if (m_session != Session::None)
        return m_key != nullptr;
    const std::unique_ptr<RegistryFile> key = OpenKey(RegistryFile::OpenMode::CreateIfMissing);
    return key != nullptr && key->EnsureTable();
}

bool CRegStore::NoCaseLess::operator()(std::string_view a, std::string_view b) const
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
}

int CRegStore::ReadValue(std::string_view name, std::string& data)
{
    if (m_session == Session::Load)
        return ReadLoadedValue(name, data);
    std::unique_ptr<RegistryFile> ownKey;
    RegistryFile* key = UseKey(ownKey);
    if (key == nullptr)
        return Fail(OpeningFailed() ? StatusReadFailed : StatusOpenKeyFailed);
    switch (key->Read(m_keyPath, name, data)) {
    case RegistryFile::ReadResult::Found:
        return StatusOk;
    case RegistryFile::ReadResult::NotFound:
        return Fail(StatusNoValue);
    case RegistryFile::ReadResult::Failed:
        break;
    }
    return Fail(StatusReadFailed);
}

int CRegStore::ReadLoadedValue(std::string_view name, std::string& data)
{
    if (!m_loaded)
        return Fail(OpeningFailed() ? StatusReadFailed : StatusOpenKeyFailed);
    const auto found = m_loaded->find(name);
    if (found == m_loaded->end())
        return Fail(StatusNoValue);
    data = found->second;
    return StatusOk;
}

int CRegStore::WriteValue(std::string_view name, RegValueType type, std::string_view data)
{
    std::unique_ptr<RegistryFile> ownKey;
    RegistryFile* key = UseKey(ownKey);
    if (key == nullptr)
        return Fail(StatusOpenKeyFailed);
    if (m_writeHook && m_writeHook(name) == WriteVerdict::Fail) {
        NoteSaveFailure(SaveFailure::Failed, "the value " + std::string(name) + " could not be written");
        return Fail(StatusWriteFailed);
    }
    if (!key->Write(m_keyPath, name, type, data)) {
        NoteSaveFailure(*key);
        return Fail(StatusWriteFailed);
    }
    return StatusOk;
}

int CRegStore::ReadString(std::string_view name, std::string& target)
{
    std::string data;
    const int status = ReadValue(name, data);
    if (status == StatusOk)
        target = std::move(data);
    return status;
}

int CRegStore::ReadDword(std::string_view name, int& target)
{
    std::string data;
    const int status = ReadValue(name, data);
    if (status != StatusOk)
        return status;
    if (data.size() != DwordSize)
        return Fail(StatusReadFailed);
    target = DecodeDword(data);
    return StatusOk;
}

int CRegStore::WriteString(std::string_view name, std::string_view text)
{
    return WriteValue(name, RegValueType::String, text);
}

int CRegStore::WriteDword(std::string_view name, int value)
{
    return WriteValue(name, RegValueType::Dword, EncodeDword(value));
}

int CRegStore::CreateWriteString(std::string_view name, std::string_view text)
{
    if (!CreateKey()) {
        Fail(StatusCreateKeyFailed);
        return -1;
    }
    return WriteString(name, text) == StatusOk ? 0 : -1;
}

int CRegStore::CreateWriteDword(std::string_view name, int value)
{
    if (!CreateKey()) {
        Fail(StatusCreateKeyFailed);
        return -1;
    }
    return WriteDword(name, value) == StatusOk ? 0 : -1;
}

void CRegStore::Load(JobSettings& job, SearchList& list)
{
    LoadAll(job, list, nullptr);
}

void CRegStore::Load(JobSettings& job, SearchList& list, WindowSize& window)
{
    LoadAll(job, list, &window);
}

void CRegStore::LoadAll(JobSettings& job, SearchList& list, WindowSize* window)
{
    BeginLoad();
    LoadJob(job);
    if (job.AplName.empty())
        job.AplExec = 0;
    LoadConditions(list);
    LoadFileNames(job);
    if (window != nullptr)
        LoadWindowSize(*window);
    EndSession();
}

// All values are read in one pass, so that they come from one consistent
// state of the store, even while another program saves, and so that a failure
// in reading any of them shows as the failure of the whole load.
void CRegStore::BeginLoad()
{
    m_session = Session::Load;
    m_loaded.reset();
    std::unique_ptr<RegistryFile> key = OpenKey(RegistryFile::OpenMode::ExistingOnly);
    std::vector<std::pair<std::string, std::string>> values;
    if (key != nullptr) {
        if (key->ReadAll(m_keyPath, values))
            m_loaded.emplace(std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
        else {
            m_lastOpening = RegistryFile::OpenResult::Failed;
            m_problem = "its values could not be read";
        }
    }
    m_loadIncomplete = m_lastOpening == RegistryFile::OpenResult::Failed
                       || m_lastOpening == RegistryFile::OpenResult::InUse;
}

void CRegStore::LoadJob(JobSettings& job)
{
    for (const JobValue& value : JobValues)
        std::visit([&](auto field) { ReadField(*this, value.name, job.*field); }, value.field);
    job.ComentChar = ComentCharFor(job.Coment);
}

// The list ends at the first position whose SearchString is empty or cannot be
// read; a condition whose search string is already in the list is dropped.
void CRegStore::LoadConditions(SearchList& list)
{
    for (int n = 0; n < SearchList::MaxCount; ++n) {
        auto condition = std::make_unique<CSearchInf>();
        for (const ConditionValue& value : ConditionValues)
            std::visit([&](auto field) { ReadField(*this, ValueName(value.prefix, n), (*condition).*field); },
                       value.field);
        if (condition->SearchString.empty())
            return;
        list.AddUnique(std::move(condition));
    }
}

// Only the file name of the mode the job is in is restored, with the result file.
void CRegStore::LoadFileNames(JobSettings& job)
{
    if (job.FileSaveRest == 0)
        return;
    if (job.DirMode == JobSettings::FileMode)
        ReadString(SourceFileValue, job.SourceFile);
    else
        ReadString(SearchDirValue, job.SearchDir);
    ReadString(ResultFileValue, job.ResultFile);
}

// Only both values together make a size; one alone is left unused.
void CRegStore::LoadWindowSize(WindowSize& window)
{
    WindowSize stored;
    if (ReadDword(WindowWidthValue, stored.WindowWidth) == StatusOk
        && ReadDword(WindowHeightValue, stored.WindowHeight) == StatusOk)
        window = stored;
}

int CRegStore::Save(const JobSettings& job, const SearchList& list, UnreadSettings unread)
{
    return SaveAll(job, list, nullptr, unread);
}

int CRegStore::Save(const JobSettings& job, const SearchList& list, const WindowSize& window, UnreadSettings unread)
{
    return SaveAll(job, list, &window, unread);
}

int CRegStore::SaveAll(const JobSettings& job, const SearchList& list, const WindowSize* window, UnreadSettings unread)
{
    m_lastSaveFailure = SaveFailure::None;
    if (m_access == StoreAccess::ReadOnly) {
        m_lastSaveFailure = SaveFailure::Failed;
        m_problem = "the store was opened read-only";
        return Fail(StatusWriteFailed);
    }
    if (m_loadIncomplete && unread == UnreadSettings::Keep) {
        m_lastSaveFailure = SaveFailure::UnreadSettings;
        return Fail(StatusReadFailed);
    }
    BeginSave();
    SaveJob(job);
    SaveConditions(list);
    SaveFileNames(job);
    if (window != nullptr)
        SaveWindowSize(*window);
    const int outcome = EndSave();
    if (outcome == StatusOk)
        m_loadIncomplete = false;
    return outcome;
}

// The first failure of the running Save, kept with its words.
void CRegStore::NoteSaveFailure(SaveFailure failure, std::string problem)
{
    if (m_session != Session::Save || m_lastSaveFailure != SaveFailure::None)
        return;
    m_lastSaveFailure = failure;
    m_problem = std::move(problem);
}

void CRegStore::NoteSaveFailure(const RegistryFile& key)
{
    NoteSaveFailure(key.LastFailureWasLock() ? SaveFailure::InUse : SaveFailure::Failed, key.LastProblem());
}

// The save could not open the store; the opening has kept its words.
void CRegStore::NoteSaveOpeningFailure()
{
    switch (m_lastOpening) {
    case RegistryFile::OpenResult::Newer:
        NoteSaveFailure(SaveFailure::Newer, m_problem);
        return;
    case RegistryFile::OpenResult::InUse:
        NoteSaveFailure(SaveFailure::InUse, m_problem);
        return;
    default:
        NoteSaveFailure(SaveFailure::Failed, m_problem);
        return;
    }
}

// The write lock is taken at once, so a save that starts while another is
// running waits for it (SQLite's busy timeout) and ends after it.
void CRegStore::BeginSave()
{
    m_session = Session::Save;
    m_saveFailure = StatusOk;
    m_key = OpenKey(RegistryFile::OpenMode::CreateIfMissing);
    if (m_key == nullptr) {
        NoteSaveOpeningFailure();
        return;
    }
    if (!(m_key->Begin(RegistryFile::TransactionKind::Write) && m_key->EnsureTable())) {
        NoteSaveFailure(*m_key);
        m_key.reset();
    }
}

void CRegStore::SaveJob(const JobSettings& job)
{
    for (const JobValue& value : JobValues)
        std::visit([&](auto field) { CreateWriteField(*this, value.name, job.*field); }, value.field);
}

// Every position past the list gets an empty search string, so a shorter list
// never brings back conditions of an earlier, longer one.
void CRegStore::SaveConditions(const SearchList& list)
{
    for (int n = 0; n < SearchList::MaxCount; ++n) {
        if (n < list.Count()) {
            const CSearchInf& condition = list.At(n);
            for (const ConditionValue& value : ConditionValues)
                std::visit([&](auto field) { CreateWriteField(*this, ValueName(value.prefix, n), condition.*field); },
                           value.field);
        } else {
            CreateWriteString(ValueName("SearchString", n), "");
            CreateWriteDword(ValueName("SkipUse", n), 0);
            CreateWriteString(ValueName("SkipStr", n), "");
        }
    }
}

void CRegStore::SaveFileNames(const JobSettings& job)
{
    const bool keep = job.FileSaveRest != 0;
    CreateWriteString(SourceFileValue, keep ? std::string_view(job.SourceFile) : std::string_view());
    CreateWriteString(SearchDirValue, keep ? std::string_view(job.SearchDir) : std::string_view());
    CreateWriteString(ResultFileValue, keep ? std::string_view(job.ResultFile) : std::string_view());
}

void CRegStore::SaveWindowSize(const WindowSize& window)
{
    CreateWriteDword(WindowWidthValue, window.WindowWidth);
    CreateWriteDword(WindowHeightValue, window.WindowHeight);
}

// Commits only a save in which every value was written; otherwise the
// transaction is rolled back and the store keeps its complete old settings.
int CRegStore::EndSave()
{
    if (m_key != nullptr && m_saveFailure == StatusOk && !m_key->Commit()) {
        NoteSaveFailure(*m_key);
        Fail(StatusWriteFailed);
    }
    const int outcome = m_saveFailure;
    EndSession();
    return outcome;
}

// Closing the key ends its transaction; what was not committed is rolled back.
void CRegStore::EndSession()
{
    m_key.reset();
    m_loaded.reset();
    m_session = Session::None;
}
