// Particles over time, the text cache, missing images and the window's headless behaviour.
#include "RenderScene.h"

#include <fstream>

#include "support/LogCapture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

using render_test::RenderScene;

// Particle counts are checked by stepping a bare world at a fixed frame time, so the expected
// numbers follow from rate, lifetime and burst times alone. The text and missing-art tests use the
// render scene instead: they run frames or load art, then look at what that left behind, such as
// the rasterisation counter, captured log lines, sprite data or pixels. Log capture has to start
// before the first load or frame, because a missing image is reported there and not repeated.
struct ParticleCase {
    const char* name;
    float rate;
    float lifetime;
    std::vector<engine::ParticleBurst> bursts;
    bool stopAtHalf;  // emission switched off after 30 frames
    // Checkpoints of a single run: total frames stepped so far, then the particles alive at that
    // moment. Frame numbers must ascend, since the test only steps forward.
    std::vector<std::pair<int, int>> framesAndCounts;
};

class RenderParticles : public testing::TestWithParam<ParticleCase> {};

TEST_P(RenderParticles, CountsAtFixedFrameTime) {
    engine::World world;
    auto* p = world.CreateObject("Emitter")->AddComponent<engine::ParticleSystem>();
    p->rateOverTime = GetParam().rate;
    p->lifetime = GetParam().lifetime;
    p->bursts = GetParam().bursts;
    // Kept outside the loop so that checkpoints continue one run: going from {1, 0} to {5, 1}
    // steps four more frames, not five.
    int frame = 0;
    for (auto [until, count] : GetParam().framesAndCounts) {
        for (; frame < until; ++frame) {
            // Takes effect after 30 full steps and before the 31st, so the checkpoint at frame 30
            // still counts undisturbed emission.
            if (frame == 30 && GetParam().stopAtHalf) p->Stop();
            world.Step(engine::kHeadlessFrameTime);
        }
        EXPECT_EQ(p->ParticleCount(), count) << "after frame " << until;
    }
}

