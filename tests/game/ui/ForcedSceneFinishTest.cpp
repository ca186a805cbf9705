// A level that ends in a story scene instead of the finish panel still counts as won.
#include <gtest/gtest.h>

#include "gameflow/GlobalValue.h"
#include "support/GameplayScene.h"

namespace {

using testing_support::GameplayScene;

// One way of ending a level, with the highest level before and after the win.
struct UnlockCase {
    const char* name;
    bool forceLoadScene;
    int highestBefore, playing, highestAfter;
};

class ForcedSceneFinish : public GameplayScene, public testing::WithParamInterface<UnlockCase> {};

TEST_P(ForcedSceneFinish, WinningUnlocksTheNextLevelWhicheverWayTheLevelEnds) {
    const UnlockCase& c = GetParam();
    // The story scene needs a builder of its own to be loadable; the gameplay fixture provides
    // only the usual one.
    world.Scenes().SetBuilder("story end game", [](engine::World& w) { w.CreateObject("Story"); });
    GlobalValue::LevelHighest(c.highestBefore);
    GlobalValue::levelPlaying = c.playing;
    Load();
    // The map exists only once Load has built the scene, so the flag is set afterwards, but before
    // the win that reads it.
    map->forceLoadScene = c.forceLoadScene;
    Game().StartGame();
    menu->Gamefinish();
    // Leaves time for the whole finish sequence, including the scene change in the story cases.
    Seconds(5);
    Frames(20);
    // Winning level 7 with 7 as the highest opens 8. Winning level 3 leaves it at 7, because a
    // replayed level must not lower it.
    EXPECT_EQ(GlobalValue::LevelHighest(), c.highestAfter);
    EXPECT_EQ(world.Scenes().ActiveName(), c.forceLoadScene ? "story end game" : "Playing");
}

INSTANTIATE_TEST_SUITE_P(Cases, ForcedSceneFinish,
                         testing::Values(UnlockCase{"StoryEndOfTheLatestLevel", true, 7, 7, 8},
                                         UnlockCase{"StoryEndOfAnEarlierLevel", true, 7, 3, 7},
                                         UnlockCase{"PanelOfTheLatestLevel", false, 7, 7, 8}),
                         [](const testing::TestParamInfo<UnlockCase>& info) { return info.param.name; });

}  // namespace
