// The preference store: saved integers, floats and strings by key, in memory or in a SQLite file.
#pragma once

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

/// A store in one SQLite file; every write is its own committed transaction, so a value whose
/// Set call returned survives the process being killed. A read or write that fails is logged as
/// an error naming the file and the key; a stored value of no preference type (edited by hand)
/// reads as absent, with a warning.
class SqlitePreferenceStore : public PreferenceStore {
public:
    /// Opens or creates the file, creating its folder. A file SQLite cannot read or that fails
    /// its integrity check is renamed "<name>.corrupt-<date>-<time>" (with its side files) and
    /// replaced by a fresh one, with an error naming both. None when no usable database can be
    /// had at path (or path is empty), with the reason logged.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& path);
    /// Closes the file.
    ~SqlitePreferenceStore() override;

    /// Removes every key.
    void DeleteAll() override;

protected:
    std::optional<PreferenceValue> Read(std::string_view key) const override;
    void Write(std::string_view key, const PreferenceValue& value) override;

private:
    struct Connection;
    explicit SqlitePreferenceStore(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection;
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

}  // namespace Prefs
}  // namespace engine
