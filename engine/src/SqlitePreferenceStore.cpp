// The SQLite preference file: opening and checking it, moving a damaged one aside, reads and writes.
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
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

namespace {

// A text cell, embedded NULs and all.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// The value of a stored cell as a preference, none when it has no preference type.
std::optional<PreferenceValue> Decode(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(statement, column);
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
                return static_cast<int>(value);
            break;
        }
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(statement, column);
            if (!std::isfinite(value) || std::abs(value) <= std::numeric_limits<float>::max())
                return static_cast<float>(value);
            break;
        }
        case SQLITE_TEXT: return ColumnText(statement, column);
    }
    return std::nullopt;
}

}  // namespace

struct SqlitePreferenceStore::Connection {
    std::filesystem::path path;
    Database db;  // declared before the statements, so it is closed after them
    Statement begin, upsert, deleteAll, commit, rollback;
    std::string unwritable;  // why the file cannot be written; empty when it can

    // Opens path and checks it is a sound preference database, reading every value into
    // `values`; none, with failure set, if it cannot be read.
    static std::unique_ptr<Connection> Open(const std::filesystem::path& path, Failure& failure,
                                            std::map<std::string, PreferenceValue, std::less<>>* values);

    // Prepares one of the store's statements; none, with the reason in `error`, when it cannot.
    Statement Prepare(const char* sql, std::string& error) const;

    // Runs a statement that returns no rows; false when it failed.
    bool Run(sqlite3_stmt* statement) const;

    std::string LastError() const { return sqlite3_errmsg(db.get()); }

    // Closes the file, statements first.
    void Close() {
        begin.reset();
        upsert.reset();
        deleteAll.reset();
        commit.reset();
        rollback.reset();
        db.reset();
    }
};

namespace {

// Reads every row of the prefs table; none when the file cannot be read.
std::optional<Failure> ReadAll(sqlite3* db, const std::filesystem::path& path,
                               std::map<std::string, PreferenceValue, std::less<>>& values) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &raw, nullptr);
    Statement statement(raw);
    if (result != SQLITE_OK) {
        // A file this store never wrote to has no table yet, and so no values.
        std::string tables;
        if (QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", tables) == SQLITE_OK && tables == "0")
            return std::nullopt;
        return LastError(db, result);
    }
    while ((result = sqlite3_step(raw)) == SQLITE_ROW) {
        const std::string key = ColumnText(raw, 0);
        if (auto value = Decode(raw, 1))
            values.insert_or_assign(key, std::move(*value));
        else
            Log::Warning("Preferences: \"" + key + "\" in " + path.string() +
                         " holds no 32-bit integer, float or string; it reads as absent");
    }
    return result == SQLITE_DONE ? std::nullopt : std::optional<Failure>(LastError(db, result));
}

