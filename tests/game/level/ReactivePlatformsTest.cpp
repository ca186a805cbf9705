// Ground that reacts to being stood on or hit: crumbling ledges, bridge planks, springs, blinking
// ledges, the pulley pair, push boxes and wheels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/level/PlatformWorld.h"
#include "level/Bridge.h"
#include "level/DestroyPlatform.h"
#include "level/ShowHidePlatformer.h"
#include "level/SimpleGravityObject.h"
#include "level/Spring.h"
#include "level/TruckleController.h"
#include "level/TruckleTrigger.h"
#include "level/WheelRotation.h"

namespace {

using namespace platform_world;

// Base for the tests below, adding a way to set a behaviour's fields before it first runs.
class Reactive : public PlatformWorld {
protected:
    /// Adds a behaviour whose fields `set` fills before it wakes, as a scene load does.
    template <class T, class Set>
    T* Wired(engine::Object* o, Set set) {
        // A component added to an active object may wake before its fields are set. With the
        // object inactive, waking is put off until `SetActive(true)`, after `set` has run.
        o->SetActive(false);
        T* c = o->AddComponent<T>();
        set(*c);
        o->SetActive(true);
        return c;
    }
};

// The clock starts at the first contact: the ledge breaks at 2 s and is back at 5 s. The checks
// fall at about 1.95, 2.05, 4.85 and 5.05 s, close on either side of both moments.
TEST_F(Reactive, ACrumblingLedgeBreaksOnceAndComesBackFiveSecondsAfterContact) {
    engine::Object* ledge = Solid("Ledge", {0, 0}, {2, 0.5f});
    engine::Object* debris = world.CreateTemplate("Debris");
    auto* crumble = Wired<DestroyPlatform>(ledge, [&](DestroyPlatform& d) { d.destroyFX = debris; });
    Frames(1);
    for (int i = 0; i < 30; ++i) {  // stood on every frame for half a second
        // Repeated contact must neither restart the clock nor start a second one. If it restarted,
        // the ledge would still be whole at the 2.05 s check.
        crumble->StandOnEvent(ledge);
        Frames(1);
    }
    Seconds(1.45f);
    EXPECT_TRUE(crumble->col->Enabled()) << "still whole just before 2 s";
    Seconds(0.1f);
    EXPECT_FALSE(crumble->col->Enabled());
    EXPECT_NE(world.Find("Debris"), nullptr) << "the break makes its effect";
    crumble->StandOnEvent(ledge);  // something touching the broken ledge starts nothing
    Seconds(2.8f);
    EXPECT_FALSE(crumble->col->Enabled());
    Seconds(0.2f);
    EXPECT_TRUE(crumble->col->Enabled()) << "back 5 s after the first contact";
    // The working flag must clear along with the return, leaving the ledge idle as it was before
    // the contact.
    EXPECT_FALSE(crumble->isWorking);
}

// Ties a respawn type to whether the plank should be back by itself one second after it falls.
struct BridgeCase {
    Bridge::RespawnType type;
    bool backAfterASecond;
};

class BridgePlanks : public Reactive, public testing::WithParamInterface<BridgeCase> {};

// Contact is followed by the fall at 0.5 s, and for the timed type by the return at 1.5 s. The
// checks at about 0.45, 0.55, 1.45 and 1.55 s bracket both, and the same steps run for each
// respawn type.
TEST_P(BridgePlanks, FallHalfASecondAfterContact) {
    engine::Object* plank = Solid("Plank", {0, 0}, {1, 0.3f});
    auto* body = plank->AddComponent<engine::Rigidbody2D>();
    // A kinematic body is not moved by gravity, so the plank stays up until the bridge makes it
    // dynamic.
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* bridge = Wired<Bridge>(plank, [&](Bridge& b) { b.respawnType = GetParam().type; });
    auto* box = plank->GetComponent<engine::BoxCollider2D>();
    Frames(1);
    bridge->StandOnEvent(plank);
    Seconds(0.45f);
    EXPECT_TRUE(box->Enabled());
    Seconds(0.1f);
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(body->bodyType, engine::RigidbodyType2D::Dynamic);
    Seconds(0.9f);
    EXPECT_LT(plank->GetTransform().Position().y, -0.1f) << "falls under physics";
    Seconds(0.1f);
    EXPECT_EQ(box->Enabled(), GetParam().backAfterASecond);
    if (GetParam().backAfterASecond) {
        // A return has to undo the whole fall: position, body type and working flag as well as the
        // collider. A body left dynamic would drop again at once.
        EXPECT_EQ(plank->GetTransform().Position(), Vec3{});
        EXPECT_EQ(body->bodyType, engine::RigidbodyType2D::Kinematic);
        EXPECT_FALSE(bridge->isWorking);
    }
    // With no new contact, neither type may change state: the returned plank stays up and the
    // other stays down.
    Seconds(3);
    EXPECT_EQ(box->Enabled(), GetParam().backAfterASecond) << "a PlayerDead plank stays down by itself";
    // Called for both types, so it must also do no harm to a plank that is already back in place.
    bridge->RespawnPos();  // what the respawn guard does after a continue
    EXPECT_TRUE(box->Enabled());
    EXPECT_EQ(plank->GetTransform().Position(), Vec3{});
}

INSTANTIATE_TEST_SUITE_P(Cases, BridgePlanks,
                         testing::Values(BridgeCase{Bridge::RespawnType::AfterTime, true},
                                         BridgeCase{Bridge::RespawnType::PlayerDead, false}),
                         [](const testing::TestParamInfo<BridgeCase>& info) {
                             return info.param.backAfterASecond ? std::string("AfterTime") : std::string("PlayerDead");
                         });

// The pair shown changes about once a second, and one ledge of the old pair stays on in the new
// one, so there is ground to stand on across each change.
TEST_F(Reactive, BlinkingLedgesShowTwoInTurn) {
    std::vector<engine::Object*> ledges;
    for (int i = 0; i < 3; ++i) ledges.push_back(world.CreateObject("Ledge" + std::to_string(i + 1)));
    engine::Object* o = world.CreateObject("Blinker");
    auto* blink = o->AddComponent<ShowHidePlatformer>();
    for (auto* l : ledges) blink->platformers.emplace_back(l);
    // Lists the active ledges by number, counting from 1 to match their object names.
    auto shown = [&] {
        std::vector<int> on;
        for (int i = 0; i < 3; ++i)
            if (ledges[static_cast<size_t>(i)]->ActiveSelf()) on.push_back(i + 1);
        return on;
    };
    Frames(1);
    EXPECT_EQ(shown(), (std::vector<int>{1, 3}));
    Seconds(1.05f);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2}));
    Seconds(1.0f);
    EXPECT_EQ(shown(), (std::vector<int>{2, 3}));
    // Two seconds would be enough for two more changes, so an unchanged pair shows that the flag
    // really holds it.
    blink->isStop = true;
    Seconds(2.0f);
    EXPECT_EQ(shown(), (std::vector<int>{2, 3}));
}

