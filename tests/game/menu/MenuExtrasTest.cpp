// The main menu's extras in the shipped scenes: the title logo in the player's language, the
// practice button (the practice map, played to its flag, then home), and the developer's cheat
// strip, which no player sees or triggers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameflow/CheatManager.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"
#include "menu/MainMenuHomeScene.h"
#include "menu/SettingsPanel.h"
#include "support/LogCapture.h"
#include "support/ShippedScene.h"
#include "ui/Menu_StartScreen.h"

namespace {

// Plays the menu extras in the shipped scenes and compares what ends up on screen, in the saved
// values and in the log. Each test sets the device language or the developer preference before it
// loads the project, then opens a scene, waits for the start menu and presses buttons or calls
// their handlers. Objects are looked up by name again after each reload instead of being kept. The
// log capture belongs to the fixture, so it covers loading as well as play.
class MenuExtras : public shipped_scene::ShippedScene {
protected:
    // Keeps the game running until the start menu is visible, up to the limit of 10, and returns
    // false if it never shows. The instance is checked in each round because it can still be empty
    // while the scene comes up.
    bool InStartMenu() {
        return RunUntil([&] {
            MainMenuHomeScene* home = MainMenuHomeScene::Instance.Get();
            return home && home->StartMenu && home->StartMenu->ActiveInHierarchy();
        }, 10);
    }
    // The object named `name` among every live one, active or not.
    engine::Object* Named(const std::string& name) {
        // The first match wins. Objects waiting to be destroyed are skipped, so a leftover of the
        // scene just closed is not mistaken for the new one.
        for (engine::Object* o : world.AllObjects())
            if (o->Name() == name && !o->IsPendingDestroy()) return o;
        return nullptr;
    }
    // Returns a short text instead of failing when the logo or its image is missing, so the
    // comparison in the test prints the reason.
    std::string LogoShown() {
        engine::Object* logo = Named("Logo");
        if (!logo) return "no logo";
        const engine::Image* image = logo->GetComponent<engine::Image>();
        return image ? image->sprite.path : "no image";
    }
    // Collects every entry above plain information, one to a line, as the message of a failed log
    // check.
    std::string Problems() const {
        std::string out;
        for (const auto& e : log.entries)
            if (e.level != engine::LogLevel::Info) out += "\n  " + e.message;
        return out;
    }

