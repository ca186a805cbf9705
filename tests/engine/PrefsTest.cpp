// Tests for the preference store: typed values, defaults, reopening, damaged files and being killed mid-write.
#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::LogCapture;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the chosen name over the six X's, so it needs the string's own writable
        // buffer. If it fails, path stays empty.
        std::string pattern = (fs::temp_directory_path() / "dartfall-prefs-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~TempFolder() {
        // With an error_code, remove_all reports a filesystem error through it instead of
        // throwing, which a destructor must not do.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // A copy would share the path, and whichever of the two was destroyed first would remove the
    // folder under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    fs::path path;
};

std::string ReadBytes(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, just like an empty file, so callers
    // that care must check for existence themselves.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the caller's next step.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(size_t count, unsigned seed) {
    // mt19937 gives the same sequence for the same seed, so a case gets identical garbage on each
    // run and two seeds stand for two distinguishable files.
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Every file in the folder, by name, with its bytes.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // The iterator does not descend, and folders are left out of the map. A folder named prefs.db
    // therefore does not show up as a file. Two of these maps can be compared directly to ask
    // whether names or contents changed.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadBytes(entry.path());
    return files;
}

bool AllDigits(std::string_view text) {
    // Empty text does not count as digits, so a name that ends in a bare "-" after its stamp is
    // refused.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "prefs.db.corrupt-" with a stamp such as 20261223-084100, then maybe "-2", "-3"...
bool IsMovedAsideName(std::string_view name) {
    const std::string_view prefix = "prefs.db.corrupt-";
    if (name.substr(0, prefix.size()) != prefix) return false;
    const std::string_view stamp = name.substr(prefix.size());
    // The stamp is 8 digits, a dash and 6 digits, 15 characters in all, and what follows is the
    // rest. The min keeps substr from throwing on a shorter name.
    const std::string_view rest = stamp.substr(std::min<size_t>(15, stamp.size()));
    // The length test comes first because stamp[8] and substr(9, 6) rely on it. A rest of "-2"
    // passes, while "-wal" or "-shm" fails on its letters, which is how side files are kept out of
    // MovedAside.
    return stamp.size() >= 15 && AllDigits(stamp.substr(0, 8)) && stamp[8] == '-' && AllDigits(stamp.substr(9, 6)) &&
           (rest.empty() || (rest[0] == '-' && AllDigits(rest.substr(1))));
}

// Names of the moved-aside databases (not their side files) in the folder.
std::vector<std::string> MovedAside(const fs::path& folder) {
    std::vector<std::string> names;
    // The map is ordered by name, so the result is sorted by name and not by when each file was
    // moved.
    for (const auto& [file, bytes] : FilesIn(folder))
        if (IsMovedAsideName(file)) names.push_back(file);
    return names;
}

// SQLite's own verdict on the file, read through a connection of its own.
std::string IntegrityCheck(const fs::path& path) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    // SQLite normally hands back a connection even when opening fails, so the close below runs on
    // both paths. Closing a null connection does nothing.
    if (sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        // A sound file gives a single row, "ok". If the prepare failed, statement is null, the
        // step returns an error and the connection's message is used. The text is copied into
        // answer here because SQLite frees its own copy at finalize.
        answer = sqlite3_step(statement) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                                                       : sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

// Table cases print as their names in test listings.
template <typename Case>
    requires requires(const Case& testCase) { std::string_view(testCase.name); }
// GoogleTest finds this by argument-dependent lookup. The constraint limits it to types with a
// string-like name member, so Sample, which has none, is not affected.
void PrintTo(const Case& testCase, std::ostream* out) {
    *out << testCase.name;
}

// One key and the value written under it; the keys differ only in case or spacing in places.
struct Sample {
    std::string key;
    PreferenceValue value;
};

const std::vector<Sample>& Samples() {
    // The first three keys differ only by case or a trailing space, so a store that folded or
    // trimmed keys would overwrite one with another. The numbers sit at the edges of their types.
    // The string with a nul is built with its length, 3, because without it the constructor would
    // stop after "a".
    static const std::vector<Sample> samples = {
        {"Coins", 2147483647},
        {"coins", std::numeric_limits<int>::min()},
        {"Coins ", -7},
        {"Attempt", 0},
        {"", 42},
        {"dartUpgradeItemPower", 0.1f},
        {"shieldUpgradeItemPower", -3.75f},
        {"largest", std::numeric_limits<float>::max()},
        {"smallest", std::numeric_limits<float>::denorm_min()},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"name", std::string("Hero")},
        {"empty", std::string()},
        {"unicode", std::string("Ünïcødé ✓")},
        {"embedded nul", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')},
    };
    return samples;
}

void Put(PreferenceStore& store, const Sample& sample) {
    // get_if gives null when the variant holds another type, so exactly one setter runs. A further
    // type added to PreferenceValue would need its own branch, as the last one throws for anything
    // but a string.
    if (const int* number = std::get_if<int>(&sample.value))
        store.SetInt(sample.key, *number);
    else if (const float* real = std::get_if<float>(&sample.value))
        store.SetFloat(sample.key, *real);
    else
        store.SetString(sample.key, std::get<std::string>(sample.value));
}

// None of the samples holds one of these three defaults, so reading one back can only mean that
// the store found nothing of the asked type. The int and float defaults also differ from each
// other, which would expose a conversion between the two.
constexpr int intDefault = 12345;
constexpr float floatDefault = 12345.5f;
const std::string stringDefault = "<default>";

// The sample reads back through its own type, and as the default through the other two.
void ExpectHolds(const PreferenceStore& store, const Sample& sample) {
    SCOPED_TRACE("key \"" + sample.key + "\"");
    const bool isInt = std::holds_alternative<int>(sample.value);
    const bool isFloat = std::holds_alternative<float>(sample.value);
    // The conditional calls std::get only for the type the sample holds, since it would throw for
    // another. For a sample holding -7, GetInt must give -7, GetFloat 12345.5 and GetString
    // "<default>".
    EXPECT_EQ(store.GetInt(sample.key, intDefault), isInt ? std::get<int>(sample.value) : intDefault);
    // EXPECT_EQ compares floats exactly, so 0.1f and the smallest denormal must come back
    // unchanged and not merely close.
    EXPECT_EQ(store.GetFloat(sample.key, floatDefault), isFloat ? std::get<float>(sample.value) : floatDefault);
    EXPECT_EQ(store.GetString(sample.key, stringDefault),
              !isInt && !isFloat ? std::get<std::string>(sample.value) : stringDefault);
}

void ExpectAbsent(const PreferenceStore& store, const std::string& key) {
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_EQ(store.GetInt(key, intDefault), intDefault);
    EXPECT_EQ(store.GetFloat(key, floatDefault), floatDefault);
    EXPECT_EQ(store.GetString(key, stringDefault), stringDefault);
}

// The same behaviour is asked of the memory store and the SQLite store.
struct StoreKind {
    // The name becomes the last part of the test's name, where GoogleTest accepts only letters,
    // digits and underscores.
    const char* name;
    std::function<std::unique_ptr<PreferenceStore>(const fs::path& folder)> open;
};

class AnyStore : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store = GetParam().open(folder.path);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use store
        // without checking it again.
        ASSERT_NE(store, nullptr);
    }
    // Members are destroyed in reverse order: the store closes first, while the log still records
    // and before its folder is removed. Keep store last.
    TempFolder folder;
    LogCapture log;
    std::unique_ptr<PreferenceStore> store;
};

