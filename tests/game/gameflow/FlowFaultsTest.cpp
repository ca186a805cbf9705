// The game flow of the shipped gameplay scene where players lost lives or got stuck: the way on
// after the last level, a level without its map, deaths around the start of play, the final
// game over and the pause key while a continue is offered.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "support/ShippedScene.h"
#include "audio/SoundManager.h"
#include "engine/Time.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "player/CameraFollow.h"
#include "player/Player.h"
#include "support/LogCapture.h"
#include "ui/MenuManager.h"

namespace {

using shipped_scene::ShippedScene;
using State = GameManager::GameState;

// Play starts 2 s (120 frames) after the scene loads.
constexpr int kPlayStarts = 120;

class FlowFaults : public ShippedScene {
protected:
    GameManager& Game() { return *GameManager::Instance; }
    MenuManager& Menu() { return *MenuManager::Instance; }
    Player& Hero() { return dynamic_cast<Player&>(*Game().Player()); }

    /// Runs up to `frames` frames, calling the action listed for a frame right after it.
    void RunWith(int frames, const std::map<int, std::function<void()>>& actions) {
        Run(frames, [&](int frame) {
            if (auto it = actions.find(frame); it != actions.end()) it->second();
        });
    }
    /// Drops the hero below the bottom of the level, where a fall is a death.
    void DropHeroBelowTheLevel() {
        const float bottom = CameraFollow::Instance->_min.y;
        Hero().GetTransform().SetPosition({Hero().GetTransform().Position().x, bottom - 3, 0});
    }
};

// ---------------------------------------------------------------------------------------------

struct FinishCase {
    const char* name;
    int level;          // started; -1: the practice map
    int levelAtFinish;  // the level number when the panel opens (99: one without a successor)
    bool nextShown;
};
std::ostream& operator<<(std::ostream& out, const FinishCase& c) { return out << c.name; }

class FlowFinishPanel : public FlowFaults, public testing::WithParamInterface<FinishCase> {};

TEST_P(FlowFinishPanel, OffersNextOnlyWhenThatLevelHasAMap) {
    const FinishCase& c = GetParam();
    ASSERT_TRUE(StartLevel(c.level));
    RunWith(400, {{kPlayStarts + 10, [&] {
                       GlobalValue::levelPlaying = c.levelAtFinish;
                       Game().GameFinish(0);
                   }}});
    ASSERT_TRUE(Menu().GameFinish->ActiveInHierarchy()) << "the finish panel is up";
    ASSERT_TRUE(Menu().nextLevelButton);
    EXPECT_EQ(Menu().nextLevelButton->ActiveSelf(), c.nextShown);
    if (c.nextShown) return;
    // Nor does a click that reaches it anyway go on to a level that is not there.
    Menu().NextLevel();
    EXPECT_EQ(GlobalValue::levelPlaying, c.levelAtFinish);
    EXPECT_FALSE(Menu().Loading->ActiveSelf()) << "no scene load starts";
}

INSTANTIATE_TEST_SUITE_P(Flow, FlowFinishPanel,
                         testing::Values(FinishCase{"LevelOneGoesOnToTwo", 1, 1, true},
                                         FinishCase{"TheLastLevelHasNoNext", 1, 99, false},
                                         FinishCase{"NoLevelChosenHasNoNext", 1, -1, false}),
                         [](const testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

// Without its map the hero had nothing to stand on: every fall was a death, every saved life
// was spent within seconds and the run ended on a frozen continue panel.
TEST_F(FlowFaults, ALevelWithoutItsMapCostsNoLife) {
    testing_support::LogCapture log;
    ASSERT_TRUE(StartLevel(97));
    GlobalValue::SaveLives(3);
    Run(20 * 60);
    EXPECT_EQ(GlobalValue::SaveLives(), 3);
    EXPECT_EQ(GlobalValue::Attempt(), 0);
    EXPECT_EQ(Game().State, State::Playing);
    EXPECT_FALSE(Menu().SaveMe->ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level Map 97")) << "the missing map is named";
}

// A death just before play starts opened the continue offer, then the start of play set the
// state back to Playing under it, so the same fall was a second death and took a second life.
TEST_F(FlowFaults, ADeathBeforePlayStartsSpendsOneLife) {
    ASSERT_TRUE(StartLevel(1));
    GlobalValue::SaveLives(3);
    ASSERT_GE(GlobalValue::SavedCoins(), Game().continueCoinCost);
    RunWith(500, {{kPlayStarts - 20, [&] { DropHeroBelowTheLevel(); }}});
    EXPECT_EQ(GlobalValue::SaveLives(), 2);
    EXPECT_EQ(GlobalValue::Attempt(), 1);
    EXPECT_EQ(Game().State, State::Playing);
}

// ---------------------------------------------------------------------------------------------

struct FinalDeath {
    const char* name;
    bool byFalling;  // else by a kill zone on the floor
};
std::ostream& operator<<(std::ostream& out, const FinalDeath& c) { return out << c.name; }

class FlowFinalGameOver : public FlowFaults, public testing::WithParamInterface<FinalDeath> {};

TEST_P(FlowFinalGameOver, StopsTheHero) {
    ASSERT_TRUE(StartLevel(1));
    GlobalValue::SavedCoins(0);  // too few for a continue
    Script("0 down Right\n");
    // Dies running, well before the first wall; the death hop is over half a second later.
    RunWith(kPlayStarts + 50, {{kPlayStarts + 20, [&] {
                                   if (GetParam().byFalling) DropHeroBelowTheLevel();
                                   else Game().GameOver(false);
                               }}});
    ASSERT_EQ(Game().State, State::Dead);
    const engine::Vec3 before = Hero().GetTransform().Position();
    Run(60);  // Right is still held
    const engine::Vec3 after = Hero().GetTransform().Position();
    EXPECT_NEAR(after.x, before.x, 1e-4f) << "the hero keeps running";
    EXPECT_NEAR(after.y, before.y, 1e-4f) << "the hero keeps falling";
}

INSTANTIATE_TEST_SUITE_P(Flow, FlowFinalGameOver,
                         testing::Values(FinalDeath{"ByAKillZone", false}, FinalDeath{"ByFalling", true}),
                         [](const testing::TestParamInfo<FinalDeath>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

// The continue offer stops time; Escape took that for a pause and resumed time and music
// behind the offer.
TEST_F(FlowFaults, EscapeLeavesTheContinueOfferAlone) {
    ASSERT_TRUE(StartLevel(1));
    GlobalValue::SaveLives(0);
    GlobalValue::SavedCoins(Game().continueCoinCost);
    Script(std::to_string(kPlayStarts + 180) + " tap Escape\n");
    RunWith(kPlayStarts + 190, {{kPlayStarts + 30, [&] { Game().GameOver(false); }}});
    ASSERT_TRUE(Menu().SaveMe->ActiveSelf()) << "the offer is up";
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_FALSE(Menu().GamePause->ActiveSelf());
    EXPECT_TRUE(SoundManager::Instance->musicAudio->mute) << "the music stays paused";
    EXPECT_EQ(Game().State, State::Waiting);
}

}  // namespace