// A box on the floor, hit from its right, slides left at 2 and comes to rest.
TEST_F(Reactive, APushBoxHitFromTheRightSlidesLeftAndStops) {
    // The floor's top is at y = 0, which is where the bottom of a unit box centred at 0.5 rests.
    Solid("Floor", {0, -0.5f}, {40, 1});
    engine::Object* attacker = world.CreateObject("Attacker");
    attacker->GetTransform().SetPosition({3, 0.5f, 0});
    Controller2D* c = Actor({0, 0.5f}, "Box");
    auto* box = c->GetObject().AddComponent<SimpleGravityObject>();
    // Lets the box settle first, because the slide below is judged with the box on the ground.
    Seconds(0.2f);
    ASSERT_TRUE(c->collisions.below);
    // The push direction comes from where the attacker stands, at x = 3 to the right of the box,
    // and a hit of zero damage still pushes.
    box->TakeDamage(0, {}, attacker, {});
    EXPECT_EQ(box->velocity.x, -2);
    Frames(1);
    EXPECT_LT(box->velocity.x, 0);
    Seconds(1);
    EXPECT_NEAR(box->velocity.x, 0, 1e-3f);
    const float restX = At(*box).x;
    // The two bounds show that the box did slide, and that it was slowed: at an undiminished 2
    // units per second it would be about 2 units away.
    EXPECT_LT(restX, -0.1f);
    EXPECT_GT(restX, -0.5f) << "0.1 s of smoothing on the ground slows it within about 0.2 units";
    EXPECT_NEAR(c->boxcollider->Bounds().min.y, 0, 1e-3f) << "rests on the floor";
}

// A box dropped on a spring sets off the spring, and the spring launches the hero.
TEST_F(Reactive, ABoxLandingOnASpringLaunchesTheHero) {
    engine::Object* springObject = Solid("Spring", {0, 0}, {1, 0.5f});
    auto* spring = springObject->AddComponent<Spring>();
    spring->pushUp = 18;
    // The box's bottom starts at 1.5 and the spring's top is at 0.25, so it falls 1.25 units
    // before contact.
    Controller2D* c = Actor({0, 2}, "Box");
    auto* box = c->GetObject().AddComponent<SimpleGravityObject>();
    // Five units away and never touching the spring, so any force the hero records was set off by
    // the box.
    engine::Object* heroObject = Box("Hero", {5, 0.5f}, {1, 1}, kActors);
    auto* hero = heroObject->AddComponent<StandInHero>();
    hero->vx = 4;
    Seconds(1);
    ASSERT_FALSE(hero->forces.empty());
    // The launch keeps the hero's own horizontal speed of 4 and takes its upward part from
    // `pushUp`.
    EXPECT_EQ(hero->forces.front(), (Vec2{4, 18}));
    EXPECT_NEAR(box->velocity.y, 0, 1e-3f) << "the box is not launched";
}

