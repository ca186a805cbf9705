// The continue panel: a saved life continues at once; otherwise the coin offer and its countdown.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/GameplayScene.h"
#include "ui/Menu_AskSaveMe.h"

namespace {

using State = GameManager::GameState;

// Drives the continue offer through a full gameplay scene: each test sets coins and lives, brings
// the level to the continue point and reads the outcome from the game state, the time scale, the
// panel and the saved counters. Build hangs the offer and its widgets on the scene's own SaveMe
// panel, so activating that panel starts it. DieAndWait takes the whole path from death, while
// OpenOffer jumps straight to the open panel.
class Menu_AskSaveMeTest : public testing_support::GameplayScene {
protected:
    void Build(engine::World& w) override {
        GameplayScene::Build(w);
        engine::Object* root = menu->SaveMe.Get();
        auto child = [&](const char* name) { return w.CreateObject(name, &root->GetTransform()); };
        offer = root->AddComponent<Menu_AskSaveMe>();
        offer->timerTxt = child("Timer")->AddComponent<engine::Text>();
        offer->timerImage = child("Ring")->AddComponent<engine::Image>();
        offer->btnSaveByCoin = child("ByCoin")->AddComponent<engine::Button>();
        offer->btnWatchVideoAd = child("Video")->AddComponent<engine::Button>();
        // Read only here, so a test has to set noLimit before it loads the scene.
        map->playerNoLimitLife = noLimit;
    }
    // Dies in a running level and lets the offer open a second later.
    void DieAndWait() {
        Load();
        Game().StartGame();
        Game().GameOver(false);
        Seconds(1.1f);
    }
    // Opens the panel straight away, as the game flow does once a continue is possible.
    void OpenOffer() {
        Load();
        Game().StartGame();
        // GameOver is skipped here, so the waiting state is set by hand before the panel wakes.
        Game().State = State::Waiting;
        menu->SaveMe->SetActive(true);
    }
    engine::Ref<Menu_AskSaveMe> offer;
    bool noLimit = false;
};

TEST_F(Menu_AskSaveMeTest, SavedLifeContinuesAtOnce) {
    GlobalValue::SavedCoins(100);
    GlobalValue::SaveLives(2);
    DieAndWait();
    EXPECT_EQ(GlobalValue::SaveLives(), 1);
    // 100 coins would cover the cost, so an unchanged count shows that a saved life is used before
    // coins.
    EXPECT_EQ(GlobalValue::SavedCoins(), 100);
    EXPECT_FALSE(Up(menu->SaveMe));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    Seconds(1.6f);
    EXPECT_EQ(Game().State, State::Playing);
}

TEST_F(Menu_AskSaveMeTest, NoLifeLimitContinuesWithoutSpending) {
    noLimit = true;
    GlobalValue::SavedCoins(100);
    GlobalValue::SaveLives(0);
    DieAndWait();
    EXPECT_EQ(GlobalValue::SaveLives(), 0);
    EXPECT_FALSE(Up(menu->SaveMe));
}

TEST_F(Menu_AskSaveMeTest, TooFewCoinsDisableTheOfferAndEndTheGame) {
    GlobalValue::SavedCoins(50);
    GlobalValue::SaveLives(0);
    OpenOffer();
    EXPECT_FALSE(offer->btnSaveByCoin->interactable);
    EXPECT_FALSE(offer->btnWatchVideoAd->GetObject().ActiveSelf()) << "no video service";
    // With neither button usable there is nothing to wait for: the countdown is already at 0 and
    // the next frame ends the game.
    EXPECT_EQ(offer->timerCountDown, 0);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Frames(1);
    EXPECT_EQ(Game().State, State::Dead);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(Up(menu->SaveMe));
    EXPECT_EQ(GlobalValue::SavedCoins(), 50);
    Frames(1);
    // A Ref reads as false once its component is destroyed.
    EXPECT_FALSE(offer) << "the offer runs once per scene";
    Seconds(2.1f);
    EXPECT_TRUE(Up(menu->Gameover));
}

TEST_F(Menu_AskSaveMeTest, CountdownRunsTenSecondsOfRealTimeWhilePaused) {
    GlobalValue::SavedCoins(100);
    GlobalValue::SaveLives(0);
    OpenOffer();
    EXPECT_TRUE(offer->btnSaveByCoin->interactable);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // 290 frames at 60 a second are 4.83 s, which leaves 5.17 of the 10: the text shows 5 and the
    // ring 0.517. The time scale is 0, so the countdown cannot depend on scaled time.
    Frames(290);
    EXPECT_EQ(offer->timerTxt->text, "5");
    EXPECT_NEAR(offer->timerImage->fillAmount, 0.517f, 0.01f);
    // 598 frames in all are 9.97 s, just short of the end; four more go past 10 s.
    Frames(308);
    EXPECT_EQ(Game().State, State::Waiting);
    EXPECT_EQ(offer->timerTxt->text, "0");
    Frames(4);
    EXPECT_EQ(Game().State, State::Dead);
    EXPECT_FALSE(Up(menu->SaveMe));
    EXPECT_EQ(GlobalValue::SavedCoins(), 100);
}

TEST_F(Menu_AskSaveMeTest, WatchingAnAdHoldsTheCountdown) {
    GlobalValue::SavedCoins(100);
    GlobalValue::SaveLives(0);
    DieAndWait();
    Game().isWatchingAd = true;
    const float left = offer->timerCountDown;
    // 600 frames are 10 s, long enough for the whole countdown to run out if it were not held.
    Frames(600);
    EXPECT_EQ(offer->timerCountDown, left);
    offer->WatchVideoAd();
    EXPECT_EQ(Game().State, State::Waiting) << "no reward without a video service";
}

TEST_F(Menu_AskSaveMeTest, BuyingLivesSpendsTheCostAndContinues) {
    GlobalValue::SavedCoins(130);
    GlobalValue::SaveLives(0);
    DieAndWait();
    offer->SaveByCoin();
    // 130 less the cost of 100 leaves 30, too little for a second purchase.
    EXPECT_EQ(GlobalValue::SavedCoins(), 30);
    EXPECT_EQ(GlobalValue::SaveLives(), Game().continueLiveCount);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(Up(menu->SaveMe));
    Seconds(1.6f);
    EXPECT_EQ(Game().State, State::Playing);
    offer->SaveByCoin();  // a second press cannot charge what is left
    EXPECT_EQ(GlobalValue::SavedCoins(), 30);
}

}  // namespace
