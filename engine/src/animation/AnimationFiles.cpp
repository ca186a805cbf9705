// Finding and parsing the JSON files of clips and controllers, and the once-only warnings.
#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/animation/AnimationClip.h"
#include "engine/data/ObjectFile.h"

namespace engine {

// Turns a JSON file below the resources root into one shared object per path, and gives its
// readers checked access to keys. LoadShared finds, reads and parses the file, hands the JSON
// object to the caller's build function and keeps only a weak reference to the result. The key
// readers report a value of the wrong type and carry on with a fallback, so one bad value does not
// lose the file. The two warning functions share one set of keys, so a key logged by either is
// silent in both afterwards.
void WarnOnce::operator()(const std::string& key, std::string_view message, const Object* context) const {
    if (seen_.insert(key).second) Log::Warning(message, context);
}

void WarnOnce::Error(const std::string& key, std::string_view message, const Object* context) const {
    if (seen_.insert(key).second) Log::Error(message, context);
}

namespace detail {

std::shared_ptr<void> LoadShared(std::string_view path, std::string_view kind, AnimationCache& cache,
                                 const std::function<std::shared_ptr<void>(const Json&, const std::string&)>& build) {
    const auto found = Resources::FindFile(path, {".json"});
    if (!found) {
        Log::Error("No " + std::string(kind) + " file '" + std::string(path) + "' (tried .json) below '" +
                   Resources::Root().string() + "'");
        return nullptr;
    }
    const std::string file = found->lexically_relative(Resources::Root()).generic_string();
    // Keyed by the whole path: another resources root holds other files of the same names.
    std::weak_ptr<void>& cached = cache[found->lexically_normal().string()];
    // The cache holds no object alive: once the last user lets go, the next load reads the file
    // again.
    if (auto shared = cached.lock()) return shared;
    const auto text = Resources::LoadText(file);
    if (!text) {
        Log::Error(file + ": the " + std::string(kind) + " cannot be read");
        return nullptr;
    }
    const auto json = ParseJson(*text, file);
    if (!json) return nullptr;
    if (!json->is_object()) {
        Log::Error(file + ": " + std::string(kind) + " files hold one JSON object, got " + json->type_name());
        return nullptr;
    }
    auto made = build(*json, file);
    // Null from build leaves the entry empty, so a failed file is tried again on the next call.
    cached = made;
    return made;
}

// Only reports: the caller reads its known keys as usual, so a misspelt optional key shows up here
// and its default applies.
void ReportUnknownKeys(const Json& object, std::initializer_list<std::string_view> known, const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        bool listed = false;
        for (std::string_view k : known) listed = listed || k == key;
        if (!listed) Log::Error(where + ": unknown key \"" + key + "\" (ignored)");
    }
}

namespace {
// A missing key gives the fallback silently, a wrong type gives it with an error. Nothing is
// converted: the string "2" is no number.
template <class T>
T ValueAt(const Json& object, const char* key, const T& fallback, bool (Json::*is)() const noexcept,
          const char* expected, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!((*it).*is)()) {
        Log::Error(where + ": \"" + key + "\" must be " + expected + ", got " + it->type_name());
        return fallback;
    }
    return it->template get<T>();
}
}  // namespace

std::string StringAt(const Json& object, const char* key, const std::string& fallback, const std::string& where) {
    return ValueAt<std::string>(object, key, fallback, &Json::is_string, "a string", where);
}

bool BoolAt(const Json& object, const char* key, bool fallback, const std::string& where) {
    return ValueAt<bool>(object, key, fallback, &Json::is_boolean, "true or false", where);
}

// Whole numbers and fractions both pass, so 2 and 2.5 are equally good.
float NumberAt(const Json& object, const char* key, float fallback, const std::string& where) {
    return ValueAt<float>(object, key, fallback, &Json::is_number, "a number", where);
}

}  // namespace detail
}  // namespace engine
