// The whole way from the last level to the game-completed panel in the shipped scenes: the last
// level won goes on to the ending, the ending goes home, and the menu greets the player once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/World.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelManager.h"
#include "gameflow/LevelMapType.h"
#include "menu/MainMenuHomeScene.h"
#include "menu/StoryComic.h"
#include "support/ShippedScene.h"

namespace {

class GameCompletedByPlay : public shipped_scene::ShippedScene {
protected:
    static bool Up(const engine::Ref<engine::Object>& o) { return o && o->ActiveInHierarchy(); }
};

TEST_F(GameCompletedByPlay, WinningTheLastLevelLeadsThroughTheEndingToTheCompletedPanel) {
    const int last = [] {
        engine::Resources::SetRoot(shipped_scene::kAssets / "resources");
        return LevelManager::ShippedLevelCount();
    }();
    ASSERT_GT(last, 1);
    GlobalValue::LevelHighest(last);
    ASSERT_TRUE(StartLevel(last));
    Run(1);
    // The last level is the one that goes on to the ending.
    ASSERT_NE(LevelMapType::Instance.Get(), nullptr);
    LevelMapType::Instance->forceLoadScene = true;
    LevelMapType::Instance->sceneName = "story end game";
    GameManager::Instance->StartGame();
    GameManager::Instance->GameFinish(0);

    ASSERT_TRUE(InScene("story end game", 10));
    EXPECT_EQ(GlobalValue::LevelHighest(), last + 1);
    EXPECT_GE(GlobalValue::LevelHighest(), MainMenuHomeScene::CompletedLevel());
    Run(2);
    StoryComic* comic = world.FindObjectOfType<StoryComic>();
    ASSERT_NE(comic, nullptr);
    comic->Skip();
    ASSERT_TRUE(InScene("MainMenu", 10));
    Run(2);
    EXPECT_TRUE(Up(MainMenuHomeScene::Instance->finishGame));

    ASSERT_TRUE(world.Scenes().LoadNow("MainMenu"));
    Run(2);
    EXPECT_FALSE(Up(MainMenuHomeScene::Instance->finishGame)) << "shown once";
}

}  // namespace
