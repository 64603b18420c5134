#include "settings/store/RegistryFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS registry (key TEXT NOT NULL, name TEXT NOT NULL COLLATE NOCASE, "
    "type INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY (key, name))";
// The tables of the database, not SQLite's own, in lower case as SQLite compares them.
constexpr const char* TablesSql
    = "SELECT lower(name) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";
// The columns of the registry table and their places in its primary key (0: none).
constexpr const char* ColumnsSql = "SELECT lower(name), pk FROM pragma_table_info('registry')";
constexpr const char* UserVersionSql = "PRAGMA user_version";
constexpr const char* SelectSql = "SELECT data FROM registry WHERE key = ?1 AND name = ?2";
constexpr const char* SelectAllSql = "SELECT name, data FROM registry WHERE key = ?1";
constexpr const char* UpsertSql =
    "INSERT INTO registry (key, name, type, data) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (key, name) DO UPDATE SET type = excluded.type, data = excluded.data";

bool IsLock(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

RegistryFile::OpenResult Classify(int code)
{
    const int primary = code & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return RegistryFile::OpenResult::Damaged;
    if (IsLock(code))
        return RegistryFile::OpenResult::InUse;
    return RegistryFile::OpenResult::Failed;
}

// The registry table's columns as we make them: each name with its place in
// the primary key.
constexpr std::pair<std::string_view, int> OurColumns[] = {{"key", 1}, {"name", 2}, {"type", 0}, {"data", 0}};

// The system's reason why path cannot be opened for writing (a read-only or
// immutable file, a read-only file system); nullopt when it can.
std::optional<std::string> WhyNotWritable(const char* path)
{
    if (path == nullptr || *path == '\0')
        return std::nullopt;
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return std::nullopt;
    }
    return std::strerror(errno);
}

// The integrity check reports a page it could not read as "... error code=N".
// A corrupt page is damage; a read that failed for want of memory or by an I/O
// error says nothing about the file, so that code is given back to be treated
// as the failure it is. SQLITE_OK when the text reports no such failure.
int PageReadFailure(std::string_view fault)
{
    constexpr std::string_view marker = "error code=";
    for (std::size_t at = fault.find(marker); at != std::string_view::npos; at = fault.find(marker, at + 1)) {
        int code = 0;
        const char* digits = fault.data() + at + marker.size();
        std::from_chars(digits, fault.data() + fault.size(), code);
        if (code != SQLITE_OK && Classify(code) != RegistryFile::OpenResult::Damaged)
            return code;
    }
    return SQLITE_OK;
}

// SQLite binds a null pointer as NULL, which the table refuses; an empty view
// may carry one, so it is bound from a real empty string instead.
const char* Bytes(std::string_view text)
{
    return text.empty() ? "" : text.data();
}

// Creates the missing folders up to folder, for the user alone, as
// configuration folders are.
bool CreateFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error))
        return true;
    if (folder.has_relative_path() && !CreateFolders(folder.parent_path()))
        return false;
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

RegistryFile::OpenResult RegistryFile::Open(const std::filesystem::path& path, OpenMode mode,
                                            std::unique_ptr<RegistryFile>& file, std::string& problem,
                                            std::chrono::milliseconds lockWait)
{
    file.reset();
    problem.clear();
    int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::CreateIfMissing) {
        if (!CreateFolders(path.parent_path())) {
            problem = "cannot create the folder " + path.parent_path().string() + ": " + std::strerror(errno);
            return OpenResult::Failed;
        }
        flags |= SQLITE_OPEN_CREATE;
    } else {
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            problem = error.message();
            return error ? OpenResult::Failed : OpenResult::Missing;
        }
    }

    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    std::unique_ptr<RegistryFile> candidate(new RegistryFile(db));
    const auto failure = [&](int code) {
        problem = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        return Classify(code);
    };
    if (opened != SQLITE_OK)
        return failure(opened);
    sqlite3_busy_timeout(db, static_cast<int>(lockWait.count()));

    const OpenResult integrity = candidate->CheckIntegrity(problem);
    if (integrity != OpenResult::Opened)
        return integrity;
    bool hasTable = false;
    if (const OpenResult format = candidate->CheckFormat(hasTable, problem); format != OpenResult::Opened)
        return format;
    if (!hasTable && mode != OpenMode::CreateIfMissing)
        return OpenResult::Missing;
    // Our fixed statements fail to compile (SQLITE_ERROR) only on a table of
    // that name they do not fit, which is not our store. Any other failure
    // (memory, I/O, a lock) says nothing about the file.
    if (hasTable && !candidate->PrepareStatements()) {
        const int code = sqlite3_errcode(db);
        problem = sqlite3_errmsg(db);
        return (code & 0xff) == SQLITE_ERROR ? OpenResult::Damaged : Classify(code);
    }
    file = std::move(candidate);
    return OpenResult::Opened;
}