// When emission stops at frame 30, the sixth particle has just been born and lives 60 frames, so
// all are gone by frame 95. In the burst case 0.26 s is 15.6 frames, so the second burst first
// shows at frame 16 (5 + 3 = 8). A lifetime of 0.5 s is 30 frames: by frame 35 only the 3 later
// particles remain, and by 60 none.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderParticles,
    testing::Values(
        // 12 per second = one every 5 frames; each lives 60 frames, so 12 at a time at most.
        ParticleCase{"SteadyRate", 12, 1, {}, false, {{1, 0}, {5, 1}, {30, 6}, {60, 12}, {118, 12}}},
        ParticleCase{"StoppedEmissionDrains", 12, 1, {}, true, {{30, 6}, {60, 6}, {95, 0}}},
        ParticleCase{"BurstsOnceEach", 0, 0.5f, {{0, 5}, {0.26f, 3}}, false, {{1, 5}, {15, 5}, {16, 8}, {30, 8}, {35, 3}, {60, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderParticlesPause, FrozenAtTimeScaleZero) {
    engine::World world;
    auto* p = world.CreateObject("Emitter")->AddComponent<engine::ParticleSystem>();
    p->rateOverTime = 60;
    for (int i = 0; i < 10; ++i) world.Step(engine::kHeadlessFrameTime);
    world.GetClock().timeScale = 0;
    // Read after the clock is stopped but before the next step, so neither emission nor ageing
    // during the 100 frames may change it.
    const int held = p->ParticleCount();
    for (int i = 0; i < 100; ++i) world.Step(engine::kHeadlessFrameTime);
    EXPECT_EQ(p->ParticleCount(), held);
}

using RenderText = RenderScene;

TEST_F(RenderText, UnchangedTextIsNotRasterisedAgain) {
    auto* text = world.CreateObject("Label")->AddComponent<engine::TextMesh>();
    text->text = "Score 10";
    // The counter is shared by all texts and keeps its value between tests, so only differences
    // from this reading mean anything.
    const auto before = engine::TextMesh::RasterisedCount();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(engine::TextMesh::RasterisedCount(), before + 1);
    text->text = "Score 20";
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(engine::TextMesh::RasterisedCount(), before + 2);
    text->color = {1, 0, 0, 1};  // a tint is not a new text
    text->GetTransform().SetPosition({1, 1, 0});
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(engine::TextMesh::RasterisedCount(), before + 2);
}

using RenderMissingArt = RenderScene;

TEST_F(RenderMissingArt, LogsThePathAndDrawsTheChecker) {
    testing_support::LogCapture log;
    auto* r = world.CreateObject("Ghost")->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Asset<engine::Sprite>("Art/Nowhere/Hero");
    r->GetTransform().SetLocalScale({4, 4, 1});  // 4 x 4 units = 40 x 40 pixels in the middle
    Frame();
    // The second frame would log the error again if the failed load were not remembered.
    Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Art/Nowhere/Hero")) << "the error names the path";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "reported once";
    SDL_Surface* shot = Shot();
    int magenta = 0, black = 0;
    // Samples 30 x 30 pixels, 5 inside each edge of the 40 x 40 sprite, so rounding at its outline
    // cannot matter. Of these 900 pixels each checker colour must fill more than 200, which leaves
    // the size of the squares open.
    for (int y = 30; y < 60; ++y)
        for (int x = 65; x < 95; ++x) {
            const Uint32 p = render_test::PixelAt(shot, x, y);
            magenta += p == 0xFF00FFFF;
            black += p == 0x000000FF;
        }
    EXPECT_GT(magenta, 200);
    EXPECT_GT(black, 200);
}

TEST_F(RenderMissingArt, BrokenSheetFrameFallsBackToTheChecker) {
    render_test::WritePng(Root() / "Art/Sheet.png", 8, 8, [](int, int) -> Uint32 { return 0xFFFFFFFF; });
    testing_support::LogCapture log;
    // The image exists but defines no frame of this name; the whole image must still load
    // afterwards.
    auto sprite = engine::Art::LoadSprite("Art/Sheet#run_9");
    EXPECT_EQ(sprite, engine::Art::Placeholder());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Art/Sheet#run_9"));
    EXPECT_NE(engine::Art::LoadSprite("Art/Sheet"), engine::Art::Placeholder());
}

TEST_F(RenderMissingArt, SheetFramesAndSvgArtLoad) {
    render_test::WritePng(Root() / "Art/Run.png", 16, 8, [](int x, int) -> Uint32 { return x < 8 ? 0xFF0000FF : 0x00FF00FF; });
    std::ofstream(Root() / "Art/Run.sprite.json")
        << R"({"pixelsPerUnit": 8, "pivot": [0.5, 0], "frames": {"a": {"rect": [0, 0, 8, 8]}, "b": {"rect": [8, 0, 8, 8], "pivot": [0, 0]}}})";
    std::ofstream(Root() / "Art/Dot.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10" fill="#00f"/></svg>)";
    testing_support::LogCapture log;
    // Frame b overrides the sheet's pivot with its own, while a has none and inherits 0.5. At 8
    // pixels per unit an 8 x 8 frame is 1 x 1 unit.
    auto b = engine::Art::LoadSprite("Art/Run#b");
    EXPECT_EQ(b->rect.w, 8);
    EXPECT_FLOAT_EQ(b->pivot.x, 0);
    EXPECT_FLOAT_EQ(b->pixelsPerUnit, 8);
    EXPECT_EQ(b->WorldSize(), engine::Vec2(1, 1));
    EXPECT_FLOAT_EQ(engine::Art::LoadSprite("Art/Run#a")->pivot.x, 0.5f);
    auto dot = engine::Art::LoadSprite("Art/Dot");
    EXPECT_NE(dot, engine::Art::Placeholder());
    EXPECT_EQ(dot->rect.w, 20);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