TEST_P(AnyStore, EachTypeRoundTripsAndReadsAsDefaultThroughTheOthers) {
    // All samples are written before the first is read, so a write that disturbed another key's
    // value is caught.
    for (const Sample& sample : Samples()) Put(*store, sample);
    for (const Sample& sample : Samples()) ExpectHolds(*store, sample);
    // Reading a key through the wrong type is ordinary use and must not be logged.
    EXPECT_EQ(log.entries.size(), 0u);
}

TEST_P(AnyStore, AbsentKeyGivesTheCallersDefault) {
    ExpectAbsent(*store, "never written");
    // These calls omit the default, which pins the ones the interface declares.
    EXPECT_EQ(store->GetInt("never written"), 0);
    EXPECT_EQ(store->GetFloat("never written"), 0.0f);
    EXPECT_EQ(store->GetString("never written"), "");
}

TEST_P(AnyStore, WriteReplacesTheValueAndItsType) {
    store->SetInt("k", 1);
    store->SetInt("k", 2);
    EXPECT_EQ(store->GetInt("k"), 2);
    store->SetString("k", "text");
    // A key has one value of one type: after the string is written, GetInt must give its default
    // and not the earlier 2.
    ExpectHolds(*store, {"k", std::string("text")});
    store->SetFloat("k", 2.5f);
    ExpectHolds(*store, {"k", 2.5f});
}

