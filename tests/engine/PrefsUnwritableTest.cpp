// The preference file when it can be read but not written: another program's lock, a read-only
// disk, a full disk. The progress is shown, the game's writes are kept and read back, and they
// reach the file once it takes them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Prefs.h"
#include "engine/World.h"
#include "support/FaultyDisk.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::DiskFault;
using testing_support::FaultyDisk;
using testing_support::LogCapture;

// One way of keeping writes out of the file, which the case can lift again.
class Obstacle {
public:
    virtual ~Obstacle() = default;
    virtual void Lift() = 0;
};

// Another program holds the write lock: its transaction is open until lifted.
class OtherWriter : public Obstacle {
public:
    explicit OtherWriter(const fs::path& path) {
        sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READWRITE, "unix");
        EXPECT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('other', 1);", nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
    }
    ~OtherWriter() override { Lift(); }
    void Lift() override {
        if (db) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }

private:
    sqlite3* db = nullptr;
};

// The disk refuses writes in the given way until lifted.
class BadDisk : public Obstacle {
public:
    explicit BadDisk(DiskFault fault) { disk.Set(fault); }
    void Lift() override { disk.Set(DiskFault::None); }

private:
    FaultyDisk disk;
};

// The file's permissions forbid writing; only meaningful when not running as root.
class ReadOnlyPermissions : public Obstacle {
public:
    explicit ReadOnlyPermissions(const fs::path& path) : path(path) { chmod(path.c_str(), 0444); }
    ~ReadOnlyPermissions() override { Lift(); }
    // As a player mends it: every file of the database (SQLite gives its side files the
    // permissions of the database).
    void Lift() override {
        for (const char* suffix : {"", "-wal", "-shm"}) chmod((path.string() + suffix).c_str(), 0644);
    }

private:
    fs::path path;
};

struct UnwritableCase {
    const char* name;
    std::function<std::unique_ptr<Obstacle>(const fs::path& path)> make;
    bool needsNonRoot = false;
};

template <typename Case>
    requires requires(const Case& c) { std::string_view(c.name); }
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class UnwritableFile : public testing::TestWithParam<UnwritableCase> {
protected:
    void SetUp() override {
        if (GetParam().needsNonRoot && geteuid() == 0)
            GTEST_SKIP() << "running as root, where a file's permissions do not stop writing it";
        auto store = SqlitePreferenceStore::Open(path);  // the progress of earlier runs
        ASSERT_NE(store, nullptr);
        store->SetInt("Coins", 120);
        store->SetInt("LevelHighest", 3);
        store->SetString("name", "Hero");
    }
    void TearDown() override { Prefs::SetStore(nullptr); }

    // A fresh connection's view of the file, bypassing any fault.
    static int Stored(const fs::path& path, const char* key) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READONLY, "unix");
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }

    size_t LinesNaming(LogLevel level) const {
        size_t n = 0;
        for (const auto& e : log.entries) n += e.level == level && e.message.find(path.string()) != std::string::npos;
        return n;
    }

    // Every line logged, for failure messages.
    std::string Lines() const {
        std::string lines;
        for (const auto& e : log.entries) lines += e.message + "\n";
        return lines;
    }

    testing_support::TempDir folder;
    fs::path path = folder.Path() / "prefs.db";
    LogCapture log;
};

