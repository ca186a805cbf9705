// A level left running with the hero dodging back and forth every two seconds: every effect it
// makes switches itself off or removes itself, so the scene holds as many objects after the
// long run as after the first minute.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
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

// Plays the real project headless and compares two counts of live objects. Load brings up the
// gameplay scene, and Run steps the world at a fixed frame time while it drives the hero. The
// frame counter carries on from one Run to the next, so both counts fall at the same point of the
// dodge cycle. Device, preferences, art cache, resource root and chosen level are process-wide, so
// the fixture resets them around each case.
const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;
constexpr int kFramesPerMinute = 60 * 60;
// A minute of 3600 frames holds exactly 30 dodges and ends on a dodge frame, so effects of a fresh
// dodge weigh equally in both counts. A period that doesn't divide 3600 would compare different
// moments.
constexpr int kDodgeEvery = 120;

struct Soak {
    int level;  // -1: the practice map, the gameplay scene on its own
    int minutes;
};

std::ostream& operator<<(std::ostream& out, const Soak& s) { return out << "level " << s.level << ", " << s.minutes << " min"; }

class LevelSoak : public testing::TestWithParam<Soak> {
protected:
    LevelSoak() {
        engine::Device::Reset();
        engine::Prefs::SetStore(nullptr);
        engine::Art::Clear();
    }
    ~LevelSoak() override {
        engine::Art::Clear();
        engine::Resources::SetRoot("assets/resources");
        engine::Prefs::SetStore(nullptr);
        engine::Device::Reset();
        // Load leaves this untouched for the practice map, so a level number left behind would
        // leak into a later practice run.
        GlobalValue::levelPlaying = -1;
    }
    bool Load(int level) {
        if (!engine::LoadProject(world, kAssets / "scenes.json")) return false;
        engine::Resources::SetRoot(kAssets / "resources");
        world.GetSystem<engine::AudioSystem>().SetOutput(engine::AudioOutput::Offline);
        if (level < 0) return world.Scenes().LoadNow("Playing");
        if (!world.Scenes().LoadNow("MainMenu")) return false;
        world.Step(engine::kHeadlessFrameTime);
        GlobalValue::levelPlaying = level;
        return world.Scenes().LoadNow("Playing");
    }
    // Runs whole dodge cycles: a dodge one way, then, two seconds later, one back.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i, ++frame_) {
            if (frame_ % kDodgeEvery == 0)
                if (Player* hero = world.FindObjectOfType<Player>()) {
                    // The first dodge, at frame 120, keeps the starting direction; from frame 240
                    // on the hero turns before each one.
                    if (frame_ > kDodgeEvery) hero->Flip();  // back where it came from
                    hero->Dogge(false);
                }
            world.Step(engine::kHeadlessFrameTime);
        }
    }
    size_t LiveObjects() const {
        size_t n = 0;
        // Objects already marked for destruction may still be listed, and counting them would make
        // the result depend on when they are cleared away.
        for (const engine::Object* o : world.AllObjects()) n += !o->IsPendingDestroy();
        return n;
    }
    engine::World world;
    long frame_ = 1;
};

TEST_P(LevelSoak, EndsWithAsManyObjectsAsAfterTheFirstMinute) {
    engine::Random::Seed(5);
    ASSERT_TRUE(Load(GetParam().level));
    Run(kFramesPerMinute);
    const size_t afterOneMinute = LiveObjects();
    ASSERT_EQ(GameManager::Instance->State, GameManager::GameState::Playing) << "play started by the first minute";
    Run((GetParam().minutes - 1) * kFramesPerMinute);
    EXPECT_EQ(GameManager::Instance->State, GameManager::GameState::Playing) << "the hero survived the dodges";
    EXPECT_EQ(LiveObjects(), afterOneMinute);
    std::cout << "[ soak ] " << GetParam() << ": " << afterOneMinute << " objects after 1 min, " << LiveObjects() << " at the end\n";
}

INSTANTIATE_TEST_SUITE_P(Effects, LevelSoak,
                         testing::Values(Soak{-1, 10}, Soak{1, 10}, Soak{2, 10}, Soak{3, 10}),
                         [](const testing::TestParamInfo<Soak>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // parts are joined bare: level 1 for 10 minutes reads
                             // Level110Minutes.
                             return (info.param.level < 0 ? std::string("Practice") : "Level" + std::to_string(info.param.level)) +
                                    std::to_string(info.param.minutes) + "Minutes";
                         });

}  // namespace
