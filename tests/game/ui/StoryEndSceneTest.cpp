// The story's ending scene: a level that forces a scene finds it by its default name, and its
// button leads home to the main menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/Project.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"
#include "localisation/Localisation.h"
#include "support/LogCapture.h"
#include "support/SceneTest.h"
#include "ui/MenuManager.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

class StoryEndScene : public testing_support::SceneTest {
protected:
    StoryEndScene() {
        projectLoaded = engine::LoadProject(world, std::filesystem::path(DARTFALL_ASSETS_DIR) / "scenes.json");
        world.Scenes().SetBuilder("MainMenu", [](engine::World& w) { w.CreateObject("MainMenuRoot"); });
    }
    engine::Text* TextNamed(const std::string& name) {
        engine::Object* o = world.Find(name);
        return o ? o->GetComponent<engine::Text>() : nullptr;
    }

    bool projectLoaded = false;
};

TEST_F(StoryEndScene, LoadsUnderTheForcedSceneNameAndShowsTheEnding) {
    ASSERT_TRUE(projectLoaded);
    testing_support::LogCapture log;
    ASSERT_TRUE(world.Scenes().LoadNow(LevelMapType{}.sceneName));
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    ASSERT_NE(TextNamed("Title"), nullptr);
    EXPECT_EQ(TextNamed("Title")->text, Localisation::GetString("the_end"));
    EXPECT_EQ(TextNamed("Thanks")->text, Localisation::GetString("thank_you"));
}

TEST_F(StoryEndScene, HomeButtonLeadsToTheMainMenuWithoutCostingALife) {
    ASSERT_TRUE(projectLoaded);
    GlobalValue::SaveLives(4);
    ASSERT_TRUE(world.Scenes().LoadNow("story end game"));
    Frames(1);
    engine::Object* home = world.Find("Home");
    ASSERT_NE(home, nullptr);
    home->GetComponent<engine::Button>()->Click();
    Frames(10);
    EXPECT_EQ(world.Scenes().ActiveName(), "MainMenu");
    EXPECT_NE(world.Find("MainMenuRoot"), nullptr);
    EXPECT_TRUE(MenuManager::isBackFromLevel);
    EXPECT_EQ(GlobalValue::SaveLives(), 4);
}

}  // namespace
