// A scripted run of the hero on flat ground: the trace shows the jump's apex.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "harness/Session.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"
#include "physics/Controller2D.h"
#include "player/Player.h"
#include "support/HeroAnimator.h"
#include "support/TempDir.h"

namespace {

// Plays a scripted run of the Player on a minimal level and measures its jump from the trace
// alone. BuildFlatLevel sets up the floor, the hero and the game manager, steps the world once and
// then starts play; a Session feeds in the script and writes JSON lines, from which the test takes
// the height and time before the jump and at its peak.
constexpr int kGround = 8;

// Flat ground with its top at y = 0 and the hero (default tunables) standing on it, playing.
void BuildFlatLevel(engine::World& world) {
    world.Layers().SetName(kGround, "Ground");
    engine::Object* floor = world.CreateObject("Floor");
    floor->SetLayer(kGround);
    floor->GetTransform().SetPosition(engine::Vec2{0, -0.5f});
    auto* box = floor->AddComponent<engine::BoxCollider2D>();
    box->size = {40, 1};
    box->Refresh();

    engine::Object* hero = world.CreateObject("Hero");
    // The box is 2 high, so a centre at y = 1 puts the feet at 0, just on the floor, whose top is
    // at -0.5 + 1/2 = 0.
    hero->GetTransform().SetPosition(engine::Vec2{0, 1});
    hero->AddComponent<engine::BoxCollider2D>()->size = {1, 2};
    hero->AddComponent<Controller2D>()->collisionMask = {1u << kGround};
    hero->AddComponent<engine::Animator>()->SetController(testing_support::HeroAnimatorController());
    auto* player = hero->AddComponent<Player>();
    world.CreateObject("GameManager")->AddComponent<GameManager>()->groundLayer = {1u << kGround};
    world.Step(engine::kHeadlessFrameTime);
    player->IPlay();
}

TEST(CliHeroJump, AHeldJumpOnFlatGroundReachesThreeUnitsWithinFourTenths) {
    engine::Device::Reset();
    engine::Prefs::SetStore(nullptr);
    testing_support::TempDir dir;
    harness::LaunchOptions options;
    options.headless = true;
    options.frames = 60;
    // The key stays down for 40 frames, while 0.4 s is only 24 frames of 1/60 s, so the release
    // comes well after the expected apex.
    options.inputPath = dir.Write("jump.txt", "10 down Up\n50 up Up\n").string();
    options.trace = "Player.transform.position";
    engine::Random::Seed(options.seed);
    engine::World world;
    BuildFlatLevel(world);
    std::ostringstream out;
    std::string error;
    auto session = harness::Session::Prepare(world, options, out, error);
    ASSERT_TRUE(session) << error;
    session->Run();

    // Feet are a unit below the centre; the jump starts on frame 10.
    std::istringstream lines(out.str());
    float start = 0, peak = -1, peakTime = 0, jumpTime = 0;
    for (std::string text; std::getline(lines, text);) {
        auto line = nlohmann::json::parse(text);
        const float feet = line["Player.transform.position"][1].get<float>() - 1;
        const float time = line["time"].get<float>();
        // Frame 9 is the last one before the key goes down and gives the baseline. The strict
        // comparison below keeps the earliest frame at the greatest height, so a flat top does not
        // make the peak look late.
        if (line["frame"] == 9) start = feet, jumpTime = time;
        if (line["frame"] >= 10 && feet > peak) peak = feet, peakTime = time;
    }
    EXPECT_NEAR(peak - start, 3.0f, 0.15f) << out.str();  // frame-stepped, a little under the exact 3
    // Measured from the end of frame 9, 24 frames allow a peak up to frame 33; the small extra
    // absorbs float rounding.
    EXPECT_LE(peakTime - jumpTime, 0.4f + 1e-4f);
    engine::Prefs::SetStore(nullptr);
}

}  // namespace
