// The gameplay camera and its helpers in a small headless scene with a frozen, hand-placed hero.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "gameflow/GameManager.h"
#include "player/CameraController.h"
#include "player/CameraFollow.h"
#include "player/CameraLookPoint.h"
#include "physics/Controller2D.h"
#include "player/FollowPlayerOffset.h"
#include "player/Player.h"
#include "player/ZoomZone.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kDt = 1 / 60.0f;
constexpr float kEps = 1e-4f;
constexpr float kSize = 5;
const float kHalfWidth = kSize * 1280.0f / 720.0f;

// ---------------------------------------------------------------------------------------------
// The focus area on its own.

engine::Bounds2D Box(Vec2 centre, Vec2 size = {1, 1}) { return {centre - size * 0.5f, centre + size * 0.5f}; }

TEST(CameraFocusArea, StandsOnTheFeetCentredAcross) {
    CameraFollow::FocusArea area(Box({10, 4}), {3, 5});
    EXPECT_FLOAT_EQ(area.left, 8.5f);
    EXPECT_FLOAT_EQ(area.right, 11.5f);
    EXPECT_FLOAT_EQ(area.bottom, 3.5f);
    EXPECT_FLOAT_EQ(area.top, 8.5f);
    EXPECT_FLOAT_EQ(area.centre.x, 10);
    EXPECT_FLOAT_EQ(area.centre.y, 6);
    EXPECT_EQ(area.velocity, (Vec2{0, 0}));
}

struct ShiftCase {
    const char* name;
    Vec2 heroAt;
    Vec2 shift;
};
std::ostream& operator<<(std::ostream& out, const ShiftCase& c) { return out << c.name; }

class CameraFocusAreaShift : public testing::TestWithParam<ShiftCase> {};