    testing_support::LogCapture log;
};

struct LogoCase {
    const char* name;
    const char* scene;
    engine::SystemLanguage language;
    const char* logo;
};
std::ostream& operator<<(std::ostream& os, const LogoCase& c) { return os << c.name; }

class LogoLanguage : public MenuExtras, public testing::WithParamInterface<LogoCase> {};

TEST_P(LogoLanguage, ShowsTheLogoOfTheDevicesLanguage) {
    // Set before loading, so the first scene already comes up in this language.
    engine::Device::SetLanguageOverride(GetParam().language);
    ASSERT_TRUE(LoadProject());
    ASSERT_TRUE(world.Scenes().LoadNow(GetParam().scene));
    Run(2);
    EXPECT_EQ(LogoShown(), GetParam().logo);
    const engine::Image* image = Named("Logo")->GetComponent<engine::Image>();
    // The check above compares only the path; this one shows that a picture is really found there.
    EXPECT_NE(image->sprite.Get(), nullptr) << "the picture loads";
}

// German has no logo among these cases and falls back to the English one. The splash is covered as
// well because it shows the logo too.
INSTANTIATE_TEST_SUITE_P(MenuExtras, LogoLanguage,
                         testing::Values(LogoCase{"MenuEnglish", "MainMenu", engine::SystemLanguage::English, "Art/Menu/LogoEn"},
                                         LogoCase{"MenuFrench", "MainMenu", engine::SystemLanguage::French, "Art/Menu/LogoFr"},
                                         LogoCase{"MenuGerman", "MainMenu", engine::SystemLanguage::German, "Art/Menu/LogoEn"},
                                         LogoCase{"SplashEnglish", "Splash", engine::SystemLanguage::English, "Art/Menu/LogoEn"},
                                         LogoCase{"SplashFrench", "Splash", engine::SystemLanguage::French, "Art/Menu/LogoFr"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuExtras, TheLanguageButtonSwitchesTheLogoAndThePanelsLabels) {
    engine::Device::SetLanguageOverride(engine::SystemLanguage::English);
    ASSERT_TRUE(LoadProject());
    ASSERT_TRUE(world.Scenes().LoadNow("MainMenu"));
    ASSERT_TRUE(InStartMenu());
    EXPECT_EQ(LogoShown(), "Art/Menu/LogoEn");
    MainMenuHomeScene::Instance->OpenSettings(true);
    Run(2);
    engine::Text* title = Named("Settings")->GetComponentInChildren<engine::Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Settings");

    // Two presses: the first goes from following the device to English, the second to French. The
    // names only label a failure.
    for (const char* language : {"English", "French"}) {  // from the device's language on
        Named("Language")->GetComponent<engine::Button>()->Click();
        Run(3);
        // Each press brings the menu back to its start, so Settings must be opened again before
        // the next press or check.
        ASSERT_TRUE(InStartMenu()) << language;
        MainMenuHomeScene::Instance->OpenSettings(true);
        Run(2);
    }
    EXPECT_EQ(LogoShown(), "Art/Menu/LogoFr");
    MainMenuHomeScene::Instance->OpenSettings(true);
    Run(2);
    EXPECT_EQ(Named("Settings")->GetComponentInChildren<engine::Text>()->text, "Réglages");
    // Opens the shop so that its labels are active, since the loop below looks only at visible
    // texts.
    MainMenuHomeScene::Instance->OpenShop(true);
    Run(2);
    // A label that still reads like its key has found no translation.
    for (const char* label : {"shop_life", "shop_upgrades", "back"})
        for (engine::Object* o : world.AllObjects())
            if (const engine::Text* text = o->GetComponent<engine::Text>(); text && o->ActiveInHierarchy())
                EXPECT_NE(text->text, label) << o->Name() << " shows its key";
}

TEST_F(MenuExtras, PracticeOpensThePracticeMapWhoseFlagLeadsBackToTheMainMenu) {
    ASSERT_TRUE(LoadProject());
    ASSERT_TRUE(world.Scenes().LoadNow("MainMenu"));
    ASSERT_TRUE(InStartMenu());
    // Any value other than -1 will do here; the check after the scene change shows that practice
    // replaced it.
    GlobalValue::levelPlaying = 3;  // the level played last
    // A recognisable progress value, so a practice win that raised it would show at the end.
    GlobalValue::LevelHighest(4);
    engine::Object* practice = world.Find("Practice");
    ASSERT_NE(practice, nullptr);
    practice->GetComponent<engine::Button>()->Click();
    // The script's frames count from the start of this scene, so the test must have arrived before
    // the keys are queued.
    ASSERT_TRUE(InScene("Playing"));
    // Run right: over the pit, up the steps, onto the two planks and the block, down to the flag
    // under the hanging wall. Frames count from the gameplay scene's first.
    Script("0 down Right\n196 down Up\n216 up Up\n342 down Up\n362 up Up\n400 down Up\n420 up Up\n");
    EXPECT_EQ(GlobalValue::levelPlaying, -1);
    EXPECT_NE(Named("Practice Map"), nullptr) << "the practice map, not a map of a numbered level";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << Problems();
    const Menu_StartScreen* start = world.FindObjectOfType<Menu_StartScreen>();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->worldTxt);
    EXPECT_EQ(start->worldTxt->text, "TEST GAMEPLAY");
    // GameManager is checked for null first, because this condition is evaluated on every round of
    // the wait.
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance && GameManager::Instance->State == GameManager::GameState::Finish; }, 30))
        << "the hero reaches the flag";
    // Finish alone would also fit a normal level; arriving in the menu is what tells practice
    // apart.
    ASSERT_TRUE(InScene("MainMenu", 10)) << "the flag leads home, not to a next level";
    EXPECT_EQ(GlobalValue::LevelHighest(), 4) << "practice opens no level";
}

struct CheatCase {
    const char* name;
    int developerMode;  // -1: never set
    bool works;
};
std::ostream& operator<<(std::ostream& os, const CheatCase& c) { return os << c.name; }

class Cheats : public MenuExtras, public testing::WithParamInterface<CheatCase> {};

TEST_P(Cheats, OnlyADevelopersMachineSeesAndUsesThem) {
    // With -1 the preference is not written at all, which is a different case from a stored 0.
    if (GetParam().developerMode >= 0) engine::Prefs::SetInt(CheatManager::kDeveloperMode, GetParam().developerMode);
    ASSERT_TRUE(LoadProject());
    ASSERT_TRUE(world.Scenes().LoadNow("MainMenu"));
    ASSERT_TRUE(InStartMenu());
    GlobalValue::SavedCoins(50);
    MainMenuHomeScene::Instance->OpenSettings(true);
    Run(2);
    // Named also finds inactive objects, so the strip can be examined even when it is hidden.
    engine::Object* strip = Named("Cheats");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->ActiveInHierarchy(), GetParam().works);
    CheatManager* cheats = strip->GetComponent<CheatManager>();
    ASSERT_NE(cheats, nullptr);
    // Called directly, past the hidden buttons, so the refusal has to come from the method itself.
    // With developer mode on, 50 + 1000 gives 1050.
    cheats->Add_Gold(1000);
    EXPECT_EQ(GlobalValue::SavedCoins(), GetParam().works ? 1050 : 50);
    if (GetParam().works) {
        EXPECT_EQ(Named("Gold")->GetComponent<engine::Text>()->text, "Gold : 1050");
        // Stops here because UnlockLevels would really change the progress on a developer's
        // machine.
        return;
    }
    cheats->UnlockLevels();
    EXPECT_EQ(GlobalValue::LevelHighest(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Cheat UnlockLevels ignored"));
}

// The value 2 shows that only exactly 1 turns the cheats on, not just any value other than zero.
INSTANTIATE_TEST_SUITE_P(MenuExtras, Cheats,
                         testing::Values(CheatCase{"APlayersMachine", -1, false}, CheatCase{"TurnedOff", 0, false},
                                         CheatCase{"OtherValue", 2, false}, CheatCase{"ADevelopersMachine", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
