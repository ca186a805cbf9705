// The shipped language files: they parse, and English and French hold the same keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "support/LogCapture.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

// Compares the keys that the language files define with the keys that the JSON assets use. KeysOf
// reads a language file through engine::Resources, so the root must already point at the shipped
// resources; CollectKeys walks parsed JSON and adds what it finds to a set the caller owns. The
// root is shared state: both tests set it before calling KeysOf and put "assets/resources" back at
// their end.
std::set<std::string> KeysOf(const std::string& language) {
    std::set<std::string> keys;
    auto document = engine::Resources::LoadXml("Localisation/" + language);
    EXPECT_TRUE(document.has_value()) << language;
    // A file that fails to load has already failed the expectation above; the empty set lets the
    // caller carry on without touching an empty optional.
    if (!document) return keys;
    for (const pugi::xpath_node& entry : document->select_nodes("//string")) {
        // The set would silently swallow a repeated key, so the insert result is kept to report
        // it.
        bool added = keys.insert(entry.node().attribute("name").value()).second;
        EXPECT_TRUE(added) << language << " has the key " << entry.node().attribute("name").value() << " twice";
    }
    return keys;
}

TEST(LanguageFiles, EnglishAndFrenchHoldTheSameKeys) {
    testing_support::LogCapture log;
    engine::Resources::SetRoot(std::filesystem::path(DARTFALL_ASSETS_DIR) / "resources");
    std::set<std::string> english = KeysOf("English");
    std::set<std::string> french = KeysOf("French");
    // Two empty sets are equal, so the comparison below would pass with nothing loaded without
    // this check.
    EXPECT_FALSE(english.empty());
    EXPECT_EQ(english, french);
    for (const char* key : {"attempts", "level", "max"}) EXPECT_TRUE(english.count(key)) << key;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    engine::Resources::SetRoot("assets/resources");
}

// Keys typed into the texts that a localiser translates, in every scene and template file.
void CollectKeys(const nlohmann::json& node, std::set<std::string>& keys) {
    if (node.is_array()) {
        for (const auto& item : node) CollectKeys(item, keys);
        return;
    }
    if (!node.is_object()) return;
    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
        // Needs a pass of its own, because the localiser may stand after its text in the component
        // list.
        bool localised = false;
        for (const auto& c : *components)
            localised |= c.value("type", "") == "LocalisedUIText" || c.value("type", "") == "LocalisedTextMesh";
        for (const auto& c : *components) {
            std::string type = c.value("type", "");
            if (localised && (type == "Text" || type == "TextMesh") && c.contains("fields") &&
                c["fields"].contains("text"))
                keys.insert(c["fields"]["text"].get<std::string>());
        }
    }
    // Goes through every member whatever its name, so objects nested at any depth are reached.
    for (const auto& [name, child] : node.items()) CollectKeys(child, keys);
}

TEST(LanguageFiles, EveryKeyTheScenesAndTemplatesUseIsInBothFiles) {
    std::set<std::string> used;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DARTFALL_ASSETS_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions off, a malformed file gives a discarded value that can be reported by
        // path; the last argument allows comments in the JSON.
        nlohmann::json document = nlohmann::json::parse(in, nullptr, false, true);
        ASSERT_FALSE(document.is_discarded()) << entry.path();
        CollectKeys(document, used);
    }
    engine::Resources::SetRoot(std::filesystem::path(DARTFALL_ASSETS_DIR) / "resources");
    std::set<std::string> english = KeysOf("English");
    std::set<std::string> french = KeysOf("French");
    for (const std::string& key : used) {
        EXPECT_TRUE(english.count(key)) << "English.xml lacks " << key;
        EXPECT_TRUE(french.count(key)) << "French.xml lacks " << key;
    }
    engine::Resources::SetRoot("assets/resources");
}

}  // namespace
