// Spear rows, pendulums, gear switches, spinners, fire spirits, loose rocks and tipping stones.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Mathf.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/traps/TrapWorld.h"
#include "level/SimplePathedMoving.h"
#include "traps/FallingObj.h"
#include "traps/FireEvil.h"
#include "traps/RotateAround.h"
#include "traps/RotateObjController.h"
#include "traps/SmartFallingStone.h"
#include "traps/SmartRotationObject.h"
#include "traps/SpearTrap.h"

namespace {

using namespace trap_world;

constexpr float kTolerance = 1e-3f;

/// A z angle in (-180, 180].
float Signed(float degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 270 becomes -90, -190 becomes 170 and -180 becomes 180.
    degrees = std::fmod(degrees, 360.f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}
// Lets a swing to the left be compared as -45 even if the engine reports it as 315.
float ZAngle(const engine::Component& c) { return Signed(c.GetTransform().EulerAngles().z); }

class HazardWorld : public TrapWorld {
public:
    // The trap sleeps until its spear, path and checkSize are set, since it builds the row on
    // waking: the layout test finds all the spears without running a frame.
    SpearTrap& Spears(Vec2 at) {
        engine::Object* spear = world.CreateTemplate("Spear");
        engine::Object* o = world.CreateObject("Spear Row");
        o->GetTransform().SetPosition({at.x, at.y, 0});
        o->SetActive(false);
        auto* trap = o->AddComponent<SpearTrap>();
        trap->spearObj = spear;
        trap->localWaypoints = {{0, 0, 0}, {0, 1.2f, 0}};
        trap->checkSize = {2, 2};
        o->SetActive(true);
        return *trap;
    }
    // A spear counts as fired once it carries the mover component, which resting spears lack; a
    // spear that no longer exists counts as not moving.
    static bool Moving(const engine::Ref<engine::Object>& spear) {
        return spear && spear->GetComponent<SimplePathedMoving>() != nullptr;
    }
};

TEST_F(HazardWorld, SpearRowLaysOutWithTheWarningSpearRaised) {
    SpearTrap& trap = Spears({10, 0});
    ASSERT_EQ(trap.spearList.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The spears stand 0.3 apart, so with the trap at 10 the fifth one is at 8.8.
        EXPECT_NEAR(At(*trap.spearList[i]).x, 10 - 0.3f * static_cast<float>(i), kTolerance) << "the row grows left";
        EXPECT_NEAR(At(*trap.spearList[i]).y, i == 0 ? 0.5f : 0, kTolerance);
        EXPECT_EQ(trap.spearList[i]->GetTransform().Parent(), &trap.GetTransform());
    }
}

TEST_F(HazardWorld, SpearsFireOnceInTurnWhenTheHeroComesNear) {
    StandInHero& h = Hero({20, 0.7f});
    SpearTrap& trap = Spears({0, 0});
    Seconds(1);
    for (const auto& spear : trap.spearList) EXPECT_FALSE(Moving(spear)) << "no hero, no spears";
    // Inside the 2 x 2 check area, after a second spent 20 units away from it.
    h.GetTransform().SetPosition({0, 0.7f, 0});
    Seconds(0.15f);
    ASSERT_TRUE(Moving(trap.spearList[0]));
    EXPECT_FALSE(Moving(trap.spearList[1]));
    // The first spear warns; the second follows 0.5 s later, then one every 0.1 s.
    Seconds(0.45f);
    // Counted from the first spear, the others are due at 0.5, 0.6, 0.7 and 0.8 s. The checks come
    // 0.6, 0.7 and 0.9 s after the hero's arrival, which the first spear itself trails a little,
    // so the third is still at rest here.
    EXPECT_TRUE(Moving(trap.spearList[1]));
    EXPECT_FALSE(Moving(trap.spearList[2]));
    Seconds(0.1f);
    EXPECT_TRUE(Moving(trap.spearList[2]));
    Seconds(0.2f);
    EXPECT_TRUE(Moving(trap.spearList[4]));
    Seconds(1);
    // The path is relative to where each spear rests, so the raised one ends at 1.7 and the others
    // at 1.2.
    EXPECT_NEAR(At(*trap.spearList[0]).y, 0.5f + 1.2f, kTolerance) << "out at the end of its path, and staying";
    EXPECT_NEAR(At(*trap.spearList[4]).y, 1.2f, kTolerance);
    // Leaves the area and comes back, which would set off a row that could be used twice.
    h.GetTransform().SetPosition({20, 0.7f, 0});
    Seconds(0.5f);
    h.GetTransform().SetPosition({0, 0.7f, 0});
    Seconds(1);
    EXPECT_NEAR(At(*trap.spearList[0]).y, 1.7f, kTolerance) << "a spent row never fires again";
}

TEST_F(HazardWorld, SpearRowWithoutASpearSaysSo) {
    engine::Object* o = world.CreateObject("Bare Row");
    // The object is awake, so the component starts up inside AddComponent and the message is there
    // without a frame.
    o->AddComponent<SpearTrap>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bare Row: SpearTrap has no spear (spearObj)"));
}

SmartRotationObject& Pendulum(engine::World& w, SmartRotationObject::StartRotate start, Vec2 at = {0, 0}) {
    engine::Object* o = w.CreateObject("Pendulum");
    o->GetTransform().SetPosition({at.x, at.y, 0});
    // Asleep until startAction is set; an awake AutoRotate pendulum would otherwise start up with
    // whatever the default is.
    o->SetActive(false);
    auto* p = o->AddComponent<SmartRotationObject>();
    p->startAction = start;
    p->angle = 45;
    p->speed = 45;  // one swing of 90 degrees in 2 s
    o->SetActive(true);
    return *p;
}

TEST_F(HazardWorld, PendulumHitFromItsLeftSwingsRightFromTheMiddle) {
    SmartRotationObject& p = Pendulum(world, SmartRotationObject::StartRotate::HitToRotate);
    engine::Object* dart = world.CreateObject("Dart");
    dart->GetTransform().SetPosition({-2, 0, 0});
    Seconds(1);
    EXPECT_NEAR(ZAngle(p), 0, kTolerance) << "waits to be hit";
    p.TakeDamage(10, {0, 0}, dart, {});
    Frames(1);
    // The swing must begin at the middle: at an even 45 degrees a second one frame turns 0.75
    // degrees, and the limit of 2 rules out a jump to either end.
    EXPECT_GT(ZAngle(p), 0);
    EXPECT_LT(ZAngle(p), 2);
    Seconds(1);
    EXPECT_NEAR(ZAngle(p), 45, 1) << "the right end after half a swing";
    Seconds(1);
    EXPECT_NEAR(ZAngle(p), 0, 1.5f) << "and back through the middle";
    Seconds(1);
    EXPECT_NEAR(ZAngle(p), -45, 1);
    // Hit at the left end. Had this hit started a new swing from the middle, the pendulum would be
    // near 45 a second later, not back at 0.
    p.TakeDamage(10, {0, 0}, dart, {});
    Seconds(1);
    EXPECT_NEAR(ZAngle(p), 0, 1.5f) << "a swinging pendulum keeps its swing when hit";
}

TEST_F(HazardWorld, AutoPendulumStartsLeftAndStaysWithinItsAngle) {
    SmartRotationObject& p = Pendulum(world, SmartRotationObject::StartRotate::AutoRotate);
    Frames(1);
    EXPECT_LT(ZAngle(p), 0) << "Left first";
    // Ten seconds, or two and a half full swings of 4 s there and back, so both ends are passed
    // several times.
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        ASSERT_LE(std::fabs(ZAngle(p)), 45 + kTolerance) << "frame " << i;
    }
}

TEST_F(HazardWorld, PendulumWithoutAmplitudeStaysStill) {
    SmartRotationObject& p = Pendulum(world, SmartRotationObject::StartRotate::AutoRotate);
    p.angle = 0;
    p.Work(SmartRotationObject::StartDirection::Right);
    // With no amplitude the swing has no length, and a frame of no time makes progress 0 / 0. The
    // resulting NaN would stay in percentBetweenWaypoints and in the angle for good.
    world.Step(0);  // a paused frame
    Seconds(1);
    EXPECT_TRUE(std::isfinite(p.percentBetweenWaypoints));
    EXPECT_NEAR(ZAngle(p), 0, kTolerance);
}

TEST_F(HazardWorld, GearSwitchTurnsItsTargetOneStepPerHit) {
    engine::Object* bridge = world.CreateObject("Bridge");
    engine::Object* o = world.CreateObject("Gear");
    o->SetActive(false);
    auto* gear = o->AddComponent<RotateObjController>();
    gear->target = &bridge->GetTransform();
    gear->angleStep = 90;
    o->SetActive(true);
    gear->TakeDamage(1, {0, 0}, nullptr, {});
    EXPECT_TRUE(gear->isRotating);
    // Only 0.05 s later the gear is still turning; if the next hit counted, the bridge would end
    // at 180 instead of 90.
    Frames(3);
    gear->TakeDamage(1, {0, 0}, nullptr, {});  // ignored while turning
    Seconds(0.15f);
    EXPECT_FALSE(gear->isRotating);
    EXPECT_NEAR(Signed(bridge->GetTransform().EulerAngles().z), 90, kTolerance);
    gear->TakeDamage(1, {0, 0}, nullptr, {});
    Seconds(0.15f);
    // Rounding can put a half turn on either side of the wrap, so 179.999 and -179.999 must both
    // pass.
    EXPECT_NEAR(std::fabs(Signed(bridge->GetTransform().EulerAngles().z)), 180, kTolerance);
}

TEST_F(HazardWorld, SpinnerTurnsItsStepEveryFrameAndHoldsWhilePaused) {
    engine::Object* o = world.CreateObject("Saw");
    auto* saw = o->AddComponent<RotateAround>();
    saw->rotateType = RotateAround::Type::CClk;
    Frames(60);
    EXPECT_NEAR(ZAngle(*saw), 30, 0.01f) << "0.5 degrees a frame: 30 a second at 60 frames";
    for (int i = 0; i < 10; ++i) world.Step(0);
    EXPECT_NEAR(ZAngle(*saw), 30, 0.01f);
    saw->rotateType = RotateAround::Type::Clk;
    // The type alone sets the direction: ten frames of 3 degrees bring the saw back from 30 to 0,
    // while a sign that counted would take it on to 60.
    saw->speed = -3;
    Frames(10);
    EXPECT_NEAR(ZAngle(*saw), 0, 0.01f);
}

TEST_F(HazardWorld, FireSpiritFliesItsWayAndIsSentBackWhenShot) {
    engine::Object* left = world.CreateObject("Spirit");
    left->GetTransform().SetPosition({0, 2, 0});
    // Half a turn about y points the spirit's own right to the left, so it flies toward -x with
    // the same code.
    left->GetTransform().SetEulerAngles({0, 180, 0});
    auto* spirit = left->AddComponent<FireEvil>();
    engine::Object* right = world.CreateObject("Spirit");
    auto* other = right->AddComponent<FireEvil>();
    // Turns false once the object is destroyed, where the plain pointer `right` would be left
    // dangling.
    const engine::Ref<engine::Object> flying(right);
    Seconds(1);
    EXPECT_NEAR(At(*spirit).x, -5, 0.01f);
    EXPECT_NEAR(At(*other).x, 5, 0.01f);
    spirit->TakeDamage(1, {0, 0}, nullptr, {});
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_NEAR(At(*spirit).x, 0, kTolerance);
    EXPECT_NEAR(At(*spirit).y, 2, kTolerance);
    // Makes 5.1 s of flight in all for the other spirit, which nobody shot.
    Seconds(4.1f);
    EXPECT_FALSE(flying) << "gone after its life time";
}

TEST_F(HazardWorld, LooseRockGoesBackOnRespawnAndHangsWhileStopped) {
    engine::Object* o = Block("Rock", {0, 5}, {1, 1});
    o->SetActive(false);
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    auto* rock = o->AddComponent<FallingObj>();
    o->SetActive(true);
    Seconds(0.5f);
    ASSERT_LT(At(*rock).y, 4.5f);
    rock->IOnStopMovingOn();
    // Still marked as falling while it hangs, which is how a rock stopped in its fall differs from
    // one that was never released.
    EXPECT_TRUE(rock->isFalling);
    const float y = At(*rock).y;
    Seconds(0.5f);
    EXPECT_NEAR(At(*rock).y, y, kTolerance);
    rock->IOnStopMovingOff();
    Seconds(0.3f);
    EXPECT_LT(At(*rock).y, y - 0.1f) << "falls on once released";
    rock->IOnRespawn();
    // A kinematic body is not pulled by gravity, so the rock stays at 5 until something releases
    // it again.
    EXPECT_EQ(body->bodyType, engine::RigidbodyType2D::Kinematic);
    Seconds(0.5f);
    EXPECT_NEAR(At(*rock).y, 5, kTolerance) << "back in place, waiting to be released";
}

TEST_F(HazardWorld, StoneTipsOverOnItsFirstLanding) {
    Block("Floor", {0, -1}, {40, 2});
    engine::Object* o = Block("Boulder", {0, 3}, {1, 1});
    o->SetLayer(0);
    o->SetActive(false);
    o->AddComponent<engine::Rigidbody2D>();
    // The component removes itself after the landing, so this pointer must not be used then; the
    // checks go through the object instead.
    auto* stone = o->AddComponent<SmartFallingStone>();
    o->SetActive(true);
    Seconds(1.5f);
    EXPECT_EQ(o->GetComponent<SmartFallingStone>(), nullptr) << "its work is done once it landed";
    // Which way it tips is left open, so only the size of the turn is checked.
    EXPECT_GT(std::fabs(Signed(o->GetTransform().EulerAngles().z)), 1) << "the push at its top turned it";
    (void)stone;
}

}  // namespace
