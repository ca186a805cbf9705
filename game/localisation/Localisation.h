// The string table of the device language, loaded once on the first lookup.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/Device.h"

namespace engine {
class Object;
}

class Localisation {
public:
    /// The language in use; English until detection runs.
    static engine::SystemLanguage CurrentLanguage;
    static bool isLanguageLoaded;

    /// The text of `searchString` in the device language, or "^" + the key when it is missing.
    static std::string GetString(const std::string& searchString, const engine::Object* context = nullptr);
    /// Sets CurrentLanguage from the device.
    static void DetectLanguage();
    /// (Re)builds the table for CurrentLanguage, falling back to English when its file is missing.
    static void LoadLanguage();
    /// Forgets the table so the next lookup loads again (tests, and a reset of the game).
    static void Unload();

private:
    static std::unordered_map<std::string, std::string> stringsDict;
};
