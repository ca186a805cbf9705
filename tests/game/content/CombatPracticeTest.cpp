// The combat practice (level 4) played by its recorded input: the sword breaks the barrel, a dart
// breaks the crate, and the hero bounces over the spike strip without a scratch.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "combat/SmartDamageObject.h"
#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "harness/Session.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Project.h"
#include "engine/render/Sprite.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "player/Player.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

// Plays a whole level from recorded input and checks the state it ends in. The test loads the
// project and the menu, applies the first-run values, picks the level and loads the playing scene,
// then hands the world to a headless session. The outcome is read from the world and from the
// global values, which are shared by the process and therefore reset around each test.
const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;
// Three steps up from this source file lead through content and game to the tests folder, which
// holds the recording.
const std::filesystem::path kScript =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data/playthrough/level-4.txt";

class CombatPractice : public testing::Test {
protected:
    CombatPractice() {
        engine::Device::Reset();
        engine::Prefs::SetStore(nullptr);
        engine::Art::Clear();
    }
    // Undoes what the test changed outside its own world, so that later tests start from the usual
    // resource root and with no level chosen.
    ~CombatPractice() override {
        engine::Art::Clear();
        engine::Resources::SetRoot("assets/resources");
        engine::Prefs::SetStore(nullptr);
        engine::Device::Reset();
        GlobalValue::levelPlaying = -1;
    }
    int Breakables() const { return static_cast<int>(world.FindObjectsOfType<SmartDamageObject>().size()); }
    engine::World world;
};

TEST_F(CombatPractice, TheSwordTheDartAndTheStompClearTheWay) {
    ASSERT_TRUE(engine::LoadProject(world, kAssets / "scenes.json"));
    engine::Resources::SetRoot(kAssets / "resources");
    world.GetSystem<engine::AudioSystem>().SetOutput(engine::AudioOutput::Offline);
    ASSERT_TRUE(world.Scenes().LoadNow("MainMenu"));
    world.Step(engine::kHeadlessFrameTime);
    GlobalValue::ApplyFirstRunDefaults();  // as the menu's opening does on a fresh install
    // Must precede the load of the playing scene, which builds the level chosen here.
    GlobalValue::levelPlaying = 4;
    ASSERT_TRUE(world.Scenes().LoadNow("Playing"));
    world.Step(engine::kHeadlessFrameTime);
    ASSERT_EQ(Breakables(), 2) << "a barrel and a crate";
    ASSERT_EQ(GlobalValue::Bullets(), 0) << "a fresh install has no darts: the hero picks three up on the way";

    harness::LaunchOptions options;
    options.headless = true;
    // The level has to be finished within this many frames.
    options.frames = 1000;
    options.inputPath = kScript.string();
    // Seeded right before the run, so that random draws made during loading cannot shift those the
    // recording plays against.
    engine::Random::Seed(options.seed);
    std::ostringstream trace;
    std::string error;
    auto session = harness::Session::Prepare(world, options, trace, error);
    ASSERT_TRUE(session) << error;
    session->Run();

    EXPECT_EQ(Breakables(), 0) << "the barrel or the crate still stands";
    EXPECT_EQ(GlobalValue::Bullets(), 2) << "three darts picked up, one thrown";
    const Player* hero = world.FindObjectOfType<Player>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Health, hero->maxHealth) << "the spikes hurt the hero";
    EXPECT_EQ(GlobalValue::Attempt(), 0);
    ASSERT_NE(GameManager::Instance.Get(), nullptr);
    EXPECT_EQ(GameManager::Instance->State, GameManager::GameState::Finish);
}

}  // namespace
