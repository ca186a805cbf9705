// The shipped scenes in a first start: the splash opens the menu, level 1's button opens the story,
// the story opens level 1, its home button comes back to the world choice; and the back key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Device.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "gameflow/GlobalValue.h"
#include "menu/BackButton.h"
#include "menu/KeyBindingPanel.h"
#include "menu/MainMenuHomeScene.h"
#include "menu/MainMenu_Level.h"
#include "menu/StoryComic.h"
#include "support/ShippedScene.h"
#include "ui/MenuManager.h"

namespace {

// Walks the shipped scenes as a player would in a first start and checks which scene and which
// panel is showing after each step. Most steps call the handler behind a button and then let
// frames run; the Escape test sends scripted key presses instead. Waits check that the menu's
// instance exists before Home() is used, since Home() dereferences it. Progress that a scene reads
// while opening is saved before that scene is loaded.
class MenuFlow : public shipped_scene::ShippedScene {
protected:
    // Needs the parents to be active too, so a panel inside a hidden parent counts as not shown.
    static bool Up(const engine::Ref<engine::Object>& o) { return o && o->ActiveInHierarchy(); }
    MainMenuHomeScene& Home() { return *MainMenuHomeScene::Instance; }
};

TEST_F(MenuFlow, SplashMenuStoryLevelAndHomeBackToTheWorldChoice) {
    ASSERT_TRUE(LoadProject());
    ASSERT_EQ(world.Scenes().BuildList().front(), "Splash") << "a first start opens the splash";
    ASSERT_TRUE(world.Scenes().LoadNow("Splash"));
    Run(60);
    EXPECT_EQ(world.Scenes().ActiveName(), "Splash") << "the splash stays its two seconds";
    ASSERT_TRUE(InScene("MainMenu"));
    ASSERT_TRUE(RunUntil([&] { return MainMenuHomeScene::Instance && Up(Home().StartMenu); }, 10))
        << "the start menu shows once the welcome sound has played";
    EXPECT_FALSE(Up(Home().WorldsChoose));

    Home().OpenWorldChoose();
    Run(2);
    ASSERT_TRUE(Up(Home().WorldsChoose));
    // Buttons are matched by level number and not by position, and the test stops if level 1 has
    // none.
    MainMenu_Level* first = nullptr;
    for (MainMenu_Level* button : world.FindObjectsOfType<MainMenu_Level>())
        if (button->levelNumber == 1) first = button;
    ASSERT_NE(first, nullptr);
    // The loading screen must be up right after the press, before any frame has run.
    first->LoadScene();
    EXPECT_TRUE(Up(Home().LoadingScreen));
    ASSERT_TRUE(InScene("story1")) << "the first level opens with the story";
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
    Run(90);
    StoryComic* story = world.FindObjectOfType<StoryComic>();
    ASSERT_NE(story, nullptr);
    story->Skip();
    story->Skip();  // a second press while loading changes nothing
    ASSERT_TRUE(InScene("Playing"));
    EXPECT_EQ(GlobalValue::levelPlaying, 1);

    Run(10);
    ASSERT_NE(MenuManager::Instance.Get(), nullptr);
    MenuManager::Instance->HomeScene();
    ASSERT_TRUE(InScene("MainMenu"));
    ASSERT_TRUE(RunUntil([&] { return MainMenuHomeScene::Instance && Up(Home().WorldsChoose); }, 10))
        << "the home button opens the menu on the world choice";
    EXPECT_FALSE(Up(Home().StartMenu));
    // The flag is static and outlives the scene, so it has to be down again once the menu has
    // opened on the world choice.
    EXPECT_FALSE(MainMenuHomeScene::isBack);
}

TEST_F(MenuFlow, TheBackKeyClosesTheShopTheSettingsTheWorldChoiceThenTogglesTheQuitPrompt) {
    ASSERT_TRUE(LoadProject());
    ASSERT_TRUE(world.Scenes().LoadNow("MainMenu"));
    ASSERT_TRUE(RunUntil([&] { return MainMenuHomeScene::Instance && Up(Home().StartMenu); }, 10));
    BackButton* back = world.FindObjectOfType<BackButton>();
    ASSERT_NE(back, nullptr);
    // Calls the back handler directly and runs one frame so that its effect can be seen.
    const auto press = [&] {
        back->BackButtonLogic();
        Run(1);
    };
    Home().OpenShop(true);
    Run(1);
    press();
    EXPECT_FALSE(Up(Home().Shop));
    EXPECT_TRUE(Up(Home().StartMenu));
    Home().OpenSettings(true);
    Run(1);
    press();
    EXPECT_FALSE(Up(Home().Settings));
    Home().OpenWorldChoose();
    Run(1);
    press();
    EXPECT_FALSE(Up(Home().WorldsChoose));
    EXPECT_TRUE(Up(Home().StartMenu));
    // With every panel closed, the same key opens the quit prompt, and the next press closes it.
    press();
    EXPECT_TRUE(Up(Home().exitPanel));
    press();
    EXPECT_FALSE(Up(Home().exitPanel));
}

TEST_F(MenuFlow, TheGameCompletedPanelGreetsOnceWhenEveryShippedLevelIsPassedAndTheStockIsSeededOnce) {
    ASSERT_TRUE(LoadProject());
    // The bound follows the levels that are shipped and can never exceed the fixed constant.
    const int completed = MainMenuHomeScene::CompletedLevel();
    EXPECT_GT(completed, 1);
    EXPECT_LE(completed, MainMenuHomeScene::kCompletedLevel);
    GlobalValue::LevelHighest(completed);
    ASSERT_TRUE(world.Scenes().LoadNow("MainMenu"));
    Run(2);
    EXPECT_TRUE(Up(Home().finishGame));
    EXPECT_EQ(GlobalValue::SaveLives(), 3) << "the first-run stock";
    // Changed from the seeded 3, so a second seeding would be noticed as a fall from 7 back to 3.
    GlobalValue::SaveLives(7);
    ASSERT_TRUE(world.Scenes().LoadNow("MainMenu"));
    Run(2);
    EXPECT_FALSE(Up(Home().finishGame)) << "never again";
    EXPECT_EQ(GlobalValue::SaveLives(), 7) << "a second visit does not seed again";
}

TEST_F(MenuFlow, EscapeWhileAKeyIsAwaitedCancelsTheWaitThenClosesTheKeysPanelThenTheSettings) {
    ASSERT_TRUE(LoadProject());
    ASSERT_TRUE(world.Scenes().LoadNow("MainMenu"));
    ASSERT_TRUE(RunUntil([&] { return MainMenuHomeScene::Instance && Up(Home().StartMenu); }, 10));
    Home().OpenSettings(true);
    // Taken from the back button itself, so the test watches the very panel that the key is going
    // to close.
    KeyBindingPanel* keys = world.FindObjectOfType<BackButton>()->keyBindings.Get();
    ASSERT_NE(keys, nullptr);
    keys->Open();
    keys->Listen(3);
    // The presses fall on frames 2, 20 and 40. The runs below stop at frames 10, 30 and 50, so
    // exactly one press lies before each group of checks.
    Script("2 tap Escape\n20 tap Escape\n40 tap Escape");
    Run(10);
    // -1 means that no key is being waited for.
    EXPECT_EQ(keys->listening, -1);
    EXPECT_TRUE(Up(Home().Settings));
    EXPECT_TRUE(keys->GetObject().ActiveSelf()) << "the first Escape only ends the wait";
    Run(20);
    EXPECT_FALSE(keys->GetObject().ActiveSelf());
    EXPECT_TRUE(Up(Home().Settings));
    Run(20);
    EXPECT_FALSE(Up(Home().Settings));
    EXPECT_TRUE(Up(Home().StartMenu));
}

}  // namespace
