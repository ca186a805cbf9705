// The preference store: saved integers, floats and strings by key, in memory or in a SQLite file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// A stored value; each key holds one value of one type.
using PreferenceValue = std::variant<int, float, std::string>;

/// Typed keys: a read returns the default when the key is absent or holds another type (an int
/// read as a float gives the default), and a write replaces whatever the key held.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    /// The integer under key, else defaultValue.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// The float under key, else defaultValue.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The string under key, else defaultValue.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Stores an integer under key; saved by the time it returns.
    void SetInt(std::string_view key, int value);
    /// Stores a float under key; a NaN is refused with a warning and the key keeps its value.
    void SetFloat(std::string_view key, float value);
    /// Stores a string under key.
    void SetString(std::string_view key, std::string_view value);

    /// Removes every key.
    virtual void DeleteAll() = 0;

    /// Saves what could not be saved yet (the file was locked, read-only or full), if it can be
    /// now; never waits. The world calls it once a frame.
    virtual void Flush() {}
    /// How many keys hold a value that is not saved yet.
    virtual size_t UnsavedCount() const { return 0; }

    /// Writes between BeginBatch and the matching EndBatch are saved together, in one
    /// transaction, when the outermost batch ends: a process killed before then leaves the file
    /// as it was. Batches nest. Use Prefs::Batch rather than calling these.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}

protected:
    /// The value under key, none when absent.
    virtual std::optional<PreferenceValue> Read(std::string_view key) const = 0;
    /// Stores value under key, replacing the old one.
    virtual void Write(std::string_view key, const PreferenceValue& value) = 0;
};

/// A store that lives only as long as the process: for tests, and when no file can be had.
class MemoryPreferenceStore : public PreferenceStore {
public:
    /// Removes every key.
    void DeleteAll() override;

protected:
    std::optional<PreferenceValue> Read(std::string_view key) const override;
    void Write(std::string_view key, const PreferenceValue& value) override;

private:
    std::map<std::string, PreferenceValue, std::less<>> values;
};

/// A store in one SQLite file, read whole when it is opened. Every write is its own committed
/// transaction, so a value whose Set call returned survives the process being killed. A write
/// never waits for the file: when it cannot be saved now (another program holds the lock, the
/// file is read-only, the disk is full) it is kept, reads see it, and Flush saves it once the
/// file takes it; the first failure in a row is logged as a warning. A file that can be read but
/// not written is read all the same, with a warning that changes are not saved yet. A stored
/// value of no preference type (edited by hand) reads as absent, with one warning.
class SqlitePreferenceStore : public PreferenceStore {
public:
    /// Opens or creates the file, creating its folder. A file SQLite cannot read or that fails
    /// its integrity check is renamed "<name>.corrupt-<date>-<time>" (with its side files) and
    /// replaced by a fresh one, with an error naming both. None when no usable database can be
    /// had at path (or path is empty), with the reason logged.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& path);
    /// Saves what is still unsaved, waiting for the file at most kCloseWait; an error names what
    /// could not be saved. Then closes the file.
    ~SqlitePreferenceStore() override;

    /// Removes every key.
    void DeleteAll() override;
    void Flush() override;
    size_t UnsavedCount() const override;
    void BeginBatch() override;
    void EndBatch() override;

    /// The longest a closing store waits for another program's lock.
    static constexpr int kCloseWaitMilliseconds = 2000;
    /// Flush calls between attempts to open a file that could not be written for writing again.
    static constexpr int kReopenEvery = 60;

protected:
    std::optional<PreferenceValue> Read(std::string_view key) const override;
    void Write(std::string_view key, const PreferenceValue& value) override;

private:
    struct Connection;
    struct State;
    explicit SqlitePreferenceStore(std::unique_ptr<State> state);
    // Saves the unsaved keys in one transaction; false (nothing saved) when the file refuses.
    bool Commit();
    // Logs the first failure of a row of them.
    void ReportFailure(std::string_view what);
    std::unique_ptr<State> state;
};

/// The user's preference file: $XDG_DATA_HOME/dartfall/prefs.db, else
/// $HOME/.local/share/dartfall/prefs.db; empty when neither variable holds an absolute path.
std::filesystem::path DefaultPreferencePath();

/// The SQLite store at path or, when none can be had there, a memory store (logged as an error).
std::unique_ptr<PreferenceStore> OpenPreferenceFile(const std::filesystem::path& path);

/// The process-wide store the game reads and writes.
namespace Prefs {

/// The current store; a memory store until one is set.
PreferenceStore& Store();
/// Replaces the current store; none puts back an empty memory store.
void SetStore(std::unique_ptr<PreferenceStore> store);

/// Store().GetInt.
int GetInt(std::string_view key, int defaultValue = 0);
/// Store().GetFloat.
float GetFloat(std::string_view key, float defaultValue = 0.0f);
/// Store().GetString.
std::string GetString(std::string_view key, std::string_view defaultValue = {});
/// Store().SetInt.
void SetInt(std::string_view key, int value);
/// Store().SetFloat.
void SetFloat(std::string_view key, float value);
/// Store().SetString.
void SetString(std::string_view key, std::string_view value);
/// Store().DeleteAll.
void DeleteAll();
/// Store().Flush.
void Flush();

/// Groups the writes made while it lives into one saved transaction of the current store.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    PreferenceStore& store;
};

}  // namespace Prefs
}  // namespace engine
