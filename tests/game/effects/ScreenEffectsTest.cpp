// Scrolling pictures, the screen fade-in and path lines.
#include <gtest/gtest.h>

#include "effects/BackGroundController.h"
#include "effects/CameraFadeInEffect.h"
#include "effects/DrawLineHelper.h"
#include "effects/WaterScrollingEffect.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/EffectsTestWorld.h"

namespace {

using effects_test::Frames;
using effects_test::Seconds;

// Each test builds a small world, sets an effect's public fields before the first frame, steps a
// known number of frames and reads back the offset, colour or line points. The first frame often
// matters by itself, because that is when the parallax takes its starting position and a line is
// first laid. Effects that may remove themselves are watched through engine::Ref, since a raw
// pointer can't tell that its object is gone. Tests that stop the time scale put it back before
// their checks, because it is set through static calls.
struct ParallaxCase {
    float factor;
    float travel;
    float offset;
};

class BackGroundControllerTest : public testing::TestWithParam<ParallaxCase> {};

TEST_P(BackGroundControllerTest, EachLayerScrollsByItsShareOfTheTravel) {
    engine::World world;
    engine::Object* camera = world.CreateObject("Camera");
    camera->GetTransform().SetPosition({7, 0, -10});
    engine::Object* backdrop = world.CreateObject("Backdrop");
    auto* far = world.CreateObject("Far", &backdrop->GetTransform())->AddComponent<engine::SpriteRenderer>();
    auto* near = world.CreateObject("Near", &backdrop->GetTransform())->AddComponent<engine::SpriteRenderer>();
    // A value the effect has no reason to write, so a change to y would show up.
    far->textureOffset.y = 0.25f;
    auto* parallax = backdrop->AddComponent<BackGroundController>();
    parallax->target = &camera->GetTransform();
    parallax->Background = far;
    parallax->speedBG = GetParam().factor;
    parallax->Forceground = near;
    // Twice the far layer's factor, so the two layers end at different offsets and a mix-up
    // between them is caught.
    parallax->speedFG = 2 * GetParam().factor;
    // This frame records the camera's x of 7 as the origin of travel. Moving the camera before it
    // would make the measured travel zero.
    Frames(world, 1);
    EXPECT_FLOAT_EQ(parallax->startPosX, 7);
    camera->GetTransform().SetPosition({7 + GetParam().travel, 3, -10});
    Frames(world, 1);
    EXPECT_NEAR(far->textureOffset.x, GetParam().offset, 1e-4f);
    EXPECT_FLOAT_EQ(far->textureOffset.y, 0.25f) << "only x scrolls";
    // std::fmod keeps the sign of its first argument: a factor of 0.1 and a travel of -3 give -0.6
    // here, not 0.4.
    EXPECT_NEAR(near->textureOffset.x, std::fmod(2 * GetParam().factor * GetParam().travel, 1.0f), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Effects, BackGroundControllerTest, testing::Values(
    ParallaxCase{0.1f, 15, 0.5f}, ParallaxCase{0.1f, 3, 0.3f}, ParallaxCase{0.02f, 60, 0.2f},
    ParallaxCase{0.1f, -3, -0.3f}, ParallaxCase{0, 40, 0}));

// Only the middle layer is assigned, so the null far and near layers must be passed over. The
// camera is found by its tag, and its 5 units at 0.1 give 0.5.
TEST(BackGroundController, FollowsTheMainCameraWhenUnsetAndSkipsMissingLayers) {
    engine::World world;
    engine::Object* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::Object* backdrop = world.CreateObject("Backdrop");
    auto* mid = backdrop->AddComponent<engine::SpriteRenderer>();
    auto* parallax = backdrop->AddComponent<BackGroundController>();
    parallax->Midground = mid;
    parallax->speedMG = 0.1f;
    Frames(world, 1);
    camera->GetTransform().SetPosition({5, 0, 0});
    Frames(world, 1);
    EXPECT_NEAR(mid->textureOffset.x, 0.5f, 1e-4f);
}

TEST(WaterScrollingEffect, FlowsWithGameTimeAndStopsInAPause) {
    engine::World world;
    engine::Object* water = world.CreateObject("Water");
    auto* surface = water->AddComponent<engine::SpriteRenderer>();
    water->AddComponent<WaterScrollingEffect>()->speed = 0.25f;
    Seconds(world, 1);
    // Taken from the game clock rather than from the nominal second, so the check doesn't depend
    // on where that clock stood when the test began.
    const float expected = std::fmod(engine::Time::GameTime() * 0.25f, 1.0f);
    EXPECT_NEAR(surface->textureOffset.x, expected, 1e-4f);
    EXPECT_GT(surface->textureOffset.x, 0);
    // At scale 0 the frames still run but game time stands still, so the expected value from
    // before the pause must hold after 30 of them.
    engine::Time::SetTimeScale(0);
    Frames(world, 30);
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(surface->textureOffset.x, expected, 1e-4f);
    EXPECT_LT(surface->textureOffset.x, 1);
}

// The alpha left is 1 - frames / (60 * time): 90 frames of a 2 s fade leave 1 - 90 / 120 = 0.25.
// When gone is set, alpha is not looked at.
struct FadeCase {
    float time;
    int frames;
    float alpha;
    bool gone;
};

class CameraFadeInTest : public testing::TestWithParam<FadeCase> {};

TEST_P(CameraFadeInTest, FadesFromItsColourThenRemovesItself) {
    engine::World world;
    engine::Object* fade = world.CreateObject("Fade");
    auto* effect = fade->AddComponent<CameraFadeInEffect>();
    effect->color = {0.2f, 0.1f, 0.3f, 1};
    effect->time = GetParam().time;
    engine::Ref<engine::Object> handle = fade;
    Frames(world, GetParam().frames);
    if (GetParam().gone) {
        EXPECT_FALSE(handle);
        // The effect went with its object, so its fields must not be read past this point.
        return;
    }
    ASSERT_TRUE(handle);
    EXPECT_NEAR(effect->colorLerp.a, GetParam().alpha, 0.02f);
    // Red falls in step with alpha: halfway through, 0.2 has become 0.1. A fade of alpha alone
    // would leave it at 0.2.
    EXPECT_NEAR(effect->colorLerp.r, 0.2f * GetParam().alpha, 0.02f) << "towards transparent black";
}

// At frame 60 the fade is fully clear but its object still exists; by frame 62 it is gone. A zero
// time finishes within the first frame.
INSTANTIATE_TEST_SUITE_P(Effects, CameraFadeInTest, testing::Values(
    FadeCase{1, 1, 59 / 60.f, false}, FadeCase{1, 30, 0.5f, false}, FadeCase{1, 60, 0, false},
    FadeCase{1, 62, 0, true}, FadeCase{2, 90, 0.25f, false}, FadeCase{0, 1, 0, true}));

// With no time passing and no duration, a plain elapsed / duration would be 0 / 0, which is NaN.
// The effect must give a clear colour instead, and it is still there to be read after three paused
// frames.
TEST(CameraFadeInEffect, HoldsInAPauseWithAZeroTime) {
    engine::World world;
    auto* effect = world.CreateObject("Fade")->AddComponent<CameraFadeInEffect>();
    effect->time = 0;
    engine::Time::SetTimeScale(0);
    Frames(world, 3);
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(std::isnan(effect->colorLerp.a));
    EXPECT_EQ(effect->colorLerp.a, 0);
}

// A rail beside a path whose waypoints zigzag: (0,0), (1,1), (2,0), (3,1) and so on. Each point's
// x equals its index, so a test can tell from x which waypoint a line position came from. The
// pointers belong to the world and are good only while their objects live.
struct LineScene {
    engine::World world;
    engine::Object* path = nullptr;
    engine::Object* owner = nullptr;
    engine::LineRenderer* line = nullptr;
    DrawLineHelper* helper = nullptr;
    std::vector<engine::Object*> points;

    LineScene(int count, bool updateOnPlay) {
        path = world.CreateObject("Path");
        for (int i = 0; i < count; ++i) {
            points.push_back(world.CreateObject("Point " + std::to_string(i), &path->GetTransform()));
            points.back()->GetTransform().SetPosition({static_cast<float>(i), static_cast<float>(i % 2), 0});
        }
        owner = world.CreateObject("Rail");
        line = owner->AddComponent<engine::LineRenderer>();
        helper = owner->AddComponent<DrawLineHelper>();
        helper->Paths = &path->GetTransform();
        helper->lineWidth = 0.2f;
        helper->updateOnPlay = updateOnPlay;
    }
};

TEST(DrawLineHelper, LaysTheLineThroughTheActiveWaypointsAndGoes) {
    LineScene scene(4, false);
    // Leaves points 0, 1 and 3, so the third line position has x 3 rather than 2.
    scene.points[2]->SetActive(false);
    engine::Ref<DrawLineHelper> helper = scene.helper;
    Frames(scene.world, 2);
    EXPECT_FALSE(helper) << "removes itself once laid";
    ASSERT_EQ(scene.line->PositionCount(), 3);
    EXPECT_FLOAT_EQ(scene.line->GetPosition(2).x, 3);
    EXPECT_FLOAT_EQ(scene.line->GetPosition(0).z, -0.1f) << "nearer the camera";
    EXPECT_FLOAT_EQ(scene.line->startWidth, 0.2f);
    EXPECT_EQ(scene.line->textureMode, engine::LineTextureMode::Tile);
}

// Three waypoints give four positions, the last repeating the first.
TEST(DrawLineHelper, AClosedLineReturnsToItsFirstPoint) {
    LineScene scene(3, false);
    scene.helper->closeLine = true;
    Frames(scene.world, 1);
    ASSERT_EQ(scene.line->PositionCount(), 4);
    EXPECT_FLOAT_EQ(scene.line->GetPosition(3).x, 0);
}

TEST(DrawLineHelper, KeptItFollowsTheWaypointsAndEmptiesBelowTwo) {
    LineScene scene(3, true);
    Frames(scene.world, 1);
    scene.points[1]->GetTransform().SetPosition({5, 5, 0});
    Frames(scene.world, 1);
    ASSERT_EQ(scene.line->PositionCount(), 3);
    EXPECT_FLOAT_EQ(scene.line->GetPosition(1).y, 5);
    // One active waypoint remains, which is too few for a segment, so the line drops to no
    // positions instead of keeping its old shape.
    scene.points[0]->SetActive(false);
    scene.points[2]->SetActive(false);
    Frames(scene.world, 1);
    EXPECT_EQ(scene.line->PositionCount(), 0);
}

// updateOnPlay keeps the helper alive, so the missing path and renderer are met on several frames,
// not just the first.
TEST(DrawLineHelper, WithoutPathsOrRendererNothingBreaks) {
    engine::World world;
    auto* helper = world.CreateObject("Lonely")->AddComponent<DrawLineHelper>();
    helper->updateOnPlay = true;
    Frames(world, 3);
    EXPECT_TRUE(helper->globalWaypoints.empty());
}

}  // namespace
