// The shipped gameplay scene's pause controls and the sound switches a player left last run.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/ShippedScene.h"
#include "audio/SoundManager.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "gameflow/GlobalValue.h"
#include "ui/MenuManager.h"

namespace {

using shipped_scene::ShippedScene;

struct PauseControl {
    const char* name;
    int level;  // -1: the practice map, with the gameplay scene's own key bindings
    const char* press;  // a script action
};
std::ostream& operator<<(std::ostream& out, const PauseControl& c) { return out << c.name; }

class PauseControls : public ShippedScene, public testing::WithParamInterface<PauseControl> {};

TEST_P(PauseControls, PauseAndResumeDuringPlay) {
    const PauseControl& c = GetParam();
    ASSERT_TRUE(StartLevel(c.level));
    Script("150 " + std::string(c.press) + "\n180 " + c.press + "\n");
    Run(170);
    const MenuManager& menu = *MenuManager::Instance;
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(menu.GamePause->ActiveSelf());
    Run(20);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(menu.GamePause->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Pause, PauseControls,
                         testing::Values(PauseControl{"PKey", 1, "tap P"}, PauseControl{"PKeyOnThePracticeMap", -1, "tap P"},
                                         PauseControl{"Escape", 1, "tap Escape"}),
                         [](const testing::TestParamInfo<PauseControl>& info) { return std::string(info.param.name); });

struct SavedSwitches {
    bool sound, music;
};
std::ostream& operator<<(std::ostream& out, const SavedSwitches& c) {
    return out << "sound " << c.sound << " music " << c.music;
}

class SoundSwitchesNextRun : public ShippedScene, public testing::WithParamInterface<SavedSwitches> {};

// The switches were saved but never read back: every run started with sound and music on.
TEST_P(SoundSwitchesNextRun, StayAsTheyWereLeft) {
    const SavedSwitches& c = GetParam();
    engine::Prefs::SetInt("SoundOn", c.sound ? 1 : 0);
    engine::Prefs::SetInt("MusicOn", c.music ? 1 : 0);
    GlobalValue::ReadSoundSwitches();  // the start of the run
    ASSERT_TRUE(StartLevel(1));
    Run(150);  // past the start of play and its music
    EXPECT_EQ(GlobalValue::isSound, c.sound);
    EXPECT_EQ(GlobalValue::isMusic, c.music);
    EXPECT_EQ(world.GetSystem<engine::AudioSystem>().MasterVolume(), c.sound ? 1 : 0) << "sound off silences all";
    EXPECT_EQ(SoundManager::SoundVolume(), c.sound ? 1 : 0);
    EXPECT_EQ(SoundManager::MusicVolume() > 0, c.music);
    const MenuManager& menu = *MenuManager::Instance;
    EXPECT_EQ(menu.soundImage->sprite.path, c.sound ? "Art/UI/SoundOn" : "Art/UI/SoundOff");
    EXPECT_EQ(menu.musicImage->sprite.path, c.music ? "Art/UI/MusicOn" : "Art/UI/MusicOff");
}

INSTANTIATE_TEST_SUITE_P(Switches, SoundSwitchesNextRun,
                         testing::Values(SavedSwitches{false, false}, SavedSwitches{false, true},
                                         SavedSwitches{true, false}, SavedSwitches{true, true}));

}  // namespace
