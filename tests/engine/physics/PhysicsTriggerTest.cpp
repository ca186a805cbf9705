// Trigger overlaps: enter, stay and exit counts per physics step, and what makes a pair count.
#include "engine/Time.h"
#include "engine/physics/PhysicsScene.h"

namespace {

using engine::Vec2;
using physics_test::PhysicsScene;

// Counts the trigger callbacks its object receives.
class TriggerLog : public engine::Behaviour, public engine::ITriggerHandler {
public:
    // Running totals that are never reset, so tests compare sums since the start.
    int enters = 0, stays = 0, exits = 0;
    // Set by enter and exit but not by stay. It holds a copy of the name, so it stays readable
    // after the other object is gone.
    std::string lastOther;
    void OnTriggerEnter2D(engine::Collider2D& other) override { ++enters, lastOther = other.GetObject().Name(); }
    void OnTriggerStay2D(engine::Collider2D&) override { ++stays; }
    void OnTriggerExit2D(engine::Collider2D& other) override { ++exits, lastOther = other.GetObject().Name(); }
};

// A static pick-up zone and a hero moved by its transform on a kinematic body.
class PhysicsTriggers : public PhysicsScene {
protected:
    // The zone is on layer 8 and the hero on 9, so a test can switch this one pair through the
    // layer matrix.
    engine::BoxCollider2D* zone = nullptr;
    engine::BoxCollider2D* hero = nullptr;
    TriggerLog* zoneLog = nullptr;
    TriggerLog* heroLog = nullptr;

