// Each creature's wake-up trigger: who sets it off (the hero's component or the "Player" tag,
// as each trigger tests) and what it does when it fires.
#include <gtest/gtest.h>

#include <functional>

#include "CreatureWorld.h"
#include "enemies/BirdAI.h"
#include "enemies/BirdDetectPlayerHelper.h"
#include "enemies/DetectMonsterFalling.h"
#include "enemies/MonsterFish.h"
#include "enemies/MonsterFishDetect.h"
#include "enemies/MonsterTriggerHelper.h"

namespace creature_test {
namespace {

/// A trigger built in the world: `fire` hands it a visitor, `woken` says whether it took.
struct Rig {
    // The triggers share no common type here, so each builder wraps its own in these two functions
    // and one test body can drive them all. `fire` calls the handler directly, without physics, so
    // where the objects stand does not matter.
    std::function<void(engine::Collider2D&)> fire;
    std::function<bool()> woken;
};

// The fixture parameter is unused, but the signature has to match the function pointer in
// WakeCase.
Rig BirdRig(CreatureWorld& w, engine::World& world) {
    engine::Object* o = world.CreateObject("Gull");
    auto* bird = o->AddComponent<BirdAI>();
    auto* detect = world.CreateObject("Detect")->AddComponent<BirdDetectPlayerHelper>();
    detect->bird = bird;
    (void)w;
    // The lambdas copy raw pointers. That holds because the objects belong to the world, which
    // outlives the rig inside the test body.
    return {[detect](engine::Collider2D& c) { detect->OnTriggerEnter2D(c); }, [bird] { return bird->isChasing(); }};
}

Rig FishRig(CreatureWorld&, engine::World& world) {
    engine::Object* o = world.CreateObject("Fish");
    o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* fish = o->AddComponent<MonsterFish>();
    // With no delay set, the attack has nothing to wait for.
    fish->delayAttack = 0;
    auto* detect = world.CreateObject("Detect")->AddComponent<MonsterFishDetect>();
    detect->monster = fish;
    // A Ref is kept because the tripwire removes itself when it fires. A raw pointer could dangle
    // by the time `woken` asks, while the Ref reads as empty; an object only marked for removal
    // counts as woken too.
    engine::Ref<engine::Object> detector = &detect->GetObject();
    return {[detect](engine::Collider2D& c) { detect->OnTriggerEnter2D(c); },
            [detector] { return !detector || detector->IsPendingDestroy(); }};
}

Rig HangingRig(CreatureWorld&, engine::World& world) {
    engine::Object* o = world.CreateObject("Hanging");
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    // The body has to start kinematic, since turning dynamic is the only sign of waking that this
    // rig looks for.
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* detect = world.CreateObject("Detect")->AddComponent<DetectMonsterFalling>();
    detect->monsterIV = body;
    return {[detect](engine::Collider2D& c) { detect->OnTriggerEnter2D(c); },
            [body] { return body->bodyType == engine::RigidbodyType2D::Dynamic; }};
}

Rig AmbushRig(CreatureWorld&, engine::World& world) {
    auto* ambush = world.CreateObject("Ambush")->AddComponent<MonsterTriggerHelper>();
    // The ambush needs no monsters or rocks here: its own flag tells whether the visitor was
    // accepted.
    return {[ambush](engine::Collider2D& c) { ambush->OnTriggerEnter2D(c); }, [ambush] { return ambush->isWorked; }};
}

struct WakeCase {
    const char* name;
    // A plain function pointer is enough because the builders capture nothing; what they make is
    // kept in the returned Rig.
    Rig (*build)(CreatureWorld&, engine::World&);
    Visitor visitor;
    bool wakes;
};
class WakeUp : public CreatureWorld, public testing::WithParamInterface<WakeCase> {};

TEST_P(WakeUp, OnlyTheRightVisitorSetsItOff) {
    const WakeCase& c = GetParam();
    Rig rig = c.build(*this, world);
    // One frame runs between building and firing, so the visitor meets creatures that have already
    // been through a frame.
    Frames(1);
    rig.fire(Of(c.visitor));
    EXPECT_EQ(rig.woken(), c.wakes) << c.name;
}
// The tagged stranger tells the two kinds of test apart. Fish and hanging creature go by the tag
// and wake for it; bird and ambush want the hero's component and do not. The hero has both and the
// crate neither, so those rows alone could not show the difference.
INSTANTIATE_TEST_SUITE_P(
    Table, WakeUp,
    testing::Values(WakeCase{"bird, hero", BirdRig, Visitor::Hero, true},
                    WakeCase{"bird, a stranger tagged Player", BirdRig, Visitor::TaggedStranger, false},
                    WakeCase{"bird, a crate", BirdRig, Visitor::Crate, false},
                    WakeCase{"fish, hero", FishRig, Visitor::Hero, true},
                    WakeCase{"fish, a stranger tagged Player", FishRig, Visitor::TaggedStranger, true},
                    WakeCase{"fish, a crate", FishRig, Visitor::Crate, false},
                    WakeCase{"hanging creature, hero", HangingRig, Visitor::Hero, true},
                    WakeCase{"hanging creature, a stranger tagged Player", HangingRig, Visitor::TaggedStranger, true},
                    WakeCase{"hanging creature, a crate", HangingRig, Visitor::Crate, false},
                    WakeCase{"ambush, hero", AmbushRig, Visitor::Hero, true},
                    WakeCase{"ambush, a stranger tagged Player", AmbushRig, Visitor::TaggedStranger, false},
                    WakeCase{"ambush, a crate", AmbushRig, Visitor::Crate, false}));

TEST_F(CreatureWorld, ADeadBirdOrOneThatMayNotChaseIgnoresTheHero) {
    auto* lazy = world.CreateObject("Lazy")->AddComponent<BirdAI>();
    // This bird is alive and only forbidden to chase, while the other keeps its default setting
    // and is dead. Each one therefore tests a separate reason to ignore the hero.
    lazy->chasePlayer = false;
    auto* dead = world.CreateObject("Dead")->AddComponent<BirdAI>();
    Frames(1);
    // A single hit is enough with the default hit count. It comes after the first frame, so the
    // bird dies as a running creature.
    dead->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    for (BirdAI* bird : {lazy, dead}) {
        auto* detect = world.CreateObject("Detect")->AddComponent<BirdDetectPlayerHelper>();
        detect->bird = bird;
        detect->OnTriggerEnter2D(*heroBox);
        EXPECT_FALSE(bird->isChasing()) << bird->GetObject().Name();
    }
}

TEST_F(CreatureWorld, TheFishTripwireFiresOnceAndGoes) {
    engine::Object* o = Body("Fish", {0, 0});
    o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* fish = o->AddComponent<MonsterFish>();
    // The direction is set while the object is inactive, so the fish has it from the moment it
    // wakes.
    fish->Attackdirection = {0, 1};
    o->SetActive(true);
    auto* detect = world.CreateObject("Detect")->AddComponent<MonsterFishDetect>();
    detect->monster = fish;
    engine::Ref<engine::Object> detector = &detect->GetObject();
    detect->OnTriggerEnter2D(*heroBox);
    // The second entry comes before any frame has run, when the tripwire is marked for removal but
    // still there. It must be ignored in that gap too.
    detect->OnTriggerEnter2D(*heroBox);
    Frames(1);
    EXPECT_FALSE(detector);
    // Angles are read from 0 to 360, so one turn of -90 shows as 270. A second turn would have
    // given 180.
    EXPECT_NEAR(o->GetTransform().EulerAngles().z, 270, 0.01f) << "turned once, by -90 degrees";
}

TEST_F(CreatureWorld, TheHangingCreatureDropsOnEveryEntry) {
    engine::Object* o = world.CreateObject("Hanging");
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* detect = world.CreateObject("Detect")->AddComponent<DetectMonsterFalling>();
    detect->monsterIV = body;
    detect->OnTriggerEnter2D(*heroBox);
    // The body is put back by hand so that the second entry has something to change. Without this
    // the final check would pass on the first drop alone.
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    detect->OnTriggerEnter2D(*heroBox);
    EXPECT_EQ(body->bodyType, engine::RigidbodyType2D::Dynamic) << "the tripwire stays";
}

}  // namespace
}  // namespace creature_test