// A pulley pair with a hero on its right platform: the left one rises to its limit; once the
// hero jumps off, the pair returns to its start heights.
TEST_F(Reactive, APulleyPairSinksUnderTheRiderAndReturnsWhenItJumps) {
    engine::Object* left = Solid("Left", {-3, 0}, {2, 0.5f});
    engine::Object* right = Solid("Right", {3, 0}, {2, 0.5f});
    // The limits sit 2 above the start heights. The left platform can therefore rise to 2 while
    // the right one sinks to -2.
    engine::Object* limitLeft = world.CreateObject("LimitLeft");
    limitLeft->GetTransform().SetPosition({-3, 2, 0});
    engine::Object* limitRight = world.CreateObject("LimitRight");
    limitRight->GetTransform().SetPosition({3, 2, 0});
    // The pulley needs its platforms and limits in place when it wakes, hence the wiring before
    // activation.
    auto* pulley = Wired<TruckleController>(world.CreateObject("Pulley"), [&](TruckleController& t) {
        t.firstPlatform = &left->GetTransform();
        t.secondPlatform = &right->GetTransform();
        t.limitLeftPoint = &limitLeft->GetTransform();
        t.limitRightPoint = &limitRight->GetTransform();
    });
    auto trigger = [&](engine::Object* platform, TruckleTrigger::TRUCKLEPOS side) {
        // Parented to the platform, so the detection area travels with it and can keep finding the
        // rider as the platform sinks.
        engine::Object* o = world.CreateObject("Trigger", &platform->GetTransform());
        o->GetTransform().SetLocalPosition({0, 0.15f, 0});
        auto* t = o->AddComponent<TruckleTrigger>();
        t->detectLayer = {1u << kActors};
        t->pos = side;
        t->offset = {0, 0.4f};
        t->truckleController = pulley;
        return t;
    };
    trigger(left, TruckleTrigger::TRUCKLEPOS::LEFT);
    trigger(right, TruckleTrigger::TRUCKLEPOS::RIGHT);
    Controller2D* heroController = Actor({3, 0.75f}, "Hero");
    heroController->GetObject().AddComponent<StandInHero>();
    // The hero stays on the right platform: each frame it settles onto it.
    for (int i = 0; i < 60; ++i) {
        // These platforms are plain solids that carry nobody, so the hero must follow by itself.
        // The 0.5 asked for is cut short by the platform's top, which keeps the hero pressed to
        // it.
        heroController->Move({0, -0.5f, 0});
        Frames(1);
    }
    EXPECT_TRUE(pulley->isPlayerStand);
    EXPECT_TRUE(pulley->isPlayerStandOnRight);
    EXPECT_GT(left->GetTransform().Position().y, 1.5f);
    // Both start at y = 0 and move by equal and opposite amounts, so their heights must go on
    // adding up to zero.
    EXPECT_NEAR(left->GetTransform().Position().y + right->GetTransform().Position().y, 0, 1e-4f);
    for (int i = 0; i < 30; ++i) {
        heroController->Move({0, -0.5f, 0});
        Frames(1);
    }
    EXPECT_TRUE(pulley->isLimited);
    // Motion goes in frame-sized steps, so the stopping height can miss the limit by a little; the
    // slack scales with the frame time.
    EXPECT_NEAR(left->GetTransform().Position().y, 2, 2 * 2 * kDt);
    // The jump: the hero leaves the ground and the trigger.
    heroController->Move({0, 3, 0});
    // One frame is enough for the pulley to notice that its rider has gone.
    Frames(1);
    EXPECT_FALSE(pulley->isPlayerStand);
    const float raised = left->GetTransform().Position().y;
    Seconds(0.5f);
    EXPECT_LT(left->GetTransform().Position().y, raised - 0.4f) << "returning toward the start heights";
    Seconds(3);
    EXPECT_NEAR(left->GetTransform().Position().y, 0, 1 * kDt + 1e-4f);
    // The flag is set at rest in the start position too, not only at the raised limit.
    EXPECT_TRUE(pulley->isLimited);
}

TEST_F(Reactive, AWheelTurnsBackwardGoingRightAndForwardGoingLeft) {
    engine::Object* wheel = world.CreateObject("Wheel");
    wheel->AddComponent<WheelRotation>();
    // Gives the wheel a frame at rest, so that the movement after it is measured from a known
    // position.
    Frames(1);
    wheel->GetTransform().Translate({0.1f, 0, 0});
    Frames(1);
    // Angles are read from 0 to 360, so a small backward turn shows as just under 360. The
    // expected amount depends on the frame time, not on the 0.1 travelled.
    EXPECT_NEAR(wheel->GetTransform().EulerAngles().z, 360 - 300 * kDt, 1e-2f);
    Frames(1);
    EXPECT_NEAR(wheel->GetTransform().EulerAngles().z, 360 - 300 * kDt, 1e-2f) << "still: no turn";
    wheel->GetTransform().Translate({-0.1f, 0, 0});
    Frames(1);
    // An equal frame of leftward movement undoes the first turn exactly.
    EXPECT_NEAR(wheel->GetTransform().EulerAngles().z, 0, 1e-2f);
}

}  // namespace