RegistryFile::RegistryFile(sqlite3* db) : m_db(db) {}

RegistryFile::~RegistryFile()
{
    sqlite3_finalize(m_select);
    sqlite3_finalize(m_upsert);
    if (m_db != nullptr && !sqlite3_get_autocommit(m_db))
        Execute("ROLLBACK");
    sqlite3_close_v2(m_db);
}

RegistryFile::OpenResult RegistryFile::CheckIntegrity(std::string& problem)
{
    sqlite3_stmt* check = nullptr;
    const int prepared = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr);
    if (prepared != SQLITE_OK) {
        problem = sqlite3_errmsg(m_db);
        return Classify(prepared);
    }
    int rows = 0;
    bool ok = false;
    std::string firstFault;
    int code = SQLITE_OK;  // the failure of a page read that the check reported
    int stepped;
    while ((stepped = sqlite3_step(check)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        const std::string_view verdict = text != nullptr ? text : "";
        ok = ++rows == 1 && verdict == "ok";
        if (rows == 1 && !ok)
            firstFault = verdict;
        if (const int failure = PageReadFailure(verdict); failure != SQLITE_OK && code == SQLITE_OK)
            code = failure;
    }
    if (stepped != SQLITE_DONE) {
        code = stepped;
        problem = sqlite3_errmsg(m_db);
    } else if (code != SQLITE_OK) {
        problem = sqlite3_errstr(code);
    }
    sqlite3_finalize(check);
    if (code != SQLITE_OK)
        return Classify(code);
    if (!ok)
        problem = "the integrity check found: " + firstFault;
    return ok ? OpenResult::Opened : OpenResult::Damaged;
}

// Runs sql and hands each row to row; false when it fails.
template <typename Row>
bool RegistryFile::EachRow(const char* sql, Row&& row)
{
    sqlite3_stmt* statement = nullptr;
    int stepped = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
    while (stepped == SQLITE_OK || stepped == SQLITE_ROW) {
        stepped = sqlite3_step(statement);
        if (stepped == SQLITE_ROW)
            row(statement);
    }
    sqlite3_finalize(statement);
    return stepped == SQLITE_DONE;
}

// Opened for a store of our format (hasTable says whether it has the
// registry table yet), Newer for one of a newer format, or the failure of a
// query. A registry table that lacks one of our columns is not ours at all:
// it is left to the statements, which do not fit it.
RegistryFile::OpenResult RegistryFile::CheckFormat(bool& hasTable, std::string& problem)
{
    std::string newer;  // what makes the store newer; empty while nothing does
    std::size_t ourColumns = 0;
    bool columnsDiffer = false;
    bool textLost = false;  // a name came back empty for want of memory
    const auto text = [&textLost](sqlite3_stmt* statement) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        textLost = textLost || bytes == nullptr;
        return std::string(bytes != nullptr ? bytes : "");
    };
    hasTable = false;
    const bool read
        = EachRow(UserVersionSql,
                  [&](sqlite3_stmt* statement) {
                      if (const int version = sqlite3_column_int(statement, 0); version > 0)
                          newer = "its format version is " + std::to_string(version);
                  })
          && EachRow(TablesSql,
                     [&](sqlite3_stmt* statement) {
                         const std::string table = text(statement);
                         if (table == "registry")
                             hasTable = true;
                         else if (newer.empty())
                             newer = "it holds the table " + table;
                     })
          && EachRow(ColumnsSql, [&](sqlite3_stmt* statement) {
                 const std::string column = text(statement);
                 const int place = sqlite3_column_int(statement, 1);
                 const auto* ours = std::find_if(std::begin(OurColumns), std::end(OurColumns),
                                                 [&](const auto& our) { return our.first == column; });
                 if (ours == std::end(OurColumns)) {
                     columnsDiffer = true;
                     return;
                 }
                 ++ourColumns;
                 columnsDiffer = columnsDiffer || ours->second != place;
             });
    if (!read) {
        problem = sqlite3_errmsg(m_db);
        return Classify(sqlite3_errcode(m_db));
    }
    if (textLost) {
        problem = sqlite3_errstr(SQLITE_NOMEM);
        return OpenResult::Failed;
    }
    if (newer.empty() && ourColumns == std::size(OurColumns) && columnsDiffer)
        newer = "its registry table has other columns or another primary key";
    if (newer.empty())
        return OpenResult::Opened;
    problem = std::move(newer);
    return OpenResult::Newer;
}

