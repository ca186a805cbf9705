// Tables for the letterbox, the camera's world and screen mapping, draw order and the shake.
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Checks the arithmetic behind drawing without reading any pixels: each test calls the engine and
// compares numbers or names with values worked out by hand. The letterbox cases are a plain table.
// The camera tests share a fixture with one tagged camera and step the world by hand where time
// matters. The draw order test builds its own world and reads back the sorted list.
struct LetterboxCase {
    const char* name;
    int outW, outH;
    engine::Viewport expected;
};

class RenderLetterbox : public testing::TestWithParam<LetterboxCase> {};

TEST_P(RenderLetterbox, FitsTheGameAspectCentred) {
    EXPECT_EQ(engine::Letterbox(GetParam().outW, GetParam().outH), GetParam().expected);
}

// The largest 16:9 rectangle is centred and fractions are dropped. 1920 x 1200 gives a height of
// 1920 * 9 / 16 = 1080 and bars of (1200 - 1080) / 2 = 60. 1000 x 1000 gives 562.5, cut to 562,
// and an offset of 219. A 0 x 0 output has to give an empty viewport.
INSTANTIATE_TEST_SUITE_P(Cases, RenderLetterbox,
                         testing::Values(LetterboxCase{"Exact", 1280, 720, {0, 0, 1280, 720}},
                                         LetterboxCase{"HighDpiExact", 2560, 1440, {0, 0, 2560, 1440}},
                                         LetterboxCase{"TallBarsTopAndBottom", 1920, 1200, {0, 60, 1920, 1080}},
                                         LetterboxCase{"WideBarsLeftAndRight", 2560, 1080, {320, 0, 1920, 1080}},
                                         LetterboxCase{"Square", 1000, 1000, {0, 219, 1000, 562}},
                                         LetterboxCase{"OddSizes", 1281, 721, {0, 0, 1281, 720}},
                                         LetterboxCase{"Minimised", 0, 0, {0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

class RenderCameraTest : public testing::Test {
protected:
    RenderCameraTest() {
        engine::Device::Reset();  // 1280 x 720 screen
        engine::Object* o = world.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        // Off the origin, with x and y unequal, so a mapping that forgets the camera's position or
        // swaps the axes fails.
        o->GetTransform().SetPosition({10, 2, -10});
        camera = o->AddComponent<engine::Camera>();
        // Half the screen height, 360 pixels, covers 5 units, which gives the 72.
        camera->orthographicSize = 5;  // 72 pixels per unit
    }
    engine::World world;
    engine::Camera* camera;
};

TEST_F(RenderCameraTest, WorldToScreenAndBack) {
    struct Case {
        engine::Vec3 world;
        engine::Vec2 screen;
    };
    const Case cases[] = {
        {{10, 2, 0}, {640, 360}},             // centre
        {{11, 2, 5}, {712, 360}},             // depth does not matter
        {{10, 7, 0}, {640, 0}},               // top edge: y grows downwards
        {{10 - 640.0f / 72, -3, 0}, {0, 720}},  // bottom-left corner
    };
    for (const Case& c : cases) {
        engine::Vec2 s = camera->WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        // Starts from the expected screen point, not from s, so an error in one direction can't
        // cancel out in the other. Depth is lost on the screen, so z is not compared.
        engine::Vec3 back = camera->ScreenToWorld(c.screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
    EXPECT_NEAR(camera->HalfWidth(), 5 * 1280.0f / 720.0f, 1e-5f);
}

// The second camera stays enabled throughout, so the first check shows that the tag decides.
// Disabling the component and deactivating the object must each take a camera out of the choice,
// and with none left the result is null.
TEST_F(RenderCameraTest, MainCameraPrefersTheTaggedEnabledOne) {
    auto* other = world.CreateObject("Other")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), other);
    other->GetObject().SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

TEST_F(RenderCameraTest, ShakeMovesOnlyTheViewAndEndsAtZero) {
    camera->Shake(0.1f, 60, 1.5f);
    bool moved = false;
    for (int i = 0; i < 5; ++i) {
        world.Step(engine::kHeadlessFrameTime);
        // Collected over the frames, because the offset may pass close to zero in a single one.
        moved = moved || camera->ShakeOffset().Magnitude() > 0.01f;
        // Both axes may reach 0.15 at once, so the length is bounded by 0.15 times just over the
        // square root of two, about 0.212.
        EXPECT_LE(camera->ShakeOffset().Magnitude(), 0.15f * 1.4143f);  // within the starting amplitude
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(camera->GetTransform().Position(), engine::Vec3(10, 2, -10));  // the follow code's position stays
    // The loop stopped at 5/60 s, about 0.083; these two steps reach 7/60 s, about 0.117, when the
    // shake has to be over.
    world.Step(engine::kHeadlessFrameTime);
    world.Step(engine::kHeadlessFrameTime);
    EXPECT_EQ(camera->ShakeOffset(), engine::Vec2(0, 0));
}

TEST_F(RenderCameraTest, ShakeFreezesWhileTheGameIsPaused) {
    camera->Shake(0.1f, 60, 1);
    world.Step(engine::kHeadlessFrameTime);
    world.GetClock().timeScale = 0;
    // Taken after the clock stops. Twenty further frames would show any offset that is still being
    // recomputed or fading.
    const engine::Vec2 held = camera->ShakeOffset();
    for (int i = 0; i < 20; ++i) world.Step(engine::kHeadlessFrameTime);
    EXPECT_EQ(camera->ShakeOffset(), held);
}

TEST(RenderSorting, LayerThenOrderThenDepth) {
    struct Case {
        const char* name;
        const char* layer;
        int order;
        float z;
    };
    // Listed in creation order; expected draw order below.
    const Case cases[] = {
        {"top", "Top", -100, 0},
        {"near", "Default", 0, -1},
        {"far", "Default", 0, 3},
        {"high", "Default", 5, 10},
        {"back", "Background", 99, -50},
        {"unknownIsDefault", "NoSuchLayer", 0, 0},
        {"tieFirst", "Default", 2, 0},
        {"tieSecond", "Default", 2, 0},
        {"negative", "Default", -3, 0},
    };
    // The layer outranks the order: "back" comes first despite 99 and "top" last despite -100.
    // Within Default the lower order is drawn first, and at equal order the larger z, so 3, 0, -1
    // gives "far", "unknownIsDefault", "near". Full ties keep their creation order.
    const char* expected[] = {"back", "negative", "far", "unknownIsDefault", "near", "tieFirst", "tieSecond", "high", "top"};
    engine::World world;
    auto& module = world.GetSystem<engine::RenderModule>();
    module.SetSortingLayers({"Background", "Default", "Top"});
    for (const Case& c : cases) {
        engine::Object* o = world.CreateObject(c.name);
        o->GetTransform().SetPosition({0, 0, c.z});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sortingLayer = c.layer;
        r->sortingOrder = c.order;
    }
    // A disabled renderer must not be listed; the comparison of whole vectors below would catch
    // the extra name.
    world.CreateObject("off")->AddComponent<engine::SpriteRenderer>()->SetEnabled(false);
    std::vector<std::string> order;
    for (const engine::Component* c : module.DrawOrder()) order.push_back(c->GetObject().Name());
    EXPECT_EQ(order, std::vector<std::string>(std::begin(expected), std::end(expected)));
}

}  // namespace
