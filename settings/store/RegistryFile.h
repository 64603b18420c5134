#pragma once
// RegistryFile: one open connection to the settings database, a file holding
// registry-style values in one table:
//
//   CREATE TABLE registry (key TEXT NOT NULL, name TEXT NOT NULL COLLATE NOCASE,
//                          type INTEGER NOT NULL, data BLOB NOT NULL,
//                          PRIMARY KEY (key, name));
//
// A value is found by its key path and its name; names compare without regard
// to ASCII letter case. type is 1 for a string (REG_SZ) and 4 for a 32-bit
// integer (REG_DWORD); data holds the string's bytes exactly (0 bytes allowed)
// or the integer's 4 bytes, little-endian. The statements are prepared once per
// connection and reused, so thousands of values inside one transaction take
// milliseconds. Waits for another program's transaction are left to SQLite's
// busy timeout.
//
// A database that holds tables besides registry, a registry table whose
// columns or primary key differ from ours while it has all of ours, or a
// user_version above 0 is a store of a newer format: this program neither
// reads nor writes it.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

enum class RegValueType : int { String = 1, Dword = 4 };

class RegistryFile {
public:
    enum class OpenMode {
        ExistingOnly,     // creates nothing; a file without the table counts as missing
        CreateIfMissing,  // creates the folders and the file; EnsureTable makes the table
        ReadOnly,         // as ExistingOnly, and nothing can be written
    };
    enum class OpenResult {
        Opened,
        Missing,
        Damaged,  // not a database, corrupt, or a registry table our statements do not fit
        Newer,    // a store of a newer format (see above)
        InUse,    // another program held a lock on it past the wait
        Failed,   // anything else (memory, I/O), which says nothing about the file
    };
    enum class ReadResult { Found, NotFound, Failed };
    enum class TransactionKind {
        Read,   // a consistent view of all values until Commit
        Write,  // takes the write lock at once, waiting for another writer
    };

    // How long an operation waits for another program's lock. A reading
    // waits only for another program's commit (milliseconds): a short wait
    // tells a store held for good without a long freeze at start. A save
    // waits for another program's whole save.
    static constexpr std::chrono::milliseconds ReadLockWait{2000};
    static constexpr std::chrono::milliseconds WriteLockWait{10000};

    // Opens the database at path; file is set only when the result is Opened.
    // Damaged means the file is not a database (SQLite's NOTADB), is corrupt
    // (CORRUPT, or its integrity check finds faults) or holds a registry table
    // that our statements do not fit; the caller decides what happens to it.
    // problem is set to SQLite's words for any result but Opened and Missing.
    // lockWait is how long each operation on the file waits for a lock.
    static OpenResult Open(const std::filesystem::path& path, OpenMode mode, std::unique_ptr<RegistryFile>& file,
                           std::string& problem, std::chrono::milliseconds lockWait = WriteLockWait);

    RegistryFile(const RegistryFile&) = delete;
    RegistryFile& operator=(const RegistryFile&) = delete;
    // Rolls back a transaction still open and closes the connection.
    ~RegistryFile();

    // Creates the table when the file does not have it yet.
    bool EnsureTable();

    bool Begin(TransactionKind kind);
    bool Commit();
    void Rollback();

    // Sets data to the stored bytes of the value, whatever its type.
    ReadResult Read(std::string_view key, std::string_view name, std::string& data);
    // Every value of key as (name, data), in one pass over the table. False on
    // a failure: values is then incomplete. (A lookup of one value can come
    // back empty instead of failing when SQLite runs out of memory in it.)
    bool ReadAll(std::string_view key, std::vector<std::pair<std::string, std::string>>& values);
    // Creates or replaces the value. Refused once a transaction begun here has
    // been abandoned by SQLite after an error, so that no later value is
    // committed on its own.
    bool Write(std::string_view key, std::string_view name, RegValueType type, std::string_view data);

    // After a failed Begin, Write or Commit: whether another program's lock
    // was the cause, and why it failed: for a file that cannot be written,
    // the system's reason, else SQLite's words.
    bool LastFailureWasLock() const;
    std::string LastProblem() const;

private:
    explicit RegistryFile(sqlite3* db);

    OpenResult CheckIntegrity(std::string& problem);
    OpenResult CheckFormat(bool& hasTable, std::string& problem);
    template <typename Row>
    bool EachRow(const char* sql, Row&& row);
    bool PrepareStatements();
    bool Execute(const char* sql);
    bool TransactionLost() const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    bool m_inTransaction = false;  // a transaction begun by Begin has not ended yet
};