TEST_P(AnyStore, DeleteAllLeavesOnlyDefaultsAndTheStoreStillWorks) {
    for (const Sample& sample : Samples()) Put(*store, sample);
    store->DeleteAll();
    for (const Sample& sample : Samples()) ExpectAbsent(*store, sample.key);
    store->SetInt("Coins", 3);
    EXPECT_EQ(store->GetInt("Coins"), 3);
}

TEST_P(AnyStore, NaNIsRefusedWithAWarningAndTheOldValueKept) {
    store->SetFloat("power", 1.5f);
    store->SetFloat("power", std::nanf(""));
    // NaN is unequal to everything, itself included, so this comparison would also fail if the NaN
    // had been stored.
    EXPECT_EQ(store->GetFloat("power"), 1.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"power\""));
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, AnyStore,
    ::testing::Values(
        StoreKind{"Memory", [](const fs::path&) { return std::make_unique<MemoryPreferenceStore>(); }},
        StoreKind{"Sqlite", [](const fs::path& folder) { return SqlitePreferenceStore::Open(folder / "prefs.db"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A preference file in a folder of its own, with the log recorded.
class PrefsFile : public ::testing::Test {
protected:
    // The initialiser of path reads folder, so folder must be declared before it.
    TempFolder folder;
    fs::path path = folder.path / "prefs.db";
    LogCapture log;
};

TEST_F(PrefsFile, ValuesAndDeleteAllSurviveReopening) {
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    for (const Sample& sample : Samples()) Put(*store, sample);
    // The right-hand side runs first, so the new store opens while the old one still has the file
    // open. The old one closes during the assignment.
    store = SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    for (const Sample& sample : Samples()) ExpectHolds(*store, sample);
    store->DeleteAll();
    store = SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    for (const Sample& sample : Samples()) ExpectAbsent(*store, sample.key);
    EXPECT_EQ(log.entries.size(), 0u);
}

TEST_F(PrefsFile, MissingFoldersAreCreated) {
    // Two levels of folders are missing here, so creating just the last one would not be enough.
    const fs::path nested = folder.path / "data" / "dartfall" / "prefs.db";
    auto store = SqlitePreferenceStore::Open(nested);
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 5);
    EXPECT_TRUE(fs::is_regular_file(nested));
}

// Ways a file at the preference path can be unusable as this store's database.
struct Damage {
    const char* name;
    std::function<void(const fs::path& path)> make;
};

// A sound preference file whose fourth page is then overwritten; with keepLog, later writes
// stay in its write-ahead log, which must be moved along unchanged.
void MakeDamagedPage(const fs::path& path, bool keepLog) {
    {
        // The inner block closes the store before the file's bytes are edited below.
        auto store = SqlitePreferenceStore::Open(path);
        // 300 values of 200 bytes come to 60,000 bytes, well over the 16,384 that four pages of
        // 4096 take, so a fourth page exists to be damaged.
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    if (keepLog) {
        sqlite3* db = nullptr;
        sqlite3_open(path.string().c_str(), &db);
        // The last connection to close normally copies the log into the database and deletes it.
        // This switch, set before the close, leaves the -wal file in place.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(db, "CREATE TABLE later(x); INSERT INTO later VALUES(randomblob(3000));", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_TRUE(fs::exists(path.string() + "-wal"));
    }
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 4u * 4096);
    // Page 4 starts at byte 3 * 4096 = 12288, so bytes 12296 to 13295 change. As many bytes go in
    // as come out, and the file keeps its length.
    bytes.replace(3 * 4096 + 8, 1000, RandomBytes(1000, 7));  // past page 4's header, into its cells
    WriteBytes(path, bytes);
}

void MakeForeignDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.string().c_str(), &db);
    // This is a valid database with a table of the same name but other columns, so neither the
    // file format nor the table's name is enough to tell that it is foreign.
    sqlite3_exec(db, "CREATE TABLE prefs(name TEXT); INSERT INTO prefs VALUES('someone else''s');", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

class DamagedFile : public PrefsFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsMovedAsideByteForByteAndTheStoreStartsFromDefaults) {
    GetParam().make(path);
    // The snapshot must precede Open, which moves these files away.
    const auto before = FilesIn(folder.path);
    ASSERT_EQ(before.count("prefs.db"), 1u);

    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    // The damaged-page cases did store "key1", so this also shows that nothing is carried over
    // from the old file.
    ExpectAbsent(*store, "key1");

    const auto moved = MovedAside(folder.path);
    ASSERT_EQ(moved.size(), 1u);
    const auto after = FilesIn(folder.path);
    for (const auto& [name, bytes] : before) {
        // Side files keep their suffix behind the new name: "prefs.db-wal" becomes moved[0] +
        // "-wal", and "prefs.db" itself adds nothing.
        const std::string movedName = moved[0] + name.substr(std::string("prefs.db").size());
        ASSERT_EQ(after.count(movedName), 1u) << name << " was not moved to " << movedName;
        // The shared-memory index holds no data, and SQLite rebuilds it whenever it opens a log.
        if (name == "prefs.db-shm") continue;
        // Comparing inside EXPECT_TRUE keeps a failure from printing kilobytes of binary data.
        EXPECT_TRUE(after.at(movedName) == bytes) << movedName << " does not hold the bytes of " << name;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, moved[0]));

    // The fresh file at the original path keeps what is written to it.
    store->SetInt("Coins", 9);
    store = SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins"), 9);
    // Still one moved file: the reopened database was accepted as sound and not moved aside in its
    // turn.
    EXPECT_EQ(MovedAside(folder.path).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, DamagedFile,
    ::testing::Values(Damage{"Garbage", [](const fs::path& path) { WriteBytes(path, RandomBytes(5000, 1)); }},
                      Damage{"GarbageWithSideFiles",
                             [](const fs::path& path) {
                                 WriteBytes(path, "not a database at all\n");
                                 // This log is compared byte for byte after the move, so the case
                                 // fails if opening the database rewrites or deletes it first.
                                 WriteBytes(path.string() + "-wal", RandomBytes(700, 2));
                                 WriteBytes(path.string() + "-shm", RandomBytes(300, 3));
                             }},
                      Damage{"DamagedPage", [](const fs::path& path) { MakeDamagedPage(path, false); }},
                      Damage{"DamagedPageWithLog", [](const fs::path& path) { MakeDamagedPage(path, true); }},
                      Damage{"ForeignTable", MakeForeignDatabase}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFile, AnEarlierMovedAsideFileIsNeverReplaced) {
    const std::string first = RandomBytes(2000, 11);
    const std::string second = RandomBytes(2000, 12);
    WriteBytes(path, first);
    // The returned store is a temporary and is gone before the next line overwrites the file. Both
    // moves may fall within the same second and get the same stamp, and then only a counter such
    // as "-2" can keep the names apart.
    ASSERT_NE(SqlitePreferenceStore::Open(path), nullptr);
    WriteBytes(path, second);
    ASSERT_NE(SqlitePreferenceStore::Open(path), nullptr);

    const auto moved = MovedAside(folder.path);
    ASSERT_EQ(moved.size(), 2u);
    const auto files = FilesIn(folder.path);
    // Either pairing is accepted, because sorting by name need not follow the order of the moves.
    EXPECT_TRUE((files.at(moved[0]) == first && files.at(moved[1]) == second) ||
                (files.at(moved[0]) == second && files.at(moved[1]) == first));
}

// Paths where no database can be made; nothing there may be moved or changed.
struct Unusable {
    const char* name;
    std::function<fs::path(const fs::path& folder)> make;
};

class UnusablePath : public PrefsFile, public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusablePath, FallsBackToMemoryWithAnErrorAndTouchesNothing) {
    const fs::path unusable = GetParam().make(folder.path);
    // Taken after make, so the obstacle itself belongs to the expected state.
    const auto before = FilesIn(folder.path);

    // Open reports failure with null, while OpenPreferenceFile turns the same failure into a
    // working store that the game can use.
    EXPECT_EQ(SqlitePreferenceStore::Open(unusable), nullptr);
    auto store = OpenPreferenceFile(unusable);
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 4);
    EXPECT_EQ(store->GetInt("Coins"), 4);

    EXPECT_TRUE(log.Contains(LogLevel::Error, unusable.string()));
    EXPECT_EQ(FilesIn(folder.path), before);
    EXPECT_TRUE(MovedAside(folder.path).empty());
}

INSTANTIATE_TEST_SUITE_P(Prefs, UnusablePath,
                         ::testing::Values(Unusable{"FolderIsAFile",
                                                    [](const fs::path& folder) {
                                                        WriteBytes(folder / "blocker", "keep me");
                                                        // The parent of this path is a regular file, so the
                                                        // folder for the database cannot be created.
                                                        return folder / "blocker" / "prefs.db";
                                                    }},
                                           Unusable{"PathIsAFolder",
                                                    [](const fs::path& folder) {
                                                        fs::create_directory(folder / "prefs.db");
                                                        return folder / "prefs.db";
                                                    }},
                                           Unusable{"NoPathAtAll", [](const fs::path&) { return fs::path(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The process-wide store starts as memory and routes every call to the store set.
TEST_F(PrefsFile, ProcessWideStoreRoutesToTheStoreSet) {
    Prefs::SetStore(nullptr);
    Prefs::SetInt("Coins", 1);
    EXPECT_EQ(Prefs::GetInt("Coins"), 1);

    Prefs::SetStore(OpenPreferenceFile(path));
    // Getting -1 shows that the 1 held in memory was not carried into the newly set store.
    EXPECT_EQ(Prefs::GetInt("Coins", -1), -1);
    Prefs::SetInt("Coins", 7);
    Prefs::SetFloat("dartUpgradeItemPower", 0.5f);
    Prefs::SetString("name", "Hero");
    Prefs::SetStore(nullptr);
    // Setting null starts an empty memory store again, so the 7 written to the file is not seen
    // here.
    EXPECT_EQ(Prefs::GetInt("Coins", -1), -1);

    auto reopened = SqlitePreferenceStore::Open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("Coins"), 7);
    EXPECT_EQ(reopened->GetFloat("dartUpgradeItemPower"), 0.5f);
    EXPECT_EQ(reopened->GetString("name"), "Hero");
    Prefs::SetInt("Coins", 2);
    Prefs::DeleteAll();
    EXPECT_EQ(Prefs::Store().GetInt("Coins", -1), -1);
}

// Each case sets or clears XDG_DATA_HOME and HOME, and puts them back afterwards.
struct Environment {
    const char* name;
    // In both variables null means unset, which differs from set but empty. The cases expect an
    // absolute XDG_DATA_HOME to win, then .local/share under HOME, then an empty path.
    const char* dataHome;
    const char* home;
    const char* expected;
};

class DefaultPath : public ::testing::TestWithParam<Environment> {
protected:
    void SetUp() override {
        for (const char* variable : {"XDG_DATA_HOME", "HOME"})
            if (const char* value = std::getenv(variable)) saved[variable] = value;
        Set("XDG_DATA_HOME", GetParam().dataHome);
        Set("HOME", GetParam().home);
    }
    void TearDown() override {
        for (const char* variable : {"XDG_DATA_HOME", "HOME"})
            Set(variable, saved.count(variable) ? saved[variable].c_str() : nullptr);
    }
    static void Set(const char* variable, const char* value) {
        if (value)
            setenv(variable, value, 1);
        else
            unsetenv(variable);
    }
    std::map<std::string, std::string> saved;
};

TEST_P(DefaultPath, IsInTheUsersDataFolder) { EXPECT_EQ(DefaultPreferencePath(), fs::path(GetParam().expected)); }

INSTANTIATE_TEST_SUITE_P(
    Prefs, DefaultPath,
    ::testing::Values(Environment{"DataHome", "/data", "/home/u", "/data/dartfall/prefs.db"},
                      Environment{"Home", nullptr, "/home/u", "/home/u/.local/share/dartfall/prefs.db"},
                      Environment{"RelativeDataHomeIgnored", "data", "/home/u", "/home/u/.local/share/dartfall/prefs.db"},
                      Environment{"Neither", nullptr, nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The key the writer below stores value under.
std::string WriterKey(int value) { return std::string("k").append(std::to_string(value % 50)); }

// The child writes "k" + i % 50 = i and "count" = i for i = 1, 2, ..., and sends i down the pipe
// once both Set calls have returned. It never stops by itself.
[[noreturn]] void WriteUntilKilled(const fs::path& path, int ackPipe) {
    auto store = SqlitePreferenceStore::Open(path);
    // _exit skips the exit handlers and static destructors that the child inherited from the test
    // process. The codes 2 and 3 tell the two failures apart in the parent's message.
    if (!store) _exit(2);
    // Numbering resumes from the file, not from the last acknowledgement. If 121 was stored but
    // never acknowledged, the next round starts at 122.
    for (int i = store->GetInt("count") + 1;; ++i) {
        // The order matters to the checks in the parent: the key is written before "count", and
        // the number is sent only after both, so "count" can trail its key but not lead it.
        store->SetInt(WriterKey(i), i);
        store->SetInt("count", i);
        if (write(ackPipe, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
}

// Reads acknowledgements until there are `total` or the pipe is closed; false at its end.
bool ReadAcks(int pipe, std::vector<int>& acks, size_t total) {
    int value = 0;
    // Entries already in acks count towards total, and new ones are appended.
    while (acks.size() < total) {
        ssize_t got = 0;
        // A read may return only part of an int, so the loop continues until all its bytes are in.
        // An end or error in the middle drops the partial value.
        for (size_t filled = 0; filled < sizeof value; filled += static_cast<size_t>(got)) {
            got = read(pipe, reinterpret_cast<char*>(&value) + filled, sizeof value - filled);
            if (got <= 0) return false;
        }
        acks.push_back(value);
    }
    return true;
}

TEST_F(PrefsFile, EveryAcknowledgedWriteSurvivesSigkillAndTheFileStaysSound) {
    const unsigned seed = std::random_device{}();
    // The seed is shown on failure so that the same kill points can be drawn again, although the
    // timing of the processes still varies.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> writesBeforeKill(1, 300);
    std::map<std::string, int> acknowledged;  // key -> latest acknowledged value
    int lastAck = 0;

    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(path, fds[1]);
        }
        // The parent must drop its copy of the write end, or the read after the kill would wait
        // forever for an end of file.
        close(fds[1]);
        std::vector<int> acks;
        // False here means that the pipe closed before the target was reached, so the writer quit
        // before it was killed.
        const bool running = ReadAcks(fds[0], acks, writesBeforeKill(random));
        // SIGKILL cannot be caught, so the child gets no chance to close its database.
        kill(child, SIGKILL);
        ReadAcks(fds[0], acks, std::numeric_limits<size_t>::max());  // what was sent before dying
        close(fds[0]);
        int status = 0;
        // Waiting until the child is gone means that the checks below do not race with its last
        // writes.
        waitpid(child, &status, 0);
        ASSERT_TRUE(running && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;

        // Keys repeat every 50 numbers, so 21 and 71 share "k21". The acknowledgements are in
        // ascending order and the latest one stays.
        for (int value : acks) acknowledged[WriterKey(value)] = value;
        ASSERT_FALSE(acks.empty());
        lastAck = acks.back();

        // The check comes before the store opens the file, so it judges what the kill left behind
        // and not what Open may have made of it.
        ASSERT_EQ(IntegrityCheck(path), "ok");
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_NE(store, nullptr);
        // One write past the last acknowledgement may have landed before the kill.
        const int count = store->GetInt("count", -1);
        EXPECT_TRUE(count == lastAck || count == lastAck + 1) << "count " << count << ", last ack " << lastAck;
        for (const auto& [key, value] : acknowledged) {
            // With a last acknowledgement of 120, "k21" was acknowledged at 71 but may already
            // hold 121. Both lie within 71 to 121 and map back to "k21", whereas 21 would be a
            // lost write.
            const int stored = store->GetInt(key, -1);
            EXPECT_TRUE(stored >= value && stored <= lastAck + 1 && WriterKey(stored) == key)
                << key << " holds " << stored << ", acknowledged " << value;
        }
    }
    // Being killed is not damage: across all rounds, reopening must neither log an error nor move
    // the file aside.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(MovedAside(folder.path).empty());
}

}  // namespace
}  // namespace engine
