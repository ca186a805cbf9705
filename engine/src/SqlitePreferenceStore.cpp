// The SQLite preference file: opening and checking it, moving a damaged one aside, reads and writes.
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace engine {
namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Makes a statement ready for its next use however the current one ends.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() { sqlite3_reset(statement); }
};

// Why a file could not be used; only a damaged one is moved aside, anything else is left alone.
struct Failure {
    std::string reason;
    bool damaged = false;
};

bool IsDamage(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// An empty view may have no data pointer, which SQLite would bind as NULL rather than "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

// Runs SQL without parameters and keeps the first column of its first row.
int QueryText(sqlite3* db, const char* sql, std::string& firstRow) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (result != SQLITE_OK) return result;
    firstRow.clear();
    bool first = true;
    while ((result = sqlite3_step(raw)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        if (first && text) firstRow = reinterpret_cast<const char*>(text);
        first = false;
    }
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

// The last error of db as a failure, damaged when SQLite found the file so.
Failure LastError(sqlite3* db, int resultCode) { return {sqlite3_errmsg(db), IsDamage(resultCode)}; }

// Judges a file before SQLite opens it: a non-empty file without SQLite's header is no database
// at all, and SQLite must not read a stray write-ahead log against it.
std::optional<Failure> CheckHeader(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) == 0)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;  // SQLite will say why it cannot be read
    static constexpr char magic[] = "SQLite format 3";  // with its terminating NUL, the 16-byte header
    char header[sizeof magic] = {};
    in.read(header, sizeof header);
    if (in.gcount() == sizeof header && std::memcmp(header, magic, sizeof magic) == 0) return std::nullopt;
    return Failure{"not an SQLite database", true};
}

// Checks that change nothing: SQLite's integrity check, and that a prefs table, if there is
// one, is this store's.
std::optional<Failure> CheckContents(sqlite3* db) {
    std::string answer;
    if (const int result = QueryText(db, "PRAGMA integrity_check", answer); result != SQLITE_OK)
        return LastError(db, result);
    if (answer != "ok") return Failure{"integrity check: " + answer, true};
    const char* columns = "SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('prefs')";
    if (const int result = QueryText(db, columns, answer); result != SQLITE_OK) return LastError(db, result);
    if (!answer.empty() && answer != "key:1,value:0") return Failure{"its prefs table is some other program's", true};
    return std::nullopt;
}

// The first writes to the file: the journal mode and the table.
std::optional<Failure> Setup(sqlite3* db) {
    // In WAL mode a commit is in the log once the write returns, so it survives the process
    // being killed; NORMAL skips the fsync that only a power cut would need.
    std::string answer;
    if (const int result = QueryText(db, "PRAGMA journal_mode=WAL", answer); result != SQLITE_OK)
        return LastError(db, result);
    if (answer != "wal") return Failure{"cannot keep a write-ahead log beside it"};
    // The value column has no declared type, so each value keeps its own: integer, real or text.
    const char* setup =
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    if (const int result = sqlite3_exec(db, setup, nullptr, nullptr, nullptr); result != SQLITE_OK)
        return LastError(db, result);
    return std::nullopt;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

constexpr const char* sideFileSuffixes[] = {"-wal", "-shm", "-journal"};

// True when the file or any of its side files exists.
bool AnyExists(const std::string& path) {
    if (Exists(path)) return true;
    for (const char* suffix : sideFileSuffixes)
        if (Exists(path + suffix)) return true;
    return false;
}

// Renames a damaged file and its side files to "<path>.corrupt-<date>-<time>", adding "-2",
// "-3"... rather than replacing an earlier one. Returns the new name.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::error_code& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path.string() + ".corrupt-" + stamp;
    std::string target = base;
    for (int n = 2; AnyExists(target); ++n) target = base + "-" + std::to_string(n);

    std::filesystem::rename(path, target, error);
    for (const char* suffix : sideFileSuffixes) {
        const std::string side = path.string() + suffix;
        if (!error && Exists(side)) std::filesystem::rename(side, target + suffix, error);
    }
    return target;
}

// Moves a damaged file aside, logging where to, or why it stays; true once it is out of the way.
bool MoveDamaged(const std::filesystem::path& path, const std::string& reason) {
    std::error_code error;
    const std::filesystem::path movedTo = MoveAside(path, error);
    if (error) {
        Log::Error("Preferences: " + path.string() + " is damaged (" + reason + ") and could not be moved aside (" +
                   error.message() + "); left it untouched");
        return false;
    }
    Log::Error("Preferences: " + path.string() + " is damaged (" + reason + "); moved it to " + movedTo.string() +
               " and started with defaults");
    return true;
}

}  // namespace

struct SqlitePreferenceStore::Connection {
    std::filesystem::path path;
    Database db;  // declared before the statements, so it is closed after them
    Statement select;
    Statement upsert;
    Statement deleteAll;

