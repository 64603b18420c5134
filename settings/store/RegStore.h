#pragma once
// CRegStore: the settings store. Load fills JobSettings and the condition list
// from the key SOFTWARE\Orvik\Lodestrel at start; Save writes them back at the
// end. The key lives in an SQLite database (see RegistryFile.h), by default
// registry.db under the user's configuration folder (StoreLocation.h).
//
// The primitives return a status code and keep each failure as the last
// status; Load and Save go on past a failed value. Beyond that:
// - A save is one transaction: after a crash, a kill or a failed write the
//   store holds the complete old settings or the complete new ones.
// - Several programs may save at once; each save waits for the one before it,
//   so the later save wins.
// - A store file that is not a database, or is damaged, is moved aside
//   (DamagedStore.h); loading then keeps the defaults and the next save
//   writes a fresh store. Only real damage counts: a store that cannot be
//   opened for another reason (a lock held by another program past the
//   wait, two seconds for a load and ten for a save; out of memory, an I/O
//   error) is left where it is, and loading keeps the defaults with status 2. So is a store that cannot be written (read-only,
//   immutable): its save fails and says why (LastSaveFailure, Problem).
// - A store of a newer format (RegistryFile.h) is neither read nor written:
//   loading keeps the defaults with status 2, and every save fails.
// - A Save by a store whose Load could not read an existing store file, or
//   one of its values, writes nothing and returns status 2, unless it is told
//   to replace them: it would replace settings it never saw with the defaults
//   the window started from.
// - A read-only store (StoreAccess::ReadOnly) never writes, creates or moves
//   anything.
// - An integer value whose stored size is not 4 bytes is not read: status 2,
//   the field keeps its value.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "settings/JobSettings.h"
#include "settings/SearchList.h"
#include "settings/WindowSize.h"
#include "settings/store/RegistryFile.h"

// Whether a store may change its file.
enum class StoreAccess { ReadWrite, ReadOnly };

// What a Save does with a store file whose settings the Load could not read.
enum class UnreadSettings {
    Keep,     // leaves the file alone: the save fails
    Replace,  // writes over it (the user has agreed to lose them)
};

// Why the last Save committed nothing.
enum class SaveFailure {
    None,
    UnreadSettings,  // the Load could not read the store, and the save kept it
    Newer,           // the store is of a newer format, never written here
    InUse,           // another program held the store past the wait
    Failed,          // anything else: a read-only or immutable file, a full disk, ... (Problem says why)
};

class CRegStore {
public:
    // Status codes of the primitives.
    enum Status : int {
        StatusOk = 0,
        StatusCreateKeyFailed = 1,  // the key could not be created
        StatusReadFailed = 2,       // the value's data could not be read
        StatusWriteFailed = 3,      // the value could not be written
        StatusOpenKeyFailed = 5,    // the key could not be opened (a missing key included)
        StatusNoValue = 6,          // the value does not exist
    };

    // What a test fault hook decides for the value about to be written.
    enum class WriteVerdict { Proceed, Fail };
    using WriteHook = std::function<WriteVerdict(std::string_view name)>;

    // The store of the current user (DefaultStoreFile()).
    CRegStore();
    explicit CRegStore(StoreAccess access);
    // The store in the given database file; nothing is created until a write.
    explicit CRegStore(std::filesystem::path storeFile, StoreAccess access = StoreAccess::ReadWrite);
    ~CRegStore();
    CRegStore(const CRegStore&) = delete;
    CRegStore& operator=(const CRegStore&) = delete;

    const std::string& KeyPath() const { return m_keyPath; }
    const std::filesystem::path& StoreFile() const { return m_storeFile; }
    // The code of the last failure; 0 until one happens, never reset.
    int LastStatus() const { return m_lastStatus; }
    // Where a damaged store file was moved aside (DamagedStore.h) while this
    // object used it; empty when none was.
    const std::filesystem::path& MovedAsideTo() const { return m_movedAsideTo; }

    // What the last opening of the store file found (Opened before any).
    RegistryFile::OpenResult LastOpening() const { return m_lastOpening; }
    // Why the last opening failed, or the last Save, in SQLite's or the
    // system's words.
    const std::string& Problem() const { return m_problem; }
    // Whether the last Load could not read an existing store (in use, or
    // failed): a Save then keeps it unless told to replace it.
    bool LoadIncomplete() const { return m_loadIncomplete; }
    SaveFailure LastSaveFailure() const { return m_lastSaveFailure; }