// Reads the values from a copy of the file in memory, for a file SQLite cannot open where it
// is (a read-only or full disk has no room for the write-ahead log's index). Only what was
// folded into the file is seen; none when the copy is unsound.
std::optional<Failure> ReadSnapshot(const std::filesystem::path& path,
                                    std::map<std::string, PreferenceValue, std::less<>>& values) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) return Failure{"cannot read the file"};
    if (bytes.size() < 100) return std::nullopt;  // an empty file holds no values
    // A log-mode file says so in its header; a copy in memory has no log, so it is read as a
    // plain file.
    if (bytes[18] == 2) bytes[18] = 1;
    if (bytes[19] == 2) bytes[19] = 1;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    Database db(raw);
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!db || !copy) {
        sqlite3_free(copy);
        return Failure{"out of memory"};
    }
    std::memcpy(copy, bytes.data(), bytes.size());
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    const int result = sqlite3_deserialize(raw, "main", copy, size, size,
                                           SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    if (result != SQLITE_OK) return LastError(raw, result);
    if (auto problem = CheckContents(raw)) return problem;
    return ReadAll(raw, path, values);
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore::Connection> SqlitePreferenceStore::Connection::Open(
    const std::filesystem::path& path, Failure& failure, std::map<std::string, PreferenceValue, std::less<>>* values) {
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
    // Opening happens before play, where waiting a moment for another program is harmless.
    sqlite3_busy_timeout(raw, 1000);
    if (auto problem = CheckContents(raw)) {
        failure = *problem;
        return nullptr;
    }
    // A file that can be read but not written is still read: the player sees their progress.
    if (auto problem = Setup(raw))
        connection->unwritable = problem->reason;
    else if (sqlite3_db_readonly(raw, "main") == 1)
        connection->unwritable = "the file is read-only";
    if (values) {
        if (auto problem = ReadAll(raw, path, *values)) {
            failure = *problem;
            return nullptr;
        }
    }
    if (connection->unwritable.empty()) {
        std::string error;
        connection->begin = connection->Prepare("BEGIN IMMEDIATE", error);
        connection->upsert = connection->Prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", error);
        connection->deleteAll = connection->Prepare("DELETE FROM prefs", error);
        connection->commit = connection->Prepare("COMMIT", error);
        connection->rollback = connection->Prepare("ROLLBACK", error);
        connection->unwritable = error;
    }
    // Writes during play never wait: one that meets a lock is kept and tried again.
    sqlite3_busy_timeout(raw, 0);
    if (connection->unwritable.empty()) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return connection;
}

Statement SqlitePreferenceStore::Connection::Prepare(const char* sql, std::string& error) const {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK && error.empty())
        error = sqlite3_errmsg(db.get());
    return Statement(raw);
}

bool SqlitePreferenceStore::Connection::Run(sqlite3_stmt* statement) const {
    ResetOnExit reset{statement};
    return sqlite3_step(statement) == SQLITE_DONE;
}

struct SqlitePreferenceStore::State {
    std::unique_ptr<Connection> connection;
    std::map<std::string, PreferenceValue, std::less<>> values;  // every key, as the game sees it
    std::set<std::string, std::less<>> unsaved;                   // keys whose value is not in the file yet
    bool unsavedDeleteAll = false;                                // the file still holds keys deleted since
    bool failing = false;                                         // the last save failed, and was logged
    bool closing = false;                                         // saves may wait for a lock now
    std::string lastFailure;                                      // why the last save failed
    int flushesUntilReopen = kReopenEvery;
    int batchDepth = 0;                                           // writes wait for the outermost batch's end
};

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
    auto state = std::make_unique<State>();
    Failure failure;
    state->connection = Connection::Open(path, failure, &state->values);
    if (!state->connection && failure.damaged && MoveDamaged(path, failure.reason)) {
        state->values.clear();
        state->connection = Connection::Open(path, failure, &state->values);
    }
    if (!state->connection && !failure.damaged && std::filesystem::is_regular_file(path, error)) {
        state->values.clear();
        if (auto problem = ReadSnapshot(path, state->values)) {
            Log::Error("Preferences: cannot open " + path.string() + ": " + failure.reason + "; nor read a copy: " +
                       problem->reason);
            return nullptr;
        }
        state->connection = std::make_unique<Connection>();
        state->connection->path = path;
        state->connection->unwritable = failure.reason;
    }
    if (!state->connection) {
        Log::Error("Preferences: cannot open " + path.string() + ": " + failure.reason);
        return nullptr;
    }
    if (const std::string& why = state->connection->unwritable; !why.empty()) {
        // Every value is read; a file left open read-only would keep this process from
        // writing it later (SQLite shares the log's index between connections to one file).
        state->connection->Close();
        Log::Warning("Preferences: " + path.string() + " can be read but not written (" + why +
                     "); progress is read from it, and changes are kept and saved once it can be written");
        state->failing = true;
    }
    return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(std::move(state)));
}

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<State> state) : state(std::move(state)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (UnsavedCount() == 0) return;
    state->flushesUntilReopen = 1;
    state->closing = true;
    Flush();
    if (UnsavedCount() == 0) return;
    std::string keys;
    for (const std::string& key : state->unsaved) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    if (state->unsavedDeleteAll) keys += keys.empty() ? "the deletion of every key" : " and the deletion of every key";
    const std::string& why = state->connection->unwritable;
    Log::Error("Preferences: could not save " + keys + " in " + state->connection->path.string() + " (" +
               (why.empty() ? state->connection->LastError() : why) + "); lost at exit");
}

