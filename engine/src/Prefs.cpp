// Typed reads and writes over any store, the memory store, and the process-wide store.
#include "engine/Prefs.h"

#include <cmath>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {
namespace {

// The value under key when it has type T, else none.
template <typename T>
std::optional<T> ReadAs(const std::optional<PreferenceValue>& value) {
    // There is no conversion between types: an int 3 read through GetFloat counts as absent and
    // yields the default.
    if (value && std::holds_alternative<T>(*value)) return std::get<T>(*value);
    return std::nullopt;
}

// An environment variable's value when it is an absolute path; relative ones are ignored.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    std::filesystem::path path(value);
    // An empty variable makes an empty path, which is not absolute, so it counts as unset.
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

}  // namespace

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return ReadAs<int>(Read(key)).value_or(defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return ReadAs<float>(Read(key)).value_or(defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto value = ReadAs<std::string>(Read(key));
    // The local value is moved out, and the default is copied only when it is needed.
    return value ? std::move(*value) : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Write(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite would store a NaN as NULL; refusing it keeps every store alike.
    if (std::isnan(value)) {
        // Whatever was stored under the key before stays in place.
        Log::Warning("Preferences: refused to store NaN under \"" + std::string(key) + "\"");
        return;
    }
    Write(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void MemoryPreferenceStore::DeleteAll() { values.clear(); }

std::optional<PreferenceValue> MemoryPreferenceStore::Read(std::string_view key) const {
    auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

void MemoryPreferenceStore::Write(std::string_view key, const PreferenceValue& value) {
    // An existing entry is replaced together with its type, so a key that held an int can hold a
    // string afterwards.
    values.insert_or_assign(std::string(key), value);
}

// The data folder variable wins over the home folder. When neither holds an absolute path the
// result is empty, and callers must expect that.
std::filesystem::path DefaultPreferencePath() {
    if (auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *dataHome / "dartfall" / "prefs.db";
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home / ".local" / "share" / "dartfall" / "prefs.db";
    return {};
}

std::unique_ptr<PreferenceStore> OpenPreferenceFile(const std::filesystem::path& path) {
    // A null result means the file could not be opened. The memory store takes its place, so the
    // caller gets a usable store either way.
    if (auto store = SqlitePreferenceStore::Open(path)) return store;
    Log::Error("Preferences: kept in memory only, so nothing is saved this run");
    return std::make_unique<MemoryPreferenceStore>();
}

namespace Prefs {
namespace {

std::unique_ptr<PreferenceStore>& Current() {
    // Built on first use, so preferences work before SetStore has been called; until then they
    // live in memory only.
    static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    return store;
}

}  // namespace

PreferenceStore& Store() { return *Current(); }

void SetStore(std::unique_ptr<PreferenceStore> store) {
    // Null installs a fresh empty memory store, which is why Store can dereference without a
    // check. The previous store is destroyed here, and references obtained from Store end with it.
    Current() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

int GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void DeleteAll() { Store().DeleteAll(); }
void Flush() { Store().Flush(); }

// The batch holds on to the store it began on, so that EndBatch reaches the same one. SetStore
// must not be called while a Batch is alive.
Batch::Batch() : store(Store()) { store.BeginBatch(); }

// Ending in the destructor closes the batch on early returns and exceptions too.
Batch::~Batch() { store.EndBatch(); }

}  // namespace Prefs
}  // namespace engine