    // How long each opening and each save waits for another program's lock,
    // instead of RegistryFile's ReadLockWait and WriteLockWait.
    void SetLockWait(std::chrono::milliseconds wait) { m_lockWait = wait; }

    // Fills job and list from the store; a value that is missing or cannot be
    // read leaves its field as it was.
    void Load(JobSettings& job, SearchList& list);
    // The same, and the main window's size.
    void Load(JobSettings& job, SearchList& list, WindowSize& window);
    // Writes job and list to the store in one transaction. Returns 0 when the
    // save was committed; otherwise the status of its first failure, and the
    // store keeps what it held before. The stored window size stays as it is.
    int Save(const JobSettings& job, const SearchList& list, UnreadSettings unread = UnreadSettings::Keep);
    // The same, and the main window's size in the same transaction.
    int Save(const JobSettings& job, const SearchList& list, const WindowSize& window,
             UnreadSettings unread = UnreadSettings::Keep);

    int ReadString(std::string_view name, std::string& target);
    // A stored size other than 4 bytes is status 2 and leaves target alone.
    int ReadDword(std::string_view name, int& target);
    // Write into an existing key; status 5 when there is none.
    int WriteString(std::string_view name, std::string_view text);
    int WriteDword(std::string_view name, int value);
    // Create the key when missing, then write: 0, or -1 on any failure.
    int CreateWriteString(std::string_view name, std::string_view text);
    int CreateWriteDword(std::string_view name, int value);

    // For tests: called before each value is written, to make a write fail or
    // to stop the process in the middle of a save.
    void SetWriteHook(WriteHook hook) { m_writeHook = std::move(hook); }

private:
    // Which whole operation holds the key open; primitives outside one open
    // the key for themselves.
    enum class Session { None, Load, Save };

    int Fail(int status);
    void NoteSaveFailure(SaveFailure failure, std::string problem);
    void NoteSaveFailure(const RegistryFile& key);
    void NoteSaveOpeningFailure();
    std::unique_ptr<RegistryFile> OpenKey(RegistryFile::OpenMode mode);
    bool OpeningFailed() const;
    RegistryFile* UseKey(std::unique_ptr<RegistryFile>& ownKey);
    bool CreateKey();
    int ReadValue(std::string_view name, std::string& data);
    int ReadLoadedValue(std::string_view name, std::string& data);
    int WriteValue(std::string_view name, RegValueType type, std::string_view data);

    void LoadAll(JobSettings& job, SearchList& list, WindowSize* window);
    int SaveAll(const JobSettings& job, const SearchList& list, const WindowSize* window, UnreadSettings unread);
    void BeginLoad();
    void LoadJob(JobSettings& job);
    void LoadConditions(SearchList& list);
    void LoadFileNames(JobSettings& job);
    void LoadWindowSize(WindowSize& window);
    void BeginSave();
    void SaveJob(const JobSettings& job);
    void SaveConditions(const SearchList& list);
    void SaveFileNames(const JobSettings& job);
    void SaveWindowSize(const WindowSize& window);
    int EndSave();
    void EndSession();

    std::string m_keyPath;
    std::filesystem::path m_storeFile;
    StoreAccess m_access;
    int m_lastStatus = StatusOk;
    std::optional<std::chrono::milliseconds> m_lockWait;  // set for tests
    RegistryFile::OpenResult m_lastOpening = RegistryFile::OpenResult::Opened;
    std::string m_problem;
    SaveFailure m_lastSaveFailure = SaveFailure::None;
    std::filesystem::path m_movedAsideTo;
    bool m_loadIncomplete = false;  // Load could not open an existing store file, or read one of its values
    Session m_session = Session::None;
    // Value names compare without regard to ASCII letter case, as the table's do.
    struct NoCaseLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    std::unique_ptr<RegistryFile> m_key;  // held open for the whole Save
    std::optional<std::map<std::string, std::string, NoCaseLess>> m_loaded;  // the values read by the running Load
    int m_saveFailure = StatusOk;         // the first failure of the running Save
    WriteHook m_writeHook;
};