void SqlitePreferenceStore::DeleteAll() {
    state->values.clear();
    state->unsaved.clear();
    state->unsavedDeleteAll = true;
    if (state->batchDepth > 0) return;
    if (!Commit()) ReportFailure("delete every key");
}

void SqlitePreferenceStore::BeginBatch() { ++state->batchDepth; }

void SqlitePreferenceStore::EndBatch() {
    if (state->batchDepth == 0 || --state->batchDepth > 0 || UnsavedCount() == 0) return;
    if (!Commit()) ReportFailure("save a group of changes");
}

void SqlitePreferenceStore::Flush() {
    if (UnsavedCount() == 0 || state->batchDepth > 0) return;
    Connection& current = *state->connection;
    if (!current.unwritable.empty()) {
        // Opening checks the whole file, so a file that refuses writes is tried now and then.
        if (--state->flushesUntilReopen > 0) return;
        state->flushesUntilReopen = kReopenEvery;
        Failure failure;
        auto reopened = Connection::Open(current.path, failure, nullptr);
        if (!reopened || !reopened->unwritable.empty()) return;
        state->connection = std::move(reopened);
    }
    if (Commit()) {
        if (state->failing && !state->closing)
            Log::Info("Preferences: saved the changes kept while " + state->connection->path.string() +
                      " could not be written");
        state->failing = false;
    }
}

size_t SqlitePreferenceStore::UnsavedCount() const {
    return state->unsaved.size() + (state->unsavedDeleteAll ? 1 : 0);
}

std::optional<PreferenceValue> SqlitePreferenceStore::Read(std::string_view key) const {
    auto found = state->values.find(key);
    if (found == state->values.end()) return std::nullopt;
    return found->second;
}

void SqlitePreferenceStore::Write(std::string_view key, const PreferenceValue& value) {
    state->values.insert_or_assign(std::string(key), value);
    state->unsaved.emplace(key);
    if (state->batchDepth > 0) return;
    if (!Commit()) ReportFailure("save \"" + std::string(key) + "\"");
}

bool SqlitePreferenceStore::Commit() {
    Connection& c = *state->connection;
    if (!c.unwritable.empty()) return false;
    if (state->closing) sqlite3_busy_timeout(c.db.get(), kCloseWaitMilliseconds);
    if (!c.Run(c.begin.get())) {
        state->lastFailure = c.LastError();
        return false;
    }
    bool saved = !state->unsavedDeleteAll || c.Run(c.deleteAll.get());
    for (auto key = state->unsaved.begin(); saved && key != state->unsaved.end(); ++key) {
        sqlite3_stmt* upsert = c.upsert.get();
        BindText(upsert, 1, *key);
        const PreferenceValue& value = state->values.at(*key);
        if (const int* number = std::get_if<int>(&value))
            sqlite3_bind_int(upsert, 2, *number);
        else if (const float* real = std::get_if<float>(&value))
            sqlite3_bind_double(upsert, 2, *real);
        else
            BindText(upsert, 2, std::get<std::string>(value));
        saved = c.Run(upsert);
    }
    saved = saved && c.Run(c.commit.get());
    if (!saved) {
        // Keep the reason: rolling back replaces SQLite's last error.
        const std::string reason = c.LastError();
        if (!sqlite3_get_autocommit(c.db.get())) c.Run(c.rollback.get());
        state->lastFailure = reason;
        return false;
    }
    state->unsaved.clear();
    state->unsavedDeleteAll = false;
    return true;
}

void SqlitePreferenceStore::ReportFailure(std::string_view what) {
    if (state->failing) return;
    state->failing = true;
    const Connection& c = *state->connection;
    Log::Warning("Preferences: could not " + std::string(what) + " in " + c.path.string() + " (" +
                 (c.unwritable.empty() ? state->lastFailure : c.unwritable) +
                 "); kept, and saved as soon as the file takes it");
}

}  // namespace engine
