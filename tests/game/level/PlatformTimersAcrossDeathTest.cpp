// The reactive platforms' timers across a hero death and a continue, through the game manager:
// a crumbling ledge stood on before the death still breaks and comes back on its own clock, once;
// blinking ledges keep two of three shown and step on; a moving platform keeps its run between
// its markers and its pauses at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Resources.h"
#include "engine/data/Project.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "level/DestroyPlatform.h"
#include "level/PlatformControllerNEW.h"
#include "level/ShowHidePlatformer.h"
#include "support/GameplayScene.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

namespace {

using testing_support::FramesIn;

class PlatformTimersAcrossDeath : public testing_support::GameplayScene {
protected:
    PlatformTimersAcrossDeath() {
        {
            testing_support::LogCapture quiet;
            engine::LoadProject(world, testing_support::AssetsDir() / "scenes.json");
        }
        engine::Resources::SetRoot(testing_support::AssetsDir() / "resources");
        world.Scenes().SetBuildList({"MainMenu", "Playing"});
        world.Scenes().SetBuilder("Playing", [this](engine::World& w) { Build(w); });
        world.Scenes().SetBuilder("MainMenu", [](engine::World& w) { w.CreateObject("MainMenuRoot"); });
        withMap = false;
        beforeHero = [](engine::World& w) {
            auto place = [&](const char* path, engine::Vec3 at) {
                if (const engine::Object* templ = engine::LoadTemplate(w, path)) w.Instantiate(*templ, at, engine::Quat{});
            };
            place("Platforms/CrumblingPlatform", {0, 0, 0});
            place("Platforms/BlinkingLedges", {10, 0, 0});
            place("Platforms/MovingPlatform", {20, 0, 0});
        };
    }
    ~PlatformTimersAcrossDeath() override { engine::Resources::SetRoot("assets/resources"); }

    // Runs `seconds` of frames, checking every frame what must always hold.
    void Run(float seconds) {
        for (int i = 0; i < FramesIn(seconds); ++i) {
            Frames(1);
            const ShowHidePlatformer& blink = *world.FindObjectOfType<ShowHidePlatformer>();
            const auto shown = std::count_if(blink.platformers.begin(), blink.platformers.end(),
                                             [](const engine::Ref<engine::Object>& p) { return p && p->ActiveSelf(); });
            EXPECT_EQ(shown, 2) << "blinking ledges at frame " << i;
            if (blink.current != lastStep) ++steps;
            lastStep = blink.current;
            const PlatformControllerNEW& mover = *world.FindObjectOfType<PlatformControllerNEW>();
            const float x = mover.GetTransform().Position().x;
            const auto [low, high] = std::minmax_element(mover.globalWaypoints.begin(), mover.globalWaypoints.end(),
                                                         [](engine::Vec3 a, engine::Vec3 b) { return a.x < b.x; });
            EXPECT_GE(x, low->x - 1e-3f) << "the moving platform left its run";
            EXPECT_LE(x, high->x + 1e-3f) << "the moving platform left its run";
            if (std::abs(x - lastX) < 1e-5f) ++stillFrames;
            else travelled += std::abs(x - lastX);
            lastX = x;
            const DestroyPlatform& ledge = *world.FindObjectOfType<DestroyPlatform>();
            const bool solid = ledge.col && ledge.col->Enabled();
            if (solid != wasSolid) ++ledgeChanges;
            wasSolid = solid;
        }
    }
    bool LedgeSolid() {
        const DestroyPlatform& ledge = *world.FindObjectOfType<DestroyPlatform>();
        return ledge.col && ledge.col->Enabled();
    }

    int lastStep = -1, steps = 0, stillFrames = 0, ledgeChanges = 0;
    float lastX = 0, travelled = 0;
    bool wasSolid = true;
};

struct DeathCase {
    const char* name;
    float deathAfter;     ///< Seconds after the hero stood on the ledge.
    float continueAfter;  ///< Seconds after the death.
};

class PlatformTimersDeath : public PlatformTimersAcrossDeath, public testing::WithParamInterface<DeathCase> {};

TEST_P(PlatformTimersDeath, KeepTheirOwnClocks) {
    const DeathCase& c = GetParam();
    Load();
    ASSERT_NE(world.FindObjectOfType<DestroyPlatform>(), nullptr);
    ASSERT_NE(world.FindObjectOfType<ShowHidePlatformer>(), nullptr);
    ASSERT_NE(world.FindObjectOfType<PlatformControllerNEW>(), nullptr);
    lastX = world.FindObjectOfType<PlatformControllerNEW>()->GetTransform().Position().x;
    Game().StartGame();
    Run(0.5f);

    // The hero steps on the ledge; it breaks 2 s later and is back 3 s after that.
    DestroyPlatform& ledge = *world.FindObjectOfType<DestroyPlatform>();
    ledge.StandOnEvent(&world.FindObjectOfType<Player>()->GetObject());
    Run(c.deathAfter);
    Game().GameOver(false);
    ASSERT_EQ(Game().State, GameManager::GameState::Waiting) << "the continue is not offered";
    Run(c.continueAfter);
    Game().Continue();
    const float elapsed = c.deathAfter + c.continueAfter;
    Run(1.9f - elapsed);
    EXPECT_TRUE(LedgeSolid()) << "the ledge broke early";
    Run(0.2f);
    EXPECT_FALSE(LedgeSolid()) << "the ledge did not break 2 s after it was stood on";
    Run(2.8f);
    EXPECT_FALSE(LedgeSolid()) << "the ledge came back early";
    Run(0.4f);
    EXPECT_TRUE(LedgeSolid()) << "the ledge did not come back 3 s after it broke";
    Run(4);
    EXPECT_EQ(ledgeChanges, 2) << "the ledge broke or came back more than once";
    EXPECT_EQ(Game().State, GameManager::GameState::Playing);

    // Over some 10 s the ledges stepped about every second and the platform kept riding, with pauses.
    EXPECT_GE(steps, 9);
    EXPECT_LE(steps, 12);
    EXPECT_GT(travelled, 10.f) << "the moving platform stopped";
    EXPECT_GE(stillFrames, FramesIn(1.f)) << "the moving platform never paused at a marker";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformTimersDeath,
                         testing::Values(DeathCase{"DeathWhileCracked", 1, 0.5f}, DeathCase{"DeathJustAfterStepping", 0.1f, 1.5f}),
                         [](const testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

}  // namespace