// The area starts on a hero at (10, 4) with size (3, 5): x 8.5..11.5, y 3.5..8.5.
TEST_P(CameraFocusAreaShift, MovesOnlyByTheOverhang) {
    CameraFollow::FocusArea area(Box({10, 4}), {3, 5});
    area.Update(Box(GetParam().heroAt));
    EXPECT_NEAR(area.velocity.x, GetParam().shift.x, kEps);
    EXPECT_NEAR(area.velocity.y, GetParam().shift.y, kEps);
    EXPECT_NEAR(area.left, 8.5f + GetParam().shift.x, kEps);
    EXPECT_NEAR(area.right, 11.5f + GetParam().shift.x, kEps);
    EXPECT_NEAR(area.bottom, 3.5f + GetParam().shift.y, kEps);
    EXPECT_NEAR(area.top, 8.5f + GetParam().shift.y, kEps);
    EXPECT_NEAR(area.centre.x, 10 + GetParam().shift.x, kEps);
    EXPECT_NEAR(area.centre.y, 6 + GetParam().shift.y, kEps);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraFocusAreaShift,
                         testing::Values(ShiftCase{"InsideRight", {10.9f, 4}, {0, 0}},
                                         ShiftCase{"InsideLeftAndUp", {9.1f, 7.9f}, {0, 0}},
                                         ShiftCase{"PastRight", {11.5f, 4}, {0.5f, 0}},
                                         ShiftCase{"PastLeft", {8.0f, 4}, {-1, 0}},
                                         ShiftCase{"Below", {10, 3.0f}, {0, -1}},
                                         ShiftCase{"AboveAndRight", {12, 8.5f}, {1, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A scene: flow manager, hero (1 x 1 box, frozen so only the test moves it), main camera.

class CameraScene : public testing::Test {
protected:
    engine::World world;
    Player* hero = nullptr;
    engine::BoxCollider2D* heroBox = nullptr;
    GameManager* game = nullptr;
    engine::Camera* view = nullptr;
    CameraFollow* follow = nullptr;

    CameraScene() {
        engine::Device::Reset();  // 1280 x 720
        engine::Object* h = world.CreateObject("Player");
        h->SetTag("Player");
        h->GetTransform().SetPosition({50, 10, 0});
        heroBox = h->AddComponent<engine::BoxCollider2D>();
        heroBox->size = {1, 1};
        heroBox->Refresh();
        h->AddComponent<Controller2D>();
        hero = h->AddComponent<Player>();
        hero->isFrozen = true;
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();

        engine::Object* c = world.CreateObject("Main Camera");
        c->SetTag("MainCamera");
        c->GetTransform().SetPosition({50, 10, -10});
        view = c->AddComponent<engine::Camera>();
        view->orthographicSize = kSize;
        follow = c->AddComponent<CameraFollow>();
        follow->focusAreaSize = {3, 5};
        follow->verticalOffset = 1;
        follow->lookAheadDstX = 4;
        follow->lookSmoothTimeX = 0.5f;
        follow->verticalSmoothTime = 0.2f;
    }

    /// Runs the first frame; the hero takes manual control then, and the test hands it back.
    void Begin() {
        world.Step(kDt);
        follow->manualControl = false;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    /// Frames until `done` holds, at most `limit`; -1 when it never does.
    int StepsUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            world.Step(kDt);
            if (done()) return i;
        }
        return -1;
    }
    void PutHero(Vec2 at) {
        hero->GetTransform().SetPosition({at.x, at.y, 0});
        heroBox->Refresh();
    }
    Vec3 CameraAt() const { return follow->GetTransform().Position(); }
};

TEST_F(CameraScene, StartTakesTheCameraLimitsAndSizes) {
    follow->limitLeft = -2;
    Begin();
    EXPECT_TRUE(follow->isFollowing);
    EXPECT_EQ(follow->camera.Get(), view);
    EXPECT_FLOAT_EQ(follow->maxSize, 5);
    EXPECT_FLOAT_EQ(follow->minSize, 4);
    EXPECT_EQ(follow->_min, (Vec2{-2, -3}));
    EXPECT_EQ(follow->_max, (Vec2{1000, 1000}));
    EXPECT_FLOAT_EQ(follow->focusArea.left, 48.5f);
    EXPECT_FLOAT_EQ(follow->focusArea.bottom, 9.5f);
    EXPECT_NEAR(follow->CameraHalfWidth(), kHalfWidth, kEps);
}

TEST_F(CameraScene, WalkingInsideTheFocusAreaLeavesTheCamera) {
    Begin();
    Steps(5);
    const Vec3 settled = CameraAt();
    EXPECT_NEAR(settled.x, 50, kEps);
    EXPECT_FLOAT_EQ(settled.z, -10);
    for (float x : {50.3f, 50.6f, 50.9f}) {
        PutHero({x, 10});
        Steps(1);
        EXPECT_NEAR(CameraAt().x, settled.x, kEps) << "hero at " << x;
        EXPECT_FLOAT_EQ(follow->focusArea.velocity.x, 0);
    }
}

TEST_F(CameraScene, PushingPastTheRightEdgeMovesTheCameraAndLooksAhead) {
    Begin();
    hero->controller->playerInput = {1, 0};
    float x = 50;
    int pushed = 0;
    for (int i = 0; i < 120; ++i) {
        x += 0.1f;
        PutHero({x, 10});
        Steps(1);
        if (follow->focusArea.velocity.x == 0) continue;
        ++pushed;
        ASSERT_FLOAT_EQ(follow->targetLookAheadX, 4) << "frame " << i;
    }
    EXPECT_GT(pushed, 100);  // the slack of the area is 1 unit, 10 frames
    // The area's right edge rides on the hero's right side.
    EXPECT_NEAR(follow->focusArea.right, x + 0.5f, kEps);
    EXPECT_NEAR(follow->currentLookAheadX, 4, 0.3f);
    EXPECT_NEAR(CameraAt().x, follow->focusArea.centre.x + follow->currentLookAheadX, kEps);
}

// Without directional input the look-ahead goal closes a quarter of the gap every frame.
TEST_F(CameraScene, LookAheadEasesAQuarterPerFrameWithoutInput) {
    Begin();
    PutHero({52, 10});  // one push past the edge, no input
    for (int i = 0; i < 6; ++i) {
        const float before = follow->currentLookAheadX;
        Steps(1);
        EXPECT_NEAR(follow->targetLookAheadX, before + (4 - before) * 0.25f, kEps) << "frame " << i;
    }
    EXPECT_GT(follow->currentLookAheadX, 0);

    // Facing left with a look-ahead to the right: the goal is left where it is.
    hero->isFacingRight = false;
    const float held = follow->targetLookAheadX;
    Steps(3);
    EXPECT_FLOAT_EQ(follow->targetLookAheadX, held);
}

struct LimitCase {
    const char* name;
    Vec2 heroAt;
    float limitRight, limitUp;
    float cameraX, cameraY;  // NaN: not checked exactly
};
std::ostream& operator<<(std::ostream& out, const LimitCase& c) { return out << c.name; }

class CameraLimits : public CameraScene, public testing::WithParamInterface<LimitCase> {};

TEST_P(CameraLimits, TheViewNeverLeavesTheLimits) {
    const LimitCase& c = GetParam();
    follow->limitRight = c.limitRight;
    follow->limitUp = c.limitUp;
    PutHero(c.heroAt);
    Begin();
    Steps(240);
    const Vec3 at = CameraAt();
    EXPECT_GE(at.x - kHalfWidth, -6 - kEps);
    EXPECT_LE(at.x + kHalfWidth, c.limitRight + kEps);
    EXPECT_GE(at.y - kSize, -3 - kEps);
    EXPECT_LE(at.y + kSize, c.limitUp + kEps);
    if (!std::isnan(c.cameraX)) {
        EXPECT_NEAR(at.x, c.cameraX, kEps);
    }
    if (!std::isnan(c.cameraY)) {
        EXPECT_NEAR(at.y, c.cameraY, kEps);
    }
}

const float kNaN = std::nanf("");

INSTANTIATE_TEST_SUITE_P(Cases, CameraLimits,
                         testing::Values(LimitCase{"HeroOnTheLeftLimit", {-6, 10}, 1000, 1000, -6 + kHalfWidth, kNaN},
                                         LimitCase{"HeroPastTheRightLimit", {45, 10}, 40, 1000, 40 - kHalfWidth, kNaN},
                                         LimitCase{"HeroBelowTheFloor", {20, -10}, 1000, 1000, 20, 2},
                                         LimitCase{"HeroAboveTheCeiling", {20, 30}, 1000, 20, 20, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

// A paused game (time scale 0) gives frame time 0; with zero smoothing times as well nothing may
// turn into NaN, and nothing moves but the instant horizontal follow.
TEST_F(CameraScene, PausedFollowStaysFinite) {
    follow->lookSmoothTimeX = 0;
    follow->verticalSmoothTime = 0;
    Begin();
    Steps(3);
    const Vec3 before = CameraAt();
    engine::Time::SetTimeScale(0);
    PutHero({53, 17});  // past the area's right and top edges
    Steps(10);
    const Vec3 at = CameraAt();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_TRUE(std::isfinite(follow->currentLookAheadX));
    EXPECT_FLOAT_EQ(at.y, before.y);
    EXPECT_FLOAT_EQ(follow->currentLookAheadX, 0);
    EXPECT_FLOAT_EQ(view->orthographicSize, kSize);
    engine::Time::SetTimeScale(1);
    Steps(1);
    EXPECT_TRUE(std::isfinite(CameraAt().y));
    EXPECT_NE(CameraAt().y, before.y);
}

TEST_F(CameraScene, IdleZoomShrinksThenInputGrowsThreeTimesAsFast) {
    follow->allowAutoZoomIn = true;
    Begin();
    game->State = GameManager::GameState::Playing;
    Steps(170);  // under 3 s idle
    EXPECT_FLOAT_EQ(view->orthographicSize, kSize);
    ASSERT_GT(StepsUntil([&] { return view->orthographicSize < kSize; }, 20), 0);
    Steps(30);
    float s = view->orthographicSize;
    EXPECT_LT(s, kSize);
    EXPECT_GT(s, 4);
    Steps(1);
    EXPECT_NEAR(view->orthographicSize, s + (4 - s) * 10 * kDt, kEps);
    Steps(240);
    EXPECT_NEAR(view->orthographicSize, 4, 1e-3f);

    hero->input = {1, 0};
    s = view->orthographicSize;
    Steps(1);
    EXPECT_FLOAT_EQ(follow->timeCounting, 0);
    EXPECT_NEAR(view->orthographicSize, s + (kSize - s) * 10 * kDt * 3, kEps);
}

TEST_F(CameraScene, IdleTimeCountsOnlyWhilePlaying) {
    follow->allowAutoZoomIn = true;
    Begin();
    Steps(240);
    EXPECT_FLOAT_EQ(follow->timeCounting, 0);
    EXPECT_FLOAT_EQ(view->orthographicSize, kSize);
}

// Through real trigger overlaps: the hero carries a kinematic body and is moved by its transform.
TEST_F(CameraScene, ZoomZoneZoomsInsideAndRestoresOnLeaving) {
    engine::Object* z = world.CreateObject("ZoomZone");
    z->GetTransform().SetPosition({60, 10});
    auto* area = z->AddComponent<engine::BoxCollider2D>();
    area->size = {4, 4};
    area->isTrigger = true;
    area->Refresh();
    auto* zone = z->AddComponent<ZoomZone>();
    hero->GetObject().AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    Begin();

    PutHero({60, 10});
    ASSERT_GT(StepsUntil([&] { return follow->isZooming; }, 5), 0);
    EXPECT_TRUE(zone->isZooming);
    EXPECT_FLOAT_EQ(follow->ZoomSize, 2.5f);
    float s = view->orthographicSize;
    Steps(1);
    EXPECT_NEAR(view->orthographicSize, s + (2.5f - s) * 1 * kDt, kEps);
    Steps(600);
    EXPECT_NEAR(view->orthographicSize, 2.5f, 0.01f);

    PutHero({70, 10});
    ASSERT_GT(StepsUntil([&] { return !follow->isZooming; }, 5), 0);
    EXPECT_FALSE(zone->isZooming);
    Steps(120);
    EXPECT_NEAR(view->orthographicSize, kSize, 1e-3f);
}

TEST_F(CameraScene, ZoomZoneIgnoresOtherObjects) {
    auto* zone = world.CreateObject("ZoomZone")->AddComponent<ZoomZone>();
    auto* crate = world.CreateObject("Crate")->AddComponent<engine::BoxCollider2D>();
    Begin();
    zone->OnTriggerStay2D(*crate);
    EXPECT_FALSE(follow->isZooming);
    zone->OnTriggerStay2D(*heroBox);
    EXPECT_TRUE(follow->isZooming);
    zone->OnTriggerExit2D(*crate);
    EXPECT_TRUE(follow->isZooming);
}

// ---------------------------------------------------------------------------------------------
// The look point: pan 1 s to (70, 20), back in 0.5 s, hero walks to x 55, gate, 1 s, follow.

class CameraLookPointScene : public CameraScene {
protected:
    CameraLookPoint* point = nullptr;
    engine::Object* gate = nullptr;

    engine::Transform* Marker(const std::string& name, Vec2 at) {
        engine::Object* o = world.CreateObject(name);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        return &o->GetTransform();
    }

    CameraLookPointScene() {
        point = world.CreateObject("LookPoint")->AddComponent<CameraLookPoint>();
        point->targetCameraLook = Marker("Look", {70, 20});
        point->limitMinPos = Marker("Min", {45, 0});
        point->limitMaxPos = Marker("Max", {120, 0});
        point->movePlayerToPointPos = Marker("Walk", {55, 0});
        gate = world.CreateObject("Gate");
        gate->SetActive(false);
        point->theGate = gate;
    }
    static bool Near(Vec3 a, Vec3 b) { return std::abs(a.x - b.x) < kEps && std::abs(a.y - b.y) < kEps; }
};

TEST_F(CameraLookPointScene, RevealRunsInOrderAndEndsAtTheNewLeftLimit) {
    Begin();
    Steps(10);
    const Vec3 start = CameraAt();
    point->OnTriggerEnter2D(*heroBox);
    EXPECT_TRUE(point->isWorked);
    EXPECT_FLOAT_EQ(follow->_min.x, 45);
    EXPECT_FLOAT_EQ(follow->_max.x, 120);
    EXPECT_FALSE(follow->isFollowing);
    EXPECT_TRUE(hero->isFrozen);

    const Vec3 look{70, 20, start.z};
    const int toTarget = StepsUntil([&] { return Near(CameraAt(), look); }, 90);
    EXPECT_GE(toTarget, 58);
    EXPECT_LE(toTarget, 61);
    const Vec3 back{45 + kHalfWidth, start.y, start.z};
    const int toBack = StepsUntil([&] { return Near(CameraAt(), back); }, 60);
    EXPECT_GE(toBack, 28);
    EXPECT_LE(toBack, 31);
    EXPECT_FLOAT_EQ(CameraAt().z, start.z);

    // The walk takes 1 / 1.5 s; the gate closes as soon as the hero arrives.
    const float heroY = hero->GetTransform().Position().y;
    const int walk = StepsUntil([&] { return gate->ActiveSelf(); }, 90);
    EXPECT_GE(walk, 38);
    EXPECT_LE(walk, 42);
    EXPECT_FLOAT_EQ(hero->GetTransform().Position().x, 55);
    EXPECT_FLOAT_EQ(hero->GetTransform().Position().y, heroY);
    EXPECT_TRUE(hero->isFrozen);
    EXPECT_FALSE(follow->isFollowing);

    const int gateWait = StepsUntil([&] { return follow->isFollowing; }, 120);
    EXPECT_GE(gateWait, 58);
    EXPECT_LE(gateWait, 62);
    EXPECT_FALSE(hero->isFrozen);
}

// The gate's wait keeps the camera where the move back left it.
TEST_F(CameraLookPointScene, WithoutTheLeftLimitTheCameraReturnsToItsStart) {
    point->setCameraLimitMin = false;
    point->movePlayerToPoint = false;
    Begin();
    Steps(10);
    const Vec3 start = CameraAt();
    point->OnTriggerEnter2D(*heroBox);
    EXPECT_FLOAT_EQ(follow->_min.x, -6);
    EXPECT_FLOAT_EQ(follow->_max.x, 120);
    ASSERT_GT(StepsUntil([&] { return Near(CameraAt(), {70, 20, 0}); }, 90), 0);
    ASSERT_GT(StepsUntil([&] { return Near(CameraAt(), start); }, 60), 0);
    Steps(30);
    EXPECT_TRUE(Near(CameraAt(), start));
    EXPECT_TRUE(gate->ActiveSelf());
    ASSERT_GT(StepsUntil([&] { return follow->isFollowing; }, 60), 0);
}

TEST_F(CameraLookPointScene, FiresOnceAndOnlyForTheHero) {
    point->movePlayerToPoint = false;
    point->activeGate = false;
    auto* crate = world.CreateObject("Crate")->AddComponent<engine::BoxCollider2D>();
    Begin();
    point->OnTriggerEnter2D(*crate);
    EXPECT_FALSE(point->isWorked);
    EXPECT_TRUE(follow->isFollowing);

    point->OnTriggerEnter2D(*heroBox);
    ASSERT_GT(StepsUntil([&] { return follow->isFollowing; }, 200), 0);
    point->OnTriggerEnter2D(*heroBox);
    EXPECT_TRUE(follow->isFollowing);
    EXPECT_FALSE(hero->isFrozen);
}

TEST_F(CameraLookPointScene, MissingMarkersLeaveLimitsAndCameraInPlace) {
    point->limitMinPos = nullptr;
    point->targetCameraLook = nullptr;
    point->movePlayerToPoint = false;
    point->activeGate = false;
    point->setCameraLimitMin = true;
    Begin();
    Steps(10);
    const Vec3 start = CameraAt();
    point->OnTriggerEnter2D(*heroBox);
    EXPECT_FLOAT_EQ(follow->_min.x, -6);
    Steps(30);
    EXPECT_TRUE(Near(CameraAt(), start) || Near(CameraAt(), {-6 + kHalfWidth, start.y, 0}));
    ASSERT_GT(StepsUntil([&] { return follow->isFollowing; }, 200), 0);
}

// ---------------------------------------------------------------------------------------------
// The plain lerping camera and the parallax layer.

TEST(CameraController, GlidesTowardTheCharacterByDefault) {
    engine::World world;
    world.CreateObject("Character")->GetTransform().SetPosition({3, 4, 0});
    auto* cam = world.CreateObject("Camera")->AddComponent<CameraController>();
    world.Step(kDt);
    // t = 2 x 3 / 60 = 0.1 toward (4, 4, -15).
    const Vec3 at = cam->GetTransform().Position();
    EXPECT_NEAR(at.x, 0.4f, kEps);
    EXPECT_NEAR(at.y, 0.4f, kEps);
    EXPECT_NEAR(at.z, -1.5f, kEps);
}

TEST(CameraController, SetTargetWinsAndNoTargetStaysPut) {
    engine::World world;
    world.CreateObject("Character")->GetTransform().SetPosition({3, 4, 0});
    engine::Object* other = world.CreateObject("Other");
    other->GetTransform().SetPosition({-1, 0, 0});
    auto* cam = world.CreateObject("Camera")->AddComponent<CameraController>();
    cam->target = &other->GetTransform();
    world.Step(kDt);
    EXPECT_NEAR(cam->GetTransform().Position().x, 0, kEps);  // toward x -1 + 1 = 0

    engine::World empty;
    auto* lone = empty.CreateObject("Camera")->AddComponent<CameraController>();
    empty.Step(kDt);
    EXPECT_EQ(lone->GetTransform().Position(), (Vec3{0, 0, 0}));
}

TEST(CameraFollowPlayerOffset, MovesByItsShareOfTheCameraTravel) {
    engine::Device::Reset();
    engine::World world;
    engine::Object* c = world.CreateObject("Main Camera");
    c->SetTag("MainCamera");
    c->GetTransform().SetPosition({2, 1, -10});
    c->AddComponent<engine::Camera>();
    engine::Object* layer = world.CreateObject("Hills");
    layer->GetTransform().SetPosition({1, 2, 5});
    layer->AddComponent<FollowPlayerOffset>()->speed = 50;
    world.Step(kDt);
    c->GetTransform().SetPosition({12, -3, -10});
    world.Step(kDt);
    EXPECT_NEAR(layer->GetTransform().Position().x, 1 + 10 * 0.5f, kEps);
    EXPECT_NEAR(layer->GetTransform().Position().y, 2 - 4 * 0.5f, kEps);
    EXPECT_FLOAT_EQ(layer->GetTransform().Position().z, 5);
}

}  // namespace
