// How each shipped hero feels to run and jump, measured from a frame-by-frame trace of its
// position on flat ground: a screen crossed from a standstill in about 2.5 to 3.5 s and a running
// jump that carries 4 to 5 tiles forward at a sane height. A template edit that slows the game
// or shortens the jump shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/Project.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "gameflow/GameManager.h"
#include "player/Player.h"
#include "support/LogCapture.h"
#include "support/SceneTest.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;

struct Feel {
    const char* path;
    float screenSecondsMin, screenSecondsMax;
    float jumpTilesMin, jumpTilesMax;
    float heightMin, heightMax;
};

// The ranges every hero keeps, each with a band of its own so the three stay distinct: the
// swift one runs fastest and jumps highest, the heavy one is the slowest and lowest.
const Feel kFeels[] = {
    {"Characters/Balanced", 2.8f, 3.3f, 4.2f, 4.8f, 3.0f, 3.5f},
    {"Characters/Swift", 2.5f, 2.9f, 4.5f, 5.0f, 3.3f, 4.0f},
    {"Characters/Heavy", 3.1f, 3.5f, 4.0f, 4.5f, 2.8f, 3.3f},
};

// The game's view: a camera of the default size on the 16:9 screen.
float ScreenWidthInTiles() {
    engine::Camera view;
    return 2 * view.orthographicSize * static_cast<float>(engine::Device::ScreenWidth()) /
           static_cast<float>(engine::Device::ScreenHeight());
}

// One traced frame of the hero.
struct Sample {
    float x, y;
    bool grounded;
};

// A long flat floor with its top at y = 0 and the hero standing on it at x = 0, playing.
class HeroFeel : public testing_support::SceneTest, public testing::WithParamInterface<Feel> {
protected:
    HeroFeel() {
        {
            testing_support::LogCapture quiet;
            engine::LoadProject(world, kAssets / "scenes.json");
        }
        engine::Resources::SetRoot(kAssets / "resources");
        engine::Object* floor = world.CreateObject("Floor");
        floor->SetLayer(world.Layers().NameToLayer("Ground"));
        floor->GetTransform().SetPosition(engine::Vec2{0, -0.5f});
        floor->AddComponent<engine::BoxCollider2D>()->size = {400, 1};
        world.CreateObject("GameManager")->AddComponent<GameManager>()->groundLayer = world.Layers().GetMask({"Ground"});
        const engine::Object* templ = engine::LoadTemplate(world, GetParam().path);
        if (!templ) return;
        hero = world.Instantiate(*templ, engine::Vec3{0, 0.7f, 0}, engine::Quat{})->GetComponent<Player>();
        Frames(10);  // settled on the floor
        hero->IPlay();
    }

    // Runs `frames` frames, tracing the hero after each.
    void Trace(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const engine::Vec3 at = hero->GetTransform().Position();
            trace.push_back({at.x, at.y, hero->isGrounded()});
        }
    }

    Player* hero = nullptr;
    std::vector<Sample> trace;
};

TEST_P(HeroFeel, CrossesAScreenFromAStandstillInItsTime) {
    ASSERT_NE(hero, nullptr);
    const float start = hero->GetTransform().Position().x;
    hero->MoveRight();
    Trace(6 * 60);
    const float screen = ScreenWidthInTiles();
    const auto across = std::find_if(trace.begin(), trace.end(), [&](const Sample& s) { return s.x - start >= screen; });
    ASSERT_NE(across, trace.end()) << "the hero did not cross a screen of " << screen << " tiles in 6 s";
    const float seconds = static_cast<float>(across - trace.begin() + 1) * engine::kHeadlessFrameTime;
    RecordProperty("screenSeconds", std::to_string(seconds));
    EXPECT_GE(seconds, GetParam().screenSecondsMin) << "a screen of " << screen << " tiles";
    EXPECT_LE(seconds, GetParam().screenSecondsMax) << "a screen of " << screen << " tiles";
    EXPECT_TRUE(std::all_of(trace.begin(), trace.end(), [](const Sample& s) { return s.grounded; }))
        << "the run left the floor";
}

// The jump key pressed once at full speed and held until the hero lands again.
TEST_P(HeroFeel, ARunningJumpCarriesItsDistanceAtASaneHeight) {
    ASSERT_NE(hero, nullptr);
    hero->MoveRight();
    Frames(60);  // up to speed
    const engine::Vec3 takeOff = hero->GetTransform().Position();
    hero->Jump();
    Trace(2 * 60);
    const auto landing = std::find_if(trace.begin() + 1, trace.end(), [](const Sample& s) { return s.grounded; });
    ASSERT_NE(landing, trace.end()) << "the hero was still in the air 2 s after the jump";
    float peak = takeOff.y;
    for (auto s = trace.begin(); s != landing; ++s) peak = std::max(peak, s->y);
    const float distance = landing->x - takeOff.x;
    RecordProperty("jumpTiles", std::to_string(distance));
    RecordProperty("jumpHeight", std::to_string(peak - takeOff.y));
    EXPECT_GE(distance, GetParam().jumpTilesMin);
    EXPECT_LE(distance, GetParam().jumpTilesMax);
    EXPECT_GE(peak - takeOff.y, GetParam().heightMin);
    EXPECT_LE(peak - takeOff.y, GetParam().heightMax);
    EXPECT_NEAR(landing->y, takeOff.y, 0.01f) << "it lands back on the floor";
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroFeel, testing::ValuesIn(kFeels),
                         [](const auto& info) { return std::filesystem::path(info.param.path).filename().string(); });

}  // namespace
