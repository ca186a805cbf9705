// The player's settings: their defaults keep the game as designed, and stored values are read safely.
#include "gameflow/GameSettings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

namespace {

// Calls the static GameSettings functions and reads the results back, with Prefs as the state they
// share. The defaults hold while nothing is stored, so the checks here need a store without these
// keys. Later tests write either through the setters or straight into Prefs, which puts in values
// the setters would not produce. The shake test also needs an apply step to carry the stored flag
// over to the camera.
TEST(GameSettings, DefaultsKeepTheGameAsDesigned) {
    EXPECT_FALSE(GameSettings::CoyoteTime());
    EXPECT_FALSE(GameSettings::JumpBuffer());
    EXPECT_FALSE(GameSettings::SpeedrunTimer());
    EXPECT_TRUE(GameSettings::ScreenShake());
    EXPECT_TRUE(GameSettings::FullScreen());
    EXPECT_FLOAT_EQ(GameSettings::MusicVolume(), 1);
    EXPECT_FLOAT_EQ(GameSettings::SoundVolume(), 1);
    EXPECT_FALSE(GameSettings::Language().has_value()) << "the device language";
}

// Finite values are clamped to 0..1, so 3 reads as 1 and -1 as 0. Infinity and text that is no
// number read as the default of 1.
TEST(GameSettings, VolumesStayWithinRangeAndABrokenValueReadsAsTheDefault) {
    GameSettings::MusicVolume(3);
    EXPECT_FLOAT_EQ(GameSettings::MusicVolume(), 1);
    GameSettings::SoundVolume(-1);
    EXPECT_FLOAT_EQ(GameSettings::SoundVolume(), 0);
    engine::Prefs::SetFloat(GameSettings::kMusicVolume, INFINITY);
    EXPECT_FLOAT_EQ(GameSettings::MusicVolume(), 1);
    engine::Prefs::SetString(GameSettings::kSoundVolume, "loud");
    EXPECT_FLOAT_EQ(GameSettings::SoundVolume(), 1);
}

// The cycle has three states and starts from the device language, which is the state with no
// value: none, English, French, none.
TEST(GameSettings, LanguageTurnsDeviceEnglishFrenchAndAnUnknownNameIsTheDevice) {
    GameSettings::NextLanguage();
    EXPECT_EQ(GameSettings::Language(), engine::SystemLanguage::English);
    GameSettings::NextLanguage();
    EXPECT_EQ(GameSettings::Language(), engine::SystemLanguage::French);
    GameSettings::NextLanguage();
    EXPECT_FALSE(GameSettings::Language().has_value());
    engine::Prefs::SetString(GameSettings::kLanguage, "Klingon");
    EXPECT_FALSE(GameSettings::Language().has_value());
}

TEST(GameSettings, ScreenShakeOffStopsCameraShakes) {
    engine::World world;
    auto* camera = world.CreateObject("Camera")->AddComponent<engine::Camera>();
    GameSettings::SetFlag(GameSettings::kScreenShake, false);
    // Storing the flag is one step and applying it another, so ApplyScreenShake follows each
    // change before the next Shake.
    GameSettings::ApplyScreenShake();
    camera->Shake(1, 30, 2);
    // The offset is worked out during a step, so it is read after one and not straight after
    // Shake.
    world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(camera->ShakeOffset().x, 0);
    EXPECT_FLOAT_EQ(camera->ShakeOffset().y, 0);
    GameSettings::SetFlag(GameSettings::kScreenShake, true);
    GameSettings::ApplyScreenShake();
    camera->Shake(1, 30, 2);
    world.Step(1.0f / 60);
    // A shake may move either axis, so the sum is tested and not one coordinate.
    EXPECT_NE(camera->ShakeOffset().x + camera->ShakeOffset().y, 0);
}

}  // namespace