    void SetUp() override {
        zone = Box("Zone", {0, 0}, {2, 2}, 8);
        zone->isTrigger = true;
        zoneLog = zone->GetObject().AddComponent<TriggerLog>();
        hero = Box("Hero", {10, 0}, {1, 1}, 9);
        // The zone has no body, and two static colliders never form a trigger pair, so the hero
        // needs a body. Kinematic keeps it where Place puts it, without gravity.
        hero->GetObject().AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        heroLog = hero->GetObject().AddComponent<TriggerLog>();
    }
    void Place(Vec2 at) { hero->GetTransform().SetPosition(at); }
    // Expects the same totals on both sides, which holds only while zone and hero have no other
    // partner. Tests with a third trigger read the logs one by one.
    void ExpectCounts(int enters, int stays, int exits) {
        for (TriggerLog* log : {zoneLog, heroLog}) {
            EXPECT_EQ(log->enters, enters) << log->GetObject().Name();
            EXPECT_EQ(log->stays, stays) << log->GetObject().Name();
            EXPECT_EQ(log->exits, exits) << log->GetObject().Name();
        }
    }
};

// The step that finds a new overlap counts an enter and no stay; each later step adds one stay.
// The step that finds the pair apart counts an exit only, and the steps after it add nothing.
TEST_F(PhysicsTriggers, MovedInStaysThenMovedOut) {
    Steps(2);
    ExpectCounts(0, 0, 0);
    Place({1.2f, 0});  // overlaps the zone's right side by 0.3
    Steps(1);
    ExpectCounts(1, 0, 0);
    EXPECT_EQ(zoneLog->lastOther, "Hero");
    EXPECT_EQ(heroLog->lastOther, "Zone");
    Steps(3);
    ExpectCounts(1, 3, 0);
    Place({1.6f, 0});  // 0.1 clear of the zone
    Steps(1);
    ExpectCounts(1, 3, 1);
    Steps(2);
    ExpectCounts(1, 3, 1);
}

TEST_F(PhysicsTriggers, TeleportThroughGivesExitAtSourceAndEnterAtDestination) {
    auto* far = Box("FarZone", {50, 0}, {2, 2}, 8);
    far->isTrigger = true;
    auto* farLog = far->GetObject().AddComponent<TriggerLog>();
    Place({0, 0});
    Steps(2);
    Place({50, 0});
    // A single step must deliver both the exit from the old zone and the enter at the new one. The
    // hero's two enters are one for each zone.
    Steps(1);
    EXPECT_EQ(zoneLog->exits, 1);
    EXPECT_EQ(farLog->enters, 1);
    EXPECT_EQ(heroLog->enters, 2);
    EXPECT_EQ(heroLog->exits, 1);
}

// A named pair of actions: off must end the overlap of zone and hero without moving either, and on
// must restore it. The lambdas in the table capture nothing, so they convert to these plain
// function pointers.
struct Switch {
    const char* name;
    void (*off)(engine::Physics2D&, engine::BoxCollider2D& zone);
    void (*on)(engine::Physics2D&, engine::BoxCollider2D& zone);
};

class PhysicsTriggerSwitches : public PhysicsTriggers, public testing::WithParamInterface<Switch> {};

// Turning a pair off while it overlaps ends it; turning it back on enters again.
TEST_P(PhysicsTriggerSwitches, OffGivesExitOnGivesEnter) {
    // The hero covers x 0 to 1, fully inside the zone, and stays there throughout. Only the switch
    // can end the overlap.
    Place({0.5f, 0});
    Steps(2);
    ExpectCounts(1, 1, 0);
    GetParam().off(physics, *zone);
    // Two steps, to show that the exit comes once and that no stay is added while the pair is off.
    Steps(2);
    EXPECT_EQ(heroLog->exits, 1);
    EXPECT_EQ(heroLog->stays, 1);
    GetParam().on(physics, *zone);
    Steps(1);
    EXPECT_EQ(heroLog->enters, 2);
    // Still 1, because the step that enters again does not count as a stay.
    EXPECT_EQ(heroLog->stays, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsTriggerSwitches,
    testing::Values(
        Switch{"ColliderEnabled", [](engine::Physics2D&, engine::BoxCollider2D& z) { z.SetEnabled(false); },
               [](engine::Physics2D&, engine::BoxCollider2D& z) { z.SetEnabled(true); }},
        Switch{"ObjectActivated", [](engine::Physics2D&, engine::BoxCollider2D& z) { z.GetObject().SetActive(false); },
               [](engine::Physics2D&, engine::BoxCollider2D& z) { z.GetObject().SetActive(true); }},
        Switch{"LayerChanged",
               [](engine::Physics2D& t, engine::BoxCollider2D& z) {
                   // Layer 10 is cut off from the hero's layer 9, so moving the zone there ends
                   // the pair. Switching on only moves the zone back to 8; the rule for 9 and 10
                   // remains.
                   t.IgnoreLayerCollision(9, 10);
                   z.GetObject().SetLayer(10);
               },
               [](engine::Physics2D&, engine::BoxCollider2D& z) { z.GetObject().SetLayer(8); }},
        Switch{"MatrixChanged", [](engine::Physics2D& t, engine::BoxCollider2D&) { t.IgnoreLayerCollision(8, 9); },
               [](engine::Physics2D& t, engine::BoxCollider2D&) { t.IgnoreLayerCollision(8, 9, false); }},
        Switch{"TriggerFlag", [](engine::Physics2D&, engine::BoxCollider2D& z) { z.isTrigger = false; },
               [](engine::Physics2D&, engine::BoxCollider2D& z) { z.isTrigger = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggers, ColliderCreatedOverTheHeroEnters) {
    Place({20, 0});
    Steps(1);
    auto* flame = Box("Flame", {20, 0}, {1, 1});
    flame->isTrigger = true;
    // Disabled before the first step that could see it, so the two steps below must not report an
    // enter.
    flame->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(heroLog->enters, 0);
    flame->SetEnabled(true);  // switched on under the hero
    Steps(1);
    EXPECT_EQ(heroLog->enters, 1);
    EXPECT_EQ(heroLog->lastOther, "Flame");
}

TEST_F(PhysicsTriggers, NoStepsNoStaysAtTimeScaleZero) {
    Place({0, 0});
    Steps(2);
    // The frames still run but contain no physics step, so ten of them leave the stay count at 1.
    // Back at scale 1, one step adds one stay.
    world.GetClock().timeScale = 0;
    Steps(10);
    ExpectCounts(1, 1, 0);
    world.GetClock().timeScale = 1;
    Steps(1);
    ExpectCounts(1, 2, 0);
}

TEST_F(PhysicsTriggers, StaticPairsNeverFireAndDisabledHandlersStillHear) {
    // Besides lying in the zone, the post overlaps the hero. Neither of those two is a trigger, so
    // the hero still counts a single enter, from the zone.
    auto* post = Box("Post", {0, 0}, {0.5f, 0.5f});  // static, inside the static zone
    auto* postLog = post->GetObject().AddComponent<TriggerLog>();
    // Disabling the log component does not stop its callbacks, as the counts below show.
    heroLog->SetEnabled(false);
    Place({0.5f, 0});
    Steps(2);
    EXPECT_EQ(postLog->enters, 0);
    EXPECT_EQ(heroLog->enters, 1);
    EXPECT_EQ(heroLog->stays, 1);
}

TEST_F(PhysicsTriggers, ChildTriggerReportsToTheChildOnly) {
    engine::Object* child = world.CreateObject("Sensor", &hero->GetTransform());
    auto* sensor = child->AddComponent<engine::CircleCollider2D>();
    sensor->isTrigger = true;
    sensor->offset = {0, -2};
    auto* childLog = child->AddComponent<TriggerLog>();
    // The ground's top is at -3 + 0.7 = -2.3, just under the sensor's centre at (10,-2). The
    // hero's own box ends at y = -0.5 and stays clear.
    Box("Ground", {10, -3}, {4, 1.4f});
    Steps(1);
    // The sensor sits on a child but belongs to the hero's body. Its callback still goes to the
    // child's log and not to the object that carries the body.
    EXPECT_EQ(sensor->AttachedRigidbody(), hero->AttachedRigidbody());
    EXPECT_EQ(childLog->enters, 1);
    EXPECT_EQ(childLog->lastOther, "Ground");
    EXPECT_EQ(heroLog->enters, 0);  // neither the body's own box nor its sensor counts as a pair
}

// A move that a query has already taken (so Box2D only catches up before the step) still
// enters, stays and exits on time, whichever side moved.
class PhysicsTriggerLazyMoves : public PhysicsTriggers, public testing::WithParamInterface<bool> {};

TEST_P(PhysicsTriggerLazyMoves, QueriedMoveStillEntersAndExits) {
    engine::Transform& moved = GetParam() ? zone->GetTransform() : hero->GetTransform();
    // Copied before the move, so it can serve as the way back: (0,0) for the zone, (10,0) for the
    // hero.
    Vec2 away = moved.Position().XY();
    Steps(2);
    moved.SetPosition(GetParam() ? Vec2{10, 0} : Vec2{0, 0});
    // Makes a query take the move before the step does. The overlap is near the origin when the
    // hero moved and near x = 10 when the zone did, so one of the two probes must hit.
    EXPECT_TRUE(physics.OverlapCircle({0.2f, 0.2f}, 0.1f) || physics.OverlapCircle({10.2f, 0.2f}, 0.1f));
    Steps(1);
    ExpectCounts(1, 0, 0);
    Steps(1);
    ExpectCounts(1, 1, 0);
    moved.SetPosition(away);
    // The move back is also taken by a query first, so the exit has to survive the same path as
    // the enter.
    EXPECT_TRUE(physics.OverlapCircle(away, 0.1f));
    Steps(1);
    ExpectCounts(1, 1, 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, PhysicsTriggerLazyMoves, testing::Bool(),
                         [](const auto& info) { return info.param ? "StaticZoneMoved" : "KinematicHeroMoved"; });

TEST_F(PhysicsTriggers, DestroyingTheOtherSideEndsSilently) {
    Place({0, 0});
    Steps(1);
    world.Destroy(&hero->GetObject());
    // Destruction takes effect at the end of a frame, so the first step still counts a stay. In
    // the second the hero is gone, and the zone gets no exit for it.
    Steps(2);  // still there (pending) for the first step, gone by the second
    EXPECT_EQ(zoneLog->stays, 1);
    EXPECT_EQ(zoneLog->exits, 0);
}

}  // namespace
