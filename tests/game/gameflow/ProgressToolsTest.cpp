// The reset and cheat tools: what they store and which scene load they ask for.
#include <gtest/gtest.h>

#include <climits>

#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "gameflow/CheatManager.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/ResetData.h"
#include "support/SceneTest.h"

namespace {

// Runs the reset and cheat components and checks both the stored progress and how often the menu
// scene was built. The constructor loads "MainMenu" once, so menuBuilds starts at 1 and a value of
// 2 means one reload. Reloads happen in later frames and not inside the call, so tests step the
// world before they expect the second build.
struct ProgressTools : testing_support::SceneTest {
    int menuBuilds = 0;

    ProgressTools() {
        world.Scenes().SetBuildList({"MainMenu"});
        world.Scenes().SetBuilder("MainMenu", [this](engine::World&) { ++menuBuilds; });
        world.Scenes().LoadNow("MainMenu");
    }
};

// The saved values are gone as soon as Reset returns, while the count is still 1. The reload has
// finished within the five frames that follow.
TEST_F(ProgressTools, ResetWipesEverythingAndReloadsOverFrames) {
    GlobalValue::SavedCoins(5);
    GlobalValue::LevelHighest(7);
    world.CreateObject("reset")->AddComponent<ResetData>()->Reset();
    EXPECT_EQ(GlobalValue::SavedCoins(), 99999);  // the key is gone
    EXPECT_EQ(GlobalValue::LevelHighest(), 1);
    EXPECT_EQ(menuBuilds, 1);
    Frames(5);
    EXPECT_EQ(menuBuilds, 2);
}

TEST_F(ProgressTools, UnlockAllOpensEveryWorldAndLevel) {
    world.CreateObject("reset")->AddComponent<ResetData>()->UnlockAll();
    EXPECT_EQ(engine::Prefs::GetInt("WorldReached"), INT_MAX);
    EXPECT_EQ(GlobalValue::LevelHighest(), 9999);
}

// The frame fills the labels for the first time, but Add_Gold and Add_Lives refresh them at once:
// 10 + 90 = 100 with no frame between. Lives start from the unsaved default of 6, so taking 10
// away stops at 0.
TEST_F(ProgressTools, CheatsGrantAndShowProgress) {
    engine::Prefs::SetInt(CheatManager::kDeveloperMode, 1);
    engine::Object* panel = world.CreateObject("cheats");
    auto* gold = world.CreateObject("gold", &panel->GetTransform())->AddComponent<engine::Text>();
    auto* lives = world.CreateObject("lives", &panel->GetTransform())->AddComponent<engine::Text>();
    auto* cheats = panel->AddComponent<CheatManager>();
    cheats->goldText = gold;
    cheats->livesText = lives;
    GlobalValue::SavedCoins(10);
    Frames(1);
    EXPECT_EQ(gold->text, "Gold : 10");
    EXPECT_EQ(lives->text, "Lives : 6");
    cheats->Add_Gold(90);
    cheats->Add_Lives(-10);
    EXPECT_EQ(gold->text, "Gold : 100");
    EXPECT_EQ(lives->text, "Lives : 0");  // lives never go below zero
    // Progress is stored during the call, and the menu is built again in the next frame.
    cheats->UnlockLevels();
    EXPECT_EQ(GlobalValue::LevelHighest(), 30);
    Frames(1);
    EXPECT_EQ(menuBuilds, 2);  // reloaded at the end of that frame
}

}  // namespace