    // Opens path and checks it is a sound preference database; none, with failure set, if not.
    static std::unique_ptr<Connection> Open(const std::filesystem::path& path, Failure& failure);

    // Prepares one of the store's statements, setting failure when it cannot.
    Statement Prepare(const char* sql, Failure& failure) const;

    // Runs a statement that returns no rows; false when it failed.
    bool Run(sqlite3_stmt* statement) const;

    // Logs the last SQLite error as a failure to do `action`.
    void LogFailure(std::string_view action) const;
};

std::unique_ptr<SqlitePreferenceStore::Connection> SqlitePreferenceStore::Connection::Open(
    const std::filesystem::path& path, Failure& failure) {
    if (auto notSqlite = CheckHeader(path)) {
        failure = *notSqlite;
        return nullptr;
    }
    auto connection = std::make_unique<Connection>();
    connection->path = path;
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection->db.reset(raw);
    if (opened != SQLITE_OK) {
        failure = {raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened), IsDamage(opened)};
        return nullptr;
    }
    // Until the checks pass, closing must not fold the write-ahead log into the file: a damaged
    // file and its log are kept exactly as they were found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, 1000);
    if (auto problem = CheckContents(raw)) {
        failure = *problem;
        return nullptr;
    }
    if (auto problem = Setup(raw)) {
        failure = *problem;
        return nullptr;
    }
    connection->select = connection->Prepare("SELECT value FROM prefs WHERE key = ?1", failure);
    connection->upsert = connection->Prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", failure);
    connection->deleteAll = connection->Prepare("DELETE FROM prefs", failure);
    if (!connection->select || !connection->upsert || !connection->deleteAll) return nullptr;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return connection;
}

Statement SqlitePreferenceStore::Connection::Prepare(const char* sql, Failure& failure) const {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
        failure = {sqlite3_errmsg(db.get())};
    return Statement(raw);
}

bool SqlitePreferenceStore::Connection::Run(sqlite3_stmt* statement) const {
    ResetOnExit reset{statement};
    return sqlite3_step(statement) == SQLITE_DONE;
}

void SqlitePreferenceStore::Connection::LogFailure(std::string_view action) const {
    Log::Error("Preferences: could not " + std::string(action) + " in " + path.string() + ": " +
               sqlite3_errmsg(db.get()));
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& path) {
    if (path.empty()) {  // SQLite would open a temporary database that vanishes on close
        Log::Error("Preferences: no file name given");
        return nullptr;
    }
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        Log::Error("Preferences: cannot create the folder of " + path.string() + ": " + error.message());
        return nullptr;
    }
    Failure failure;
    auto connection = Connection::Open(path, failure);
    if (!connection && failure.damaged && MoveDamaged(path, failure.reason)) connection = Connection::Open(path, failure);
    if (!connection) {
        Log::Error("Preferences: cannot open " + path.string() + ": " + failure.reason);
        return nullptr;
    }
    return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(std::move(connection)));
}

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<Connection> connection)
    : connection(std::move(connection)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

void SqlitePreferenceStore::DeleteAll() {
    if (!connection->Run(connection->deleteAll.get())) connection->LogFailure("delete every key");
}

std::optional<PreferenceValue> SqlitePreferenceStore::Read(std::string_view key) const {
    sqlite3_stmt* select = connection->select.get();
    ResetOnExit reset{select};
    BindText(select, 1, key);
    const int result = sqlite3_step(select);
    if (result == SQLITE_DONE) return std::nullopt;
    if (result != SQLITE_ROW) {
        connection->LogFailure("read \"" + std::string(key) + "\"");
        return std::nullopt;
    }
    switch (sqlite3_column_type(select, 0)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(select, 0);
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
                return static_cast<int>(value);
            break;
        }
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(select, 0);
            if (!std::isfinite(value) || std::abs(value) <= std::numeric_limits<float>::max())
                return static_cast<float>(value);
            break;
        }
        case SQLITE_TEXT:
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                               static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    }
    Log::Warning("Preferences: \"" + std::string(key) + "\" in " + connection->path.string() +
                 " holds no 32-bit integer, float or string; it reads as absent");
    return std::nullopt;
}

void SqlitePreferenceStore::Write(std::string_view key, const PreferenceValue& value) {
    sqlite3_stmt* upsert = connection->upsert.get();
    BindText(upsert, 1, key);
    if (const int* number = std::get_if<int>(&value))
        sqlite3_bind_int(upsert, 2, *number);
    else if (const float* real = std::get_if<float>(&value))
        sqlite3_bind_double(upsert, 2, *real);
    else
        BindText(upsert, 2, std::get<std::string>(value));
    if (!connection->Run(upsert)) connection->LogFailure("save \"" + std::string(key) + "\"");
}

}  // namespace engine