bool RegistryFile::PrepareStatements()
{
    return sqlite3_prepare_v3(m_db, SelectSql, -1, SQLITE_PREPARE_PERSISTENT, &m_select, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(m_db, UpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr) == SQLITE_OK;
}

bool RegistryFile::Execute(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool RegistryFile::EnsureTable()
{
    if (m_upsert != nullptr)
        return true;
    return Execute(CreateTableSql) && PrepareStatements();
}

bool RegistryFile::Begin(TransactionKind kind)
{
    m_inTransaction = Execute(kind == TransactionKind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
    return m_inTransaction;
}

bool RegistryFile::Commit()
{
    if (!m_inTransaction || !Execute("COMMIT"))
        return false;
    m_inTransaction = false;
    return true;
}

void RegistryFile::Rollback()
{
    if (!sqlite3_get_autocommit(m_db))
        Execute("ROLLBACK");
    m_inTransaction = false;
}

bool RegistryFile::LastFailureWasLock() const
{
    return IsLock(sqlite3_errcode(m_db));
}

std::string RegistryFile::LastProblem() const
{
    if ((sqlite3_errcode(m_db) & 0xff) == SQLITE_READONLY)
        if (std::optional<std::string> reason = WhyNotWritable(sqlite3_db_filename(m_db, "main")))
            return *reason;
    return sqlite3_errmsg(m_db);
}

bool RegistryFile::TransactionLost() const
{
    return m_inTransaction && sqlite3_get_autocommit(m_db);
}

RegistryFile::ReadResult RegistryFile::Read(std::string_view key, std::string_view name, std::string& data)
{
    if (m_select == nullptr)
        return ReadResult::Failed;
    // A value left unbound would be looked up as NULL and read as missing.
    const bool bound
        = sqlite3_bind_text(m_select, 1, Bytes(key), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK &&
          sqlite3_bind_text(m_select, 2, Bytes(name), static_cast<int>(name.size()), SQLITE_STATIC) == SQLITE_OK;
    ReadResult result = ReadResult::Failed;
    switch (bound ? sqlite3_step(m_select) : SQLITE_ERROR) {
    case SQLITE_ROW: {
        // The blob pointer first: asking for the size first could convert the value.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_select, 0));
        const int size = sqlite3_column_bytes(m_select, 0);
        if (bytes == nullptr && size > 0)
            break;  // out of memory
        data.assign(bytes != nullptr ? bytes : "", static_cast<std::size_t>(size));
        result = ReadResult::Found;
        break;
    }
    case SQLITE_DONE:
        result = ReadResult::NotFound;
        break;
    default:
        break;
    }
    sqlite3_reset(m_select);
    sqlite3_clear_bindings(m_select);
    return result;
}

bool RegistryFile::ReadAll(std::string_view key, std::vector<std::pair<std::string, std::string>>& values)
{
    values.clear();
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(m_db, SelectAllSql, -1, &query, nullptr) != SQLITE_OK)
        return false;
    bool complete = sqlite3_bind_text(query, 1, Bytes(key), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
    int stepped = SQLITE_ERROR;
    while (complete && (stepped = sqlite3_step(query)) == SQLITE_ROW) {
        // The blob pointer before the size, as in Read.
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        const int nameSize = sqlite3_column_bytes(query, 0);
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(query, 1));
        const int size = sqlite3_column_bytes(query, 1);
        complete = name != nullptr && (bytes != nullptr || size == 0);
        if (complete)
            values.emplace_back(std::string(name, static_cast<std::size_t>(nameSize)),
                                std::string(bytes != nullptr ? bytes : "", static_cast<std::size_t>(size)));
    }
    sqlite3_finalize(query);
    return complete && stepped == SQLITE_DONE;
}

bool RegistryFile::Write(std::string_view key, std::string_view name, RegValueType type, std::string_view data)
{
    if (m_upsert == nullptr || TransactionLost())
        return false;
    sqlite3_bind_text(m_upsert, 1, Bytes(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(m_upsert, 2, Bytes(name), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_int(m_upsert, 3, static_cast<int>(type));
    sqlite3_bind_blob64(m_upsert, 4, Bytes(data), data.size(), SQLITE_STATIC);
    const bool written = sqlite3_step(m_upsert) == SQLITE_DONE;
    sqlite3_reset(m_upsert);
    sqlite3_clear_bindings(m_upsert);
    return written;
}
