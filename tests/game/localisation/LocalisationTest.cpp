// The string table: language fallback, duplicate and missing keys, texts as written.
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/World.h"
#include "localisation/LocaliseLogo.h"
#include "localisation/Localisation.h"
#include "localisation/LocalisedTextMesh.h"
#include "localisation/LocalisedUIInChildren.h"
#include "localisation/LocalisedUIText.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::LogLevel;
using engine::SystemLanguage;

// Gives each test a temporary resources folder with two small language files, then looks strings
// up directly or through components in a World. The loaded table, the resource root and the
// language override are static state, so the constructor starts from an unloaded table and the
// destructor resets all three. A test must choose its language before the first lookup, since that
// lookup loads the table and later ones reuse it. Messages are checked through the log capture,
// which lives as long as the fixture.
struct LocalisationFixture : testing::Test {
    testing_support::TempDir resources;
    testing_support::LogCapture log;

    LocalisationFixture() {
        // Holds "level" twice, one entry inside a group with a line break in its text, and no
        // "max"; the tests below rely on each of these.
        resources.Write("Localisation/English.xml",
                        "<resources>\n"
                        "  <string name=\"attempts\">Attempts</string>\n"
                        "  <string name=\"level\">Level</string>\n"
                        "  <string name=\"level\">Stage</string>\n"
                        "  <group><string name=\"story\">Once upon\na time</string></group>\n"
                        "</resources>\n");
        resources.Write("Localisation/French.xml", "<r><string name=\"level\">Niveau</string></r>");
        engine::Resources::SetRoot(resources.Path());
        // Drops a table left by an earlier test, so that the next lookup reads the files written
        // above.
        Localisation::Unload();
    }
    // The body runs before the members are destroyed, so the root no longer points at the
    // temporary folder when that goes.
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
    // Choosing the language loads nothing by itself; the lookup on the next line does.
    EXPECT_FALSE(Localisation::isLanguageLoaded);
    EXPECT_EQ(Localisation::GetString("level"), "Niveau");
    EXPECT_TRUE(Localisation::isLanguageLoaded);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LoadLanguage: French"));
}

TEST_F(LocalisationTable, MissingLanguageFileFallsBackToEnglishButKeepsTheLanguage) {
    // The fixture writes no Russian file, so the lookup has to take its text from the English one.
    UseLanguage(SystemLanguage::Russian);
    EXPECT_EQ(Localisation::GetString("attempts"), "Attempts");
    EXPECT_EQ(Localisation::CurrentLanguage, SystemLanguage::Russian);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Файл с языком Russian не найден, загружен стандартный: English"));
}

TEST_F(LocalisationTable, FirstDuplicateWinsAndTheSecondIsReportedOnce) {
    UseLanguage(SystemLanguage::English);
    EXPECT_EQ(Localisation::GetString("level"), "Level");
    // The second "level" entry, "Stage", accounts for the single error; the nested entry and the
    // lookup itself must log none.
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
    // The entry sits inside a group, not directly under the root, so this also shows that the
    // search goes below the first level.
    EXPECT_EQ(Localisation::GetString("story"), "Once upon\na time");
}

TEST_F(LocalisationTable, LoadsOncePerRun) {
    UseLanguage(SystemLanguage::English);
    Localisation::GetString("level");
    resources.Write("Localisation/English.xml", "<r><string name=\"level\">Changed</string></r>");
    // Without this, the old text could come from the resource cache, and the test would not show
    // that the table itself is kept.
    engine::Resources::ClearCache();
    EXPECT_EQ(Localisation::GetString("level"), "Level");
}

TEST_F(LocalisationTable, ComponentsTranslateTheirTextsWhenTheyStart) {
    UseLanguage(SystemLanguage::French);
    engine::World world;
    engine::Object* sign = world.CreateObject("sign");
    sign->AddComponent<engine::TextMesh>()->text = "level";
    sign->AddComponent<LocalisedTextMesh>();
    engine::Object* label = world.CreateObject("label");
    label->AddComponent<engine::Text>()->text = "level";
    label->AddComponent<LocalisedUIText>();
    world.CreateObject("bare")->AddComponent<LocalisedUIText>();  // no text: nothing happens
    // The texts still hold their keys up to here; this one step must replace them.
    world.Step(1 / 60.0f);
    EXPECT_EQ(sign->GetComponent<engine::TextMesh>()->text, "Niveau");
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "Niveau");
}

TEST_F(LocalisationTable, ListedTextsAreTranslatedAndAnEmptyListIsReported) {
    UseLanguage(SystemLanguage::French);
    engine::World world;
    engine::Object* panel = world.CreateObject("panel");
    // Kept inactive while it is put together, so the list of texts is filled before the component
    // first runs.
    panel->SetActive(false);
    auto* text = world.CreateObject("title", &panel->GetTransform())->AddComponent<engine::Text>();
    text->text = "level";
    panel->AddComponent<LocalisedUIInChildren>()->texts = {text};
    panel->SetActive(true);
    // No step has been run: activating the panel is enough to translate the listed text.
    EXPECT_EQ(text->text, "Niveau");
    // The object is active from the start, so its empty list is reported during this call.
    world.CreateObject("empty")->AddComponent<LocalisedUIInChildren>();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Не выставлен текст!"));
}

TEST_F(LocalisationTable, LogoFollowsTheLanguage) {
    struct Case {
        SystemLanguage language;
        bool useImage;
        const char* expected;
    };
    // German has no logo of its own here and gets the English one; the last case repeats the
    // French one with an Image in place of a SpriteRenderer.
    for (Case c : {Case{SystemLanguage::French, false, "logo-fr"}, Case{SystemLanguage::German, false, "logo-en"},
                   Case{SystemLanguage::French, true, "logo-fr"}}) {
        UseLanguage(c.language);
        engine::World world;
        engine::Object* o = world.CreateObject("logo");
        // Exactly one of the two components is made and the other pointer stays null, so the check
        // at the end must choose by the same flag.
        auto* renderer = c.useImage ? nullptr : o->AddComponent<engine::SpriteRenderer>();
        auto* image = c.useImage ? o->AddComponent<engine::Image>() : nullptr;
        auto* logo = o->AddComponent<LocaliseLogo>();
        // Both paths have to be set before the step, in which the logo picks one.
        logo->_logoFr.path = "logo-fr";
        logo->_logoEn.path = "logo-en";
        world.Step(1 / 60.0f);
        EXPECT_EQ(c.useImage ? image->sprite.path : renderer->sprite.path, c.expected);
    }
}

}  // namespace
