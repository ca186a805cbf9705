// Loads "Localisation/<language>" and answers lookups by key.
#include "localisation/Localisation.h"

#include "engine/Log.h"
#include "engine/Resources.h"

// Fills one static key-to-text table from a language's XML file and serves lookups from it. The
// first GetString runs DetectLanguage and then LoadLanguage, in that order because loading reads
// `CurrentLanguage`. Later lookups only search the map until Unload clears the flag.
engine::SystemLanguage Localisation::CurrentLanguage = engine::SystemLanguage::English;
bool Localisation::isLanguageLoaded = false;
std::unordered_map<std::string, std::string> Localisation::stringsDict;

namespace {

std::string ResourcePath(engine::SystemLanguage language) {
    return "Localisation/" + std::string(engine::Device::LanguageName(language));
}

// Fills in the first occurrence of the marker only; text without it comes back unchanged.
std::string Replace(std::string text, const std::string& marker, const std::string& value) {
    if (auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
    return text;
}

}  // namespace

void Localisation::DetectLanguage() {
    CurrentLanguage = engine::Device::Language();
    engine::Log::Info("LoadLanguage: " + std::string(engine::Device::LanguageName(CurrentLanguage)));
}

void Localisation::LoadLanguage() {
    // Cleared first because emplace never overwrites: keys left from an earlier language would win
    // over the new ones.
    stringsDict.clear();
    const std::string languageName(engine::Device::LanguageName(CurrentLanguage));
    std::string path = ResourcePath(CurrentLanguage);
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error(Replace("Файл с языком {0} не найден, загружен стандартный: English", "{0}", languageName));
        // `path` is reassigned too, so parsing and the messages below name the file really read.
        path = ResourcePath(engine::SystemLanguage::English);
        text = engine::Resources::LoadText(path);
    }
    if (text) {
        if (auto document = engine::Resources::ParseXml(*text, path)) {
            // The XPath picks up `string` elements at any depth, so entries may be grouped under
            // other elements.
            for (const pugi::xpath_node& selected : document->select_nodes("//string")) {
                pugi::xml_node entry = selected.node();
                pugi::xml_attribute name = entry.attribute("name");
                if (!name) {
                    engine::Log::Warning("A string without a name in " + path + " is ignored");
                    continue;
                }
                // The first entry for a name wins; a later duplicate is logged and dropped.
                auto [it, added] = stringsDict.emplace(name.value(), engine::Resources::XmlText(entry));
                if (!added)
                    engine::Log::Error(
                        Replace(Replace("Alias '{0}' уже существует в файле {1}", "{0}", name.value()), "{1}", languageName));
            }
        }
    } else {
        engine::Log::Error("The fallback string table " + path + " is missing: every text shows its key");
    }
    // Set even when no table could be read, so a failed load is not retried on every lookup.
    isLanguageLoaded = true;
}

std::string Localisation::GetString(const std::string& searchString, const engine::Object* context) {
    if (!isLanguageLoaded) {
        DetectLanguage();
        LoadLanguage();
    }
    if (auto it = stringsDict.find(searchString); it != stringsDict.end()) return it->second;
    engine::Log::Error("Unknown string: '" + searchString + "'", context);
    // The caret makes a missing text easy to spot on screen: key "play" shows as "^play".
    return "^" + searchString;
}

void Localisation::Unload() {
    stringsDict.clear();
    // Clearing the flag is what makes the next GetString detect the language and load again.
    isLanguageLoaded = false;
    CurrentLanguage = engine::SystemLanguage::English;
}