TEST_P(UnwritableFile, ProgressIsShownWritesAreKeptAndSavedOnceTheFileTakesThem) {
    auto obstacle = GetParam().make(path);
    Prefs::SetStore(SqlitePreferenceStore::Open(path));
    PreferenceStore& store = Prefs::Store();
    EXPECT_EQ(store.GetInt("Coins"), 120) << Lines();
    EXPECT_EQ(store.GetInt("LevelHighest"), 3);
    EXPECT_EQ(store.GetString("name"), "Hero");

    // The game's counters advance although nothing reaches the file.
    for (int coins = 121; coins <= 125; ++coins) Prefs::SetInt("Coins", coins);
    Prefs::SetInt("Attempt", 1);
    EXPECT_EQ(store.GetInt("Coins"), 125);
    EXPECT_EQ(store.GetInt("Attempt"), 1);
    EXPECT_EQ(store.UnsavedCount(), 2u);
    EXPECT_EQ(Stored(path, "Coins"), 120);

    // Frames go on while the file is unwritable: one warning in all, nothing lost.
    World world;
    for (int frame = 0; frame < 3 * SqlitePreferenceStore::kReopenEvery; ++frame) world.Step(1 / 60.0f);
    EXPECT_EQ(store.UnsavedCount(), 2u);
    EXPECT_EQ(LinesNaming(LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    obstacle->Lift();
    for (int frame = 0; frame < SqlitePreferenceStore::kReopenEvery; ++frame) world.Step(1 / 60.0f);
    EXPECT_EQ(store.UnsavedCount(), 0u) << Lines();
    EXPECT_EQ(Stored(path, "Coins"), 125);
    EXPECT_EQ(Stored(path, "Attempt"), 1);
    EXPECT_EQ(Stored(path, "LevelHighest"), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "saved the changes kept"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_P(UnwritableFile, DeletingEveryKeyIsKeptUntilItCanBeSavedToo) {
    auto obstacle = GetParam().make(path);
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    store->DeleteAll();
    store->SetInt("Coins", 7);
    EXPECT_EQ(store->GetInt("LevelHighest", -1), -1);
    EXPECT_EQ(store->GetInt("Coins"), 7);
    obstacle->Lift();
    for (int flush = 0; flush < SqlitePreferenceStore::kReopenEvery; ++flush) store->Flush();
    EXPECT_EQ(store->UnsavedCount(), 0u);
    EXPECT_EQ(Stored(path, "LevelHighest"), -1);
    EXPECT_EQ(Stored(path, "Coins"), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, UnwritableFile,
    testing::Values(
        UnwritableCase{"LockedByAnotherProgram", [](const fs::path& p) { return std::make_unique<OtherWriter>(p); }},
        UnwritableCase{"ReadOnlyDisk", [](const fs::path&) { return std::make_unique<BadDisk>(DiskFault::ReadOnly); }},
        UnwritableCase{"FullDisk", [](const fs::path&) { return std::make_unique<BadDisk>(DiskFault::Full); }},
        UnwritableCase{"ReadOnlyFile", [](const fs::path& p) { return std::make_unique<ReadOnlyPermissions>(p); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// What a disk that never takes the writes costs at exit: an error naming them, and the file
// as it was (the store waits only for a lock, and only a bounded time).
class StillUnwritableAtExit : public UnwritableFile {};

TEST_P(StillUnwritableAtExit, ClosingNamesTheUnsavedKeysAndLeavesTheFileAsItWas) {
    auto obstacle = GetParam().make(path);
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 500);
    store->SetInt("Scroll", 2);
    store.reset();
    ASSERT_EQ(LinesNaming(LogLevel::Error), 1u);
    for (const char* key : {"\"Coins\"", "\"Scroll\""})
        EXPECT_TRUE(log.Contains(LogLevel::Error, key)) << key;
    obstacle->Lift();
    EXPECT_EQ(Stored(path, "Coins"), 120);
    auto reopened = SqlitePreferenceStore::Open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("Coins"), 120);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, StillUnwritableAtExit,
    testing::Values(
        UnwritableCase{"ReadOnlyDisk", [](const fs::path&) { return std::make_unique<BadDisk>(DiskFault::ReadOnly); }},
        UnwritableCase{"FullDisk", [](const fs::path&) { return std::make_unique<BadDisk>(DiskFault::Full); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A value of no preference type, put there by hand: one warning, however often it is read.
TEST(PrefsStoredValueOfNoType, WarnsOnceHoweverOftenItIsRead) {
    testing_support::TempDir folder;
    const fs::path path = folder.Path() / "prefs.db";
    ASSERT_NE(SqlitePreferenceStore::Open(path), nullptr);
    sqlite3* db = nullptr;
    sqlite3_open(path.string().c_str(), &db);
    sqlite3_exec(db, "INSERT INTO prefs VALUES('Coins', x'00ff'), ('Huge', 1e300), ('Wide', 4294967296)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);

    LogCapture log;
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    for (int frame = 0; frame < 100; ++frame)
        for (const char* key : {"Coins", "Huge", "Wide"}) {
            EXPECT_EQ(store->GetInt(key, 5), 5);
            EXPECT_EQ(store->GetFloat(key, 5), 5);
            EXPECT_EQ(store->GetString(key, "five"), "five");
        }
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    for (const char* key : {"\"Coins\"", "\"Huge\"", "\"Wide\""}) EXPECT_TRUE(log.Contains(LogLevel::Warning, key)) << key;
    // Writing a proper value over it ends the matter.
    store->SetInt("Coins", 3);
    EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("Coins"), 3);
}

}  // namespace
}  // namespace engine
