// The shipped continue offer: its countdown lasts the same at every frame rate, and the player
// can turn it down.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/ShippedScene.h"
#include "harness/InputScript.h"
#include "engine/Time.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "ui/MenuManager.h"
#include "ui/Menu_AskSaveMe.h"

namespace {

using shipped_scene::ShippedScene;
using State = GameManager::GameState;

class ContinueOffer : public ShippedScene {
protected:
    /// Level 1 in play, then a death with no life left and coins for the offer.
    void OpenOffer() {
        ASSERT_TRUE(StartLevel(1));
        Run(130);
        GlobalValue::SaveLives(0);
        GlobalValue::SavedCoins(GameManager::Instance->continueCoinCost);
        GameManager::Instance->GameOver(false);
        Run(61);  // the offer comes up a second later
        ASSERT_TRUE(MenuManager::Instance->SaveMe->ActiveSelf());
        ASSERT_EQ(engine::Time::TimeScale(), 0);
    }
};

class ContinueOfferRate : public ContinueOffer, public testing::WithParamInterface<int> {};

// A fixed step a frame made it 8.3 s at 60 Hz and 3.5 s at 144 Hz.
TEST_P(ContinueOfferRate, CountsDownTenSecondsAtAnyFrameRate) {
    OpenOffer();
    const float frame = 1.0f / static_cast<float>(GetParam());
    float waited = 0;
    while (GameManager::Instance->State == State::Waiting && waited < 20) {
        world.Step(frame);
        waited += frame;
    }
    EXPECT_EQ(GameManager::Instance->State, State::Dead);
    EXPECT_NEAR(waited, 10, 2 * frame);
}

INSTANTIATE_TEST_SUITE_P(Hz, ContinueOfferRate, testing::Values(30, 60, 144),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

TEST_F(ContinueOffer, CanBeTurnedDown) {
    OpenOffer();
    engine::Object* decline = harness::FindByPath(world, "Menus/SaveMe/Card/Decline");
    ASSERT_NE(decline, nullptr);
    Script("0 click Menus/SaveMe/Card/Decline\n");
    Run(2);
    EXPECT_EQ(GameManager::Instance->State, State::Dead) << "the final game over, at once";
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(MenuManager::Instance->SaveMe->ActiveSelf());
    EXPECT_EQ(GlobalValue::SavedCoins(), GameManager::Instance->continueCoinCost) << "nothing is bought";
    Run(125);
    EXPECT_TRUE(MenuManager::Instance->Gameover->ActiveSelf());
}

}  // namespace
