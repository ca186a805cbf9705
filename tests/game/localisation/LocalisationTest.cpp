// The string table: language fallback, duplicate and missing keys, texts as written.
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Resources.h"
#include "localisation/Localisation.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::LogLevel;
using engine::SystemLanguage;

struct LocalisationFixture : testing::Test {
    testing_support::TempDir resources;
    testing_support::LogCapture log;

    LocalisationFixture() {
        resources.Write("Localisation/English.xml",
                        "<resources>\n"
                        "  <string name=\"attempts\">Attempts</string>\n"
                        "  <string name=\"level\">Level</string>\n"
                        "  <string name=\"level\">Stage</string>\n"
                        "  <group><string name=\"story\">Once upon\na time</string></group>\n"
                        "</resources>\n");
        resources.Write("Localisation/French.xml", "<r><string name=\"level\">Niveau</string></r>");
        engine::Resources::SetRoot(resources.Path());
        Localisation::Unload();
    }
    ~LocalisationFixture() override {
        engine::Device::SetLanguageOverride(std::nullopt);
        Localisation::Unload();
        engine::Resources::SetRoot("assets/resources");
    }
    void UseLanguage(SystemLanguage language) { engine::Device::SetLanguageOverride(language); }
};

using LocalisationTable = LocalisationFixture;

TEST_F(LocalisationTable, LoadsTheDeviceLanguageOnTheFirstLookup) {
    UseLanguage(SystemLanguage::French);
    EXPECT_FALSE(Localisation::isLanguageLoaded);
    EXPECT_EQ(Localisation::GetString("level"), "Niveau");
    EXPECT_TRUE(Localisation::isLanguageLoaded);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LoadLanguage: French"));
}

TEST_F(LocalisationTable, MissingLanguageFileFallsBackToEnglishButKeepsTheLanguage) {
    UseLanguage(SystemLanguage::Russian);
    EXPECT_EQ(Localisation::GetString("attempts"), "Attempts");
    EXPECT_EQ(Localisation::CurrentLanguage, SystemLanguage::Russian);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Файл с языком Russian не найден, загружен стандартный: English"));
}

TEST_F(LocalisationTable, FirstDuplicateWinsAndTheSecondIsReportedOnce) {
    UseLanguage(SystemLanguage::English);
    EXPECT_EQ(Localisation::GetString("level"), "Level");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Alias 'level' уже существует в файле English"));
}

TEST_F(LocalisationTable, MissingKeyShowsACaretAndNamesTheKey) {
    UseLanguage(SystemLanguage::English);
    EXPECT_EQ(Localisation::GetString("max"), "^max");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown string: 'max'"));
}

TEST_F(LocalisationTable, TextsKeepTheirLineBreaksAndNestedEntriesCount) {
    UseLanguage(SystemLanguage::English);
    EXPECT_EQ(Localisation::GetString("story"), "Once upon\na time");
}

TEST_F(LocalisationTable, LoadsOncePerRun) {
    UseLanguage(SystemLanguage::English);
    Localisation::GetString("level");
    resources.Write("Localisation/English.xml", "<r><string name=\"level\">Changed</string></r>");
    engine::Resources::ClearCache();
    EXPECT_EQ(Localisation::GetString("level"), "Level");
}

}  // namespace
