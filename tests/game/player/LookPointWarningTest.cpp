// The camera look point shows the arena's warning banner while it pans, and hides it after.
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "gameflow/GameManager.h"
#include "physics/Controller2D.h"
#include "player/CameraFollow.h"
#include "player/CameraLookPoint.h"
#include "player/Player.h"
#include "waves/GroupEnemySystemUI.h"

namespace {

TEST(LookPointWarning, IsShownWhileThePanRuns) {
    engine::Device::Reset();
    engine::World world;
    engine::Object* h = world.CreateObject("Player");
    h->SetTag("Player");
    auto* heroBox = h->AddComponent<engine::BoxCollider2D>();
    h->AddComponent<Controller2D>();
    // The world has no floor, and the hero is needed just as the owner of the collider handed to
    // the look point, so it is frozen.
    h->AddComponent<Player>()->isFrozen = true;
    world.CreateObject("GameManager")->AddComponent<GameManager>();
    engine::Object* c = world.CreateObject("Main Camera");
    c->GetTransform().SetPosition({0, 0, -10});
    c->AddComponent<engine::Camera>()->orthographicSize = 5;
    c->AddComponent<CameraFollow>();
    engine::Object* canvas = world.CreateObject("Canvas");
    // The canvas stays inactive until the warning is assigned, so the banner component does not
    // become active with that field still null.
    canvas->SetActive(false);
    auto* banners = canvas->AddComponent<GroupEnemySystemUI>();
    banners->warning = world.CreateObject("Warning", &canvas->GetTransform());
    canvas->SetActive(true);
    engine::Object* look = world.CreateObject("Look");
    look->GetTransform().SetPosition({10, 0, 0});
    auto* point = world.CreateObject("LookPoint")->AddComponent<CameraLookPoint>();
    point->targetCameraLook = &look->GetTransform();
    // Camera limits, moving the player, the gate and the music are switched off, which leaves the
    // pan and its banner to test.
    point->setCameraLimitMin = point->setCameraLimitMax = false;
    point->movePlayerToPoint = point->activeGate = point->changeGameMusic = false;
    // One step lets the new components start before the contact arrives.
    world.Step(1 / 60.0f);

    // The handler is called directly, so the two boxes need not overlap.
    point->OnTriggerEnter2D(*heroBox);
    EXPECT_TRUE(banners->warning->ActiveSelf());
    // These 30 steps are 0.5 s, halfway through the one-second pan out. The next 90 bring the
    // total to 2 s, by which time the banner must be gone.
    for (int i = 0; i < 30; ++i) world.Step(1 / 60.0f);
    EXPECT_TRUE(banners->warning->ActiveSelf()) << "the pan out takes a second";
    for (int i = 0; i < 90; ++i) world.Step(1 / 60.0f);
    EXPECT_FALSE(banners->warning->ActiveSelf());
}

}  // namespace
