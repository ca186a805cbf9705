// Every music trigger of every shipped level, walked into once play has begun, changes the level
// music to its own clip (a chase or a boss theme).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/ChangeGameMusic.h"
#include "audio/SoundManager.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "gameflow/GameManager.h"
#include "player/Player.h"
#include "support/ShippedContent.h"
#include "support/ShippedScene.h"

namespace {

using testing_support::NumberedFile;

// Each level in the map list becomes one test, built on a fixture that starts the real level. The
// test gathers the triggers, waits for play to begin, then moves the hero onto them one after
// another and compares the path of the clip in the music source with the trigger's own. The world
// is not reset between triggers, so each one starts from the music its predecessor left playing.
class MusicTriggers : public shipped_scene::ShippedScene, public testing::WithParamInterface<NumberedFile> {
protected:
    std::string MusicPlaying() {
        SoundManager* sound = SoundManager::Instance.Get();
        return sound && sound->musicAudio ? sound->musicAudio->clip.path : "";
    }
    // The half unit of height is added to the trigger's position, and the run afterwards lets the
    // level notice the hero. A failed ASSERT leaves only this helper; the calling test carries on.
    void PutHeroAt(engine::Vec3 position) {
        Player* hero = world.FindObjectOfType<Player>();
        ASSERT_NE(hero, nullptr);
        hero->GetTransform().SetPosition(position + engine::Vec3{0, 0.5f, 0});
        Run(5);
    }
};

TEST_P(MusicTriggers, WalkingInStartsTheTriggersMusic) {
    ASSERT_TRUE(StartLevel(GetParam().number));
    Run(1);
    // Gathered before the long wait, so a level without triggers is skipped early.
    std::vector<ChangeGameMusic*> triggers = world.FindObjectsOfType<ChangeGameMusic>();
    if (triggers.empty()) GTEST_SKIP() << "no music trigger in this level";
    Run(4 * 60);  // past the start screen: play has begun with the level music
    ASSERT_EQ(GameManager::Instance->State, GameManager::GameState::Playing);
    for (ChangeGameMusic* trigger : triggers) {
        SCOPED_TRACE(trigger->GetObject().Name());
        const std::string clip = trigger->gameMusic.path;
        EXPECT_FALSE(clip.empty()) << "a music trigger without music";
        EXPECT_NE(MusicPlaying(), clip) << "already playing before the hero walks in";
        PutHeroAt(trigger->GetTransform().Position());
        EXPECT_EQ(MusicPlaying(), clip);
        // The path only tells which clip is set, so playback is checked apart.
        EXPECT_TRUE(SoundManager::Instance->musicAudio->IsPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MusicTriggers, testing::ValuesIn(testing_support::LevelMapFiles()),
                         [](const testing::TestParamInfo<NumberedFile>& info) {
                             return "Level" + std::to_string(info.param.number);
                         });

}  // namespace
