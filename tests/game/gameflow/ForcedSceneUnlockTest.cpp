// Winning a level that goes on to a scene of its own (the last level, to the ending) counts as
// passing it, as the finish panel would: the first win raises the highest level, replays and the
// practice map do not.
#include <gtest/gtest.h>

#include <ostream>

#include "support/GameplayScene.h"

namespace {

using testing_support::GameplayScene;

struct UnlockCase {
    const char* name;
    int playing;
    int highestBefore;
    int highestAfter;
    friend std::ostream& operator<<(std::ostream& out, const UnlockCase& c) { return out << c.name; }
};

class ForcedSceneUnlock : public GameplayScene, public testing::WithParamInterface<UnlockCase> {};

TEST_P(ForcedSceneUnlock, WinningRecordsTheLevelAsPassedBeforeTheSceneChanges) {
    const UnlockCase& c = GetParam();
    world.Scenes().SetBuilder("story end game", [](engine::World& w) { w.CreateObject("Ending"); });
    GlobalValue::LevelHighest(c.highestBefore);
    GlobalValue::levelPlaying = c.playing;
    Load();
    map->forceLoadScene = true;
    Game().StartGame();
    Game().GameFinish(0);
    Frames(2);
    EXPECT_EQ(GlobalValue::LevelHighest(), c.highestAfter);
    EXPECT_FALSE(Up(menu->GameFinish)) << "a forced scene shows no finish panel";
}

INSTANTIATE_TEST_SUITE_P(Cases, ForcedSceneUnlock,
                         testing::Values(UnlockCase{"FirstWinOfTheLastLevel", 30, 30, 31},
                                         UnlockCase{"ReplayUnlocksNothing", 12, 31, 31},
                                         UnlockCase{"PracticeMapUnlocksNothing", -1, 5, 5}),
                         [](const testing::TestParamInfo<UnlockCase>& info) { return info.param.name; });

}  // namespace
