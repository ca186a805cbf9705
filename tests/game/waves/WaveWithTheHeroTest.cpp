// The arena's announcement with the real hero and camera: the hero's own follow call after its
// move must not undo the pan, the hero stays held until the view is back, and the camera
// follows again from exactly where it started.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Device.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "gameflow/GameManager.h"
#include "physics/Controller2D.h"
#include "player/CameraFollow.h"
#include "player/Player.h"
#include "waves/GroupEnemySystem.h"

namespace {

using engine::Vec3;

// Builds an arena from the real Player, Controller2D, CameraFollow and GroupEnemySystem, then
// starts the wave by calling its trigger handler directly and stepping the world in fixed 1/60 s
// frames. The fixture's constructor wires the scene and keeps pointers to components that live in
// its world. The test compares the camera's position before, during and after the pan.
constexpr float kDt = 1 / 60.0f;
constexpr int kFloorLayer = 9;

class WaveWithTheHero : public testing::Test {
protected:
    WaveWithTheHero() {
        engine::Device::Reset();
        engine::Object* h = world.CreateObject("Player");
        h->SetTag("Player");
        // The floor below is one unit high and centred at y 9, so its top is at 9.5. The hero's
        // unit box centred at 10.01 ends at 9.51, which leaves a gap of 0.01 instead of an overlap
        // at the start.
        h->GetTransform().SetPosition({50, 10.01f, 0});
        heroBox = h->AddComponent<engine::BoxCollider2D>();
        heroBox->size = {1, 1};
        heroBox->Refresh();
        h->AddComponent<Controller2D>()->collisionMask.bits = 1u << kFloorLayer;
        hero = h->AddComponent<Player>();
        engine::Object* floor = world.CreateObject("Floor");
        floor->SetLayer(kFloorLayer);
        floor->GetTransform().SetPosition({50, 9, 0});
        auto* ground = floor->AddComponent<engine::BoxCollider2D>();
        ground->size = {200, 1};
        ground->Refresh();
        world.CreateObject("GameManager")->AddComponent<GameManager>();
        engine::Object* c = world.CreateObject("Main Camera");
        c->SetTag("MainCamera");
        c->GetTransform().SetPosition({50, 10, -10});
        c->AddComponent<engine::Camera>()->orthographicSize = 5;
        follow = c->AddComponent<CameraFollow>();
        follow->focusAreaSize = {3, 5};
        engine::Object* look = world.CreateObject("Look");
        look->GetTransform().SetPosition({62, 14, 0});
        engine::Object* w = world.CreateObject("Wave");
        // Kept inactive while the component is added and configured, so that it wakes with
        // targetCameraLook already set.
        w->SetActive(false);
        wave = w->AddComponent<GroupEnemySystem>();
        wave->targetCameraLook = &look->GetTransform();
        w->SetActive(true);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    Vec3 CameraAt() const { return follow->GetTransform().Position(); }

    engine::World world;
    Player* hero = nullptr;
    engine::BoxCollider2D* heroBox = nullptr;
    CameraFollow* follow = nullptr;
    GroupEnemySystem* wave = nullptr;
};

TEST_F(WaveWithTheHero, ThePanReachesThePointAndComesBackWhileTheHeroFollowsItself) {
    Steps(20);
    ASSERT_TRUE(follow->manualControl) << "the hero calls the follow step itself";
    const Vec3 start = CameraAt();
    wave->OnTriggerEnter2D(*heroBox);
    EXPECT_FALSE(hero->isPlaying);
    bool reached = false;
    int frames = 0;
    // Stops when the wave reports it has worked, or after 60 frames so a stuck pan fails instead
    // of hanging. The camera is at the point only for part of the run, so `reached` latches.
    for (; frames < 60 && !wave->isWorked; ++frames) {
        Steps(1);
        const Vec3 at = CameraAt();
        reached = reached || (std::fabs(at.x - 62) < 1e-4f && std::fabs(at.y - 14) < 1e-4f);
        // The look point has z 0 and the camera z -10, so the pan must take only x and y from it.
        EXPECT_FLOAT_EQ(at.z, start.z);
    }
    EXPECT_TRUE(reached) << "the hero's follow call pulled the camera back";
    EXPECT_TRUE(wave->isWorked);
    EXPECT_EQ(CameraAt(), start) << "back exactly where it started";
    EXPECT_TRUE(hero->isPlaying);
    EXPECT_TRUE(follow->isFollowing);
    EXPECT_TRUE(follow->Enabled());

    // Eight units to the right is well past the 3-unit focus area, so a working follow must move
    // the camera.
    hero->GetTransform().SetPosition({58, 10.01f, 0});
    Steps(60);
    EXPECT_GT(CameraAt().x, start.x + 2) << "the camera follows the hero again";
}

}  // namespace
