// The shipped language files: they parse, and English and French hold the same keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/Resources.h"
#include "support/LogCapture.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

std::set<std::string> KeysOf(const std::string& language) {
    std::set<std::string> keys;
    auto document = engine::Resources::LoadXml("Localisation/" + language);
    EXPECT_TRUE(document.has_value()) << language;
    if (!document) return keys;
    for (const pugi::xpath_node& entry : document->select_nodes("//string")) {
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
    EXPECT_FALSE(english.empty());
    EXPECT_EQ(english, french);
    for (const char* key : {"attempts", "level", "max"}) EXPECT_TRUE(english.count(key)) << key;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    engine::Resources::SetRoot("assets/resources");
}

}  // namespace
