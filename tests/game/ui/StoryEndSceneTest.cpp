// The story's ending scene: a level that forces a scene finds it by its default name; its comic
// ends on a card whose button leads home to the main menu.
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
#include "audio/SoundManager.h"
#include "menu/StoryComic.h"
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

// The comic tells the ending picture by picture, typing each caption in the player's language
// over the ending theme, and closes on the end, a thank-you and the way home.
TEST_F(StoryEndScene, LoadsUnderTheForcedSceneNameAndTellsTheEndingUpToTheEndCard) {
    ASSERT_TRUE(projectLoaded);
    testing_support::LogCapture log;
    ASSERT_TRUE(world.Scenes().LoadNow(LevelMapType{}.sceneName));
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    auto* comic = world.FindObjectOfType<StoryComic>();
    ASSERT_NE(comic, nullptr);
    ASSERT_GE(comic->sceneDatas.size(), 4u) << "several pictures";
    ASSERT_NE(SoundManager::Instance.Get(), nullptr);
    EXPECT_EQ(SoundManager::Instance->musicAudio->clip.path, "Music/music_ending");
    engine::Object* card = comic->sceneDatas.back().activeObj.Get();
    ASSERT_NE(card, nullptr) << "the last picture shows the end card";

    Seconds(comic->delay);
    for (const SceneData& picture : comic->sceneDatas) {
        SCOPED_TRACE(picture.message);
        EXPECT_FALSE(card->ActiveInHierarchy() && &picture != &comic->sceneDatas.back()) << "the card comes last";
        Seconds(picture.sceneLengthTime - 0.1f);
        // Typed out in full by the end of its picture.
        EXPECT_EQ(TextNamed("Caption")->text, Localisation::GetString(picture.message));
        Seconds(0.1f);
    }
    EXPECT_TRUE(card->ActiveInHierarchy());
    // Behind the card the hero has walked on, the camera gliding after him.
    engine::Object* hero = world.Find("Character");
    engine::Object* camera = world.Find("Main Camera");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(hero->GetTransform().Position().x, 5.0f);
    EXPECT_NEAR(camera->GetTransform().Position().x, hero->GetTransform().Position().x, 2.0f);
    EXPECT_EQ(TextNamed("Title")->text, Localisation::GetString("the_end"));
    EXPECT_EQ(TextNamed("Thanks")->text, Localisation::GetString("thank_you"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(StoryEndScene, HomeButtonLeadsToTheMainMenuWithoutCostingALife) {
    ASSERT_TRUE(projectLoaded);
    GlobalValue::SaveLives(4);
    ASSERT_TRUE(world.Scenes().LoadNow("story end game"));
    Frames(1);
    // The end card, and its button, come with the last picture.
    const StoryComic& comic = *world.FindObjectOfType<StoryComic>();
    float untilLast = comic.delay;
    for (std::size_t i = 0; i + 1 < comic.sceneDatas.size(); ++i) untilLast += comic.sceneDatas[i].sceneLengthTime;
    Seconds(untilLast + 0.1f);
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
