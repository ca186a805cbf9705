// The start screen's and game-over panel's texts, and the missing-coins popup.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "support/GameplayScene.h"
#include "localisation/Localisation.h"
#include "ui/Menu_Gameover.h"
#include "ui/Menu_StartScreen.h"
#include "ui/NotEnoughCoins.h"

namespace {

// Checks the texts that the start screen and game-over panel write, and the opening and closing of
// the missing-coins popup. The first fixture adds a panel with four labels to the gameplay scene;
// the level and attempts are set before Load, because the texts are filled in as the scene starts.
// Expected strings go through Localisation, so they follow the language in use.
class Menu_StartScreenTest : public testing_support::GameplayScene {
protected:
    void Build(engine::World& w) override {
        GameplayScene::Build(w);
        engine::Object* panel = w.CreateObject("StartTexts");
        screen = panel->AddComponent<Menu_StartScreen>();
        for (auto* slot : {&screen->attempts, &screen->worldTxt, &screen->levelNum, &screen->levelFinishNum}) {
            auto* text = w.CreateObject("Text", &panel->GetTransform())->AddComponent<engine::Text>();
            // A visible placeholder shows up in a failed comparison if the screen leaves a label
            // untouched.
            text->text = "unset";
            *slot = text;
        }
    }
    Menu_StartScreen* screen = nullptr;
};

TEST_F(Menu_StartScreenTest, ShowsTheLevelAndAttempts) {
    GlobalValue::levelPlaying = 7;
    GlobalValue::Attempt(3);
    Load();
    const std::string level = Localisation::GetString("level") + ": 7";
    EXPECT_EQ(screen->worldTxt->text, level);
    EXPECT_EQ(screen->levelNum->text, level);
    EXPECT_EQ(screen->levelFinishNum->text, level);
    EXPECT_EQ(screen->attempts->text, Localisation::GetString("attempts") + ": 3");
}

TEST_F(Menu_StartScreenTest, LevelStartedForTestingSaysSo) {
    // A level number of -1 stands for a level started for testing, which has no number or attempts
    // to show.
    GlobalValue::levelPlaying = -1;
    Load();
    EXPECT_EQ(screen->worldTxt->text, "TEST GAMEPLAY");
    EXPECT_EQ(screen->attempts->text, "");
    EXPECT_EQ(screen->levelNum->text, "TEST GAMEPLAY") << "not the placeholder of the scene";
}

class Menu_GameoverTest : public testing_support::GameplayScene {};

TEST_F(Menu_GameoverTest, ShowsTheAttemptsEachTimeItOpens) {
    Load();
    auto* panel = menu->Gameover->AddComponent<Menu_Gameover>();
    panel->attemptTxt = world.CreateObject("Attempts", &menu->Gameover->GetTransform())->AddComponent<engine::Text>();
    // Two different counts show that the text is renewed at each opening. It is read straight
    // after SetActive with no frame between, so it must be written on activation.
    for (int attempts : {2, 5}) {
        GlobalValue::Attempt(attempts);
        menu->Gameover->SetActive(true);
        EXPECT_EQ(panel->attemptTxt->text, Localisation::GetString("attempts") + ": " + std::to_string(attempts));
        menu->Gameover->SetActive(false);
    }
}

TEST_F(Menu_GameoverTest, TryAgainRestartsTheLevel) {
    Load();
    auto* panel = menu->Gameover->AddComponent<Menu_Gameover>();
    panel->TryAgain();
    EXPECT_TRUE(Up(menu->Loading));
    Frames(6);
    // One build from Load and one from the restart.
    EXPECT_EQ(builds, 2);
}

TEST(NotEnoughCoinsTest, StartsClosedAndOpensOnRequest) {
    engine::World world;
    engine::Object* popup = world.CreateObject("Popup");
    auto* coins = world.CreateObject("Coins")->AddComponent<NotEnoughCoins>();
    // The first step closes the popup, so the reference has to be in place before it.
    coins->Panel = popup;
    EXPECT_EQ(NotEnoughCoins::Instance.Get(), coins);
    world.Step(1 / 60.0f);
    EXPECT_FALSE(popup->ActiveSelf());
    coins->ShowUp();
    EXPECT_TRUE(popup->ActiveSelf());
    coins->Close();
    EXPECT_FALSE(popup->ActiveSelf());
}

}  // namespace
