// The creatures once awake: the bird's chase, the snail's shell, the fish's leap, the hanging
// creature's line and fall, the ambush's release, and the one-hit deaths with their points.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CreatureWorld.h"
#include "enemies/BirdAI.h"
#include "enemies/FishAI.h"
#include "enemies/MonsterFish.h"
#include "enemies/MonsterIV.h"
#include "enemies/MonsterSimpleAI.h"
#include "enemies/MonsterSnail.h"
#include "enemies/MonsterTriggerHelper.h"
#include "enemies/MonsterUpDown.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"

namespace creature_test {
namespace {

// One point of damage with no push and no attacker, so whatever follows comes from the creature's
// own rules.
void Hit(ICanTakeDamage& target) { target.TakeDamage(1, {0, 0}, nullptr, {0, 0, 0}); }

TEST_F(CreatureWorld, ABirdKeepsChasingAfterTheHeroLeavesAndHangsHalfAUnitAway) {
    engine::Object* o = Body("Gull", {0, 5});
    auto* bird = o->AddComponent<BirdAI>();
    // Without gravity the distance covered comes from the chase alone and can be compared with its
    // speed.
    bird->gravity = 0;
    o->SetActive(true);
    PlaceHero({6, 0});
    Frames(1);
    bird->isChasing(true);
    Seconds(1);
    const Vec3 afterOne = o->GetTransform().Position();
    // The slack of 0.06 is what the bird covers in 0.02 s at this speed.
    EXPECT_NEAR(Vec2::Distance(afterOne.XY(), {0, 5}), 3, 0.06f) << "chaseSpeed 3 a second";
    EXPECT_LT(o->GetTransform().LocalScale().x, 0) << "left of the hero it faces right";
    Seconds(4);
    // The bird aims half a unit above the hero's position. From (0, 5) that is 7.5 units away, so
    // with 0.5 left over it flies 7 units in about 2.3 s and has long stopped after the 5 s in
    // total.
    const Vec2 goal{6, 0.5f};
    const float gap = Vec2::Distance(o->GetTransform().Position().XY(), goal);
    EXPECT_LE(gap, 0.5f);
    EXPECT_GT(gap, 0.4f) << "it stops at finishDistance, not on the hero";
    PlaceHero({-4, 0});
    Seconds(1);
    EXPECT_TRUE(bird->isChasing());
    // In one second it covers 3 units, nearly all of them to the left; asking for 2.5 leaves room
    // for the small gap it started with and the slope of its path.
    EXPECT_LT(o->GetTransform().Position().x, 6 - 2.5f);
    EXPECT_GT(o->GetTransform().LocalScale().x, 0) << "right of the hero it faces left";
}

// The names go into the creature's fields, and the two flags say which animator triggers must be
// set after the hits.
struct TriggerCase {
    const char* name;
    bool bird;
    const char* hitName;
    const char* deadName;
    int hits;  // of maxHitToKill 2
    bool hitSet, deadSet;
};
class AnimatorTriggers : public CreatureWorld, public testing::WithParamInterface<TriggerCase> {};

TEST_P(AnimatorTriggers, FollowTheNamesInTheFields) {
    const TriggerCase& c = GetParam();
    engine::Object* o = Body("Creature", {0, 0});
    engine::Animator* anim = Animate(o, "Animation/Enemies/Creature");
    EnemyAI* enemy = nullptr;
    // The name fields are set on each concrete class, so the two branches differ only in type.
    // What follows works through the shared EnemyAI pointer.
    if (c.bird) {
        auto* b = o->AddComponent<BirdAI>();
        b->animator = anim;
        b->hitEventName = c.hitName;
        b->deadEventName = c.deadName;
        enemy = b;
    } else {
        auto* m = o->AddComponent<MonsterSimpleAI>();
        m->animator = anim;
        m->hitEventName = c.hitName;
        m->deadEventName = c.deadName;
        enemy = m;
    }
    // Two hits to kill let one row see a hurt creature and another a dead one.
    enemy->maxHitToKill = 2;
    o->SetActive(true);
    Frames(1);
    for (int i = 0; i < c.hits; ++i) Hit(*enemy);
    // No frame runs between the hits and this reading, so the animator has had no chance to
    // consume a trigger. That is why a killed creature shows "hit" from its first blow as well as
    // "die".
    EXPECT_EQ(anim->GetBool("hit"), c.hitSet) << c.name;
    EXPECT_EQ(anim->GetBool("die"), c.deadSet) << c.name;
    EXPECT_EQ(enemy->isDead(), c.hits == 2) << c.name;
}
// The rows without names still expect a death after two hits: the names steer the animation only,
// not the life count.
INSTANTIATE_TEST_SUITE_P(Table, AnimatorTriggers,
                         testing::Values(TriggerCase{"bird hit", true, "hit", "die", 1, true, false},
                                         TriggerCase{"bird killed", true, "hit", "die", 2, true, true},
                                         TriggerCase{"bird without names", true, "n/a", "n/a", 2, false, false},
                                         TriggerCase{"slime hit", false, "hit", "die", 1, true, false},
                                         TriggerCase{"slime killed", false, "hit", "die", 2, true, true},
                                         TriggerCase{"slime without names", false, "n/a", "n/a", 2, false, false}));

TEST_F(CreatureWorld, AShotBirdHopsUpAndStopsChasing) {
    engine::Object* o = Body("Gull", {0, 5});
    auto* bird = o->AddComponent<BirdAI>();
    bird->gravity = 0;
    bird->dieBehavior = DIEBEHAVIOR::FALLOUT;
    o->SetActive(true);
    Frames(1);
    bird->isChasing(true);
    Hit(*bird);
    EXPECT_TRUE(bird->isDead());
    EXPECT_FALSE(bird->isChasing());
    // Read before the next frame, so this is the exact hop speed given at death, and an exact
    // comparison is fine.
    EXPECT_EQ(bird->velocity.y, 7);
}

class Snail : public CreatureWorld {
protected:
    // Everything is set before the object is activated, and one frame runs before the snail is
    // handed to the test. `hits` is the only thing the tests vary.
    MonsterSnail& Make(int hits) {
        engine::Object* o = Body("Snail", {0, 0});
        anim = Animate(o, "Animation/Enemies/Snail");
        auto* snail = o->AddComponent<MonsterSnail>();
        snail->anim = anim;
        snail->maxHitToKill = hits;
        snail->healthType = EnemyAI::HealthType::HealthAmount;  // the snail always counts hits
        // With this much health a count of damage could not kill it in these tests, so any death
        // must come from counting hits.
        snail->health = 1000;
        snail->HurtEffect = effect;
        o->SetActive(true);
        Frames(1);
        return *snail;
    }
    engine::Animator* anim = nullptr;
};

TEST_F(Snail, TheLastButOneHitSendsItIntoItsShellForThreeSeconds) {
    MonsterSnail& snail = Make(2);
    Hit(snail);
    EXPECT_TRUE(snail.isSocking());
    EXPECT_FALSE(snail.isDead());
    EXPECT_TRUE(anim->GetBool("hit"));
    EXPECT_EQ(Splashes(), 1) << "a fresh hurt effect";
    Seconds(1.9f);
    EXPECT_EQ(anim->CurrentStateName(), "Shell");
    Seconds(0.2f);
    EXPECT_EQ(anim->CurrentStateName(), "Shake") << "a second before it comes out";
    Seconds(0.8f);
    EXPECT_TRUE(snail.isSocking());
    Seconds(0.2f);
    EXPECT_FALSE(snail.isSocking());
    EXPECT_FALSE(anim->GetBool("hit"));
    EXPECT_EQ(snail.currentHitLeft, 2) << "full hits again";
    EXPECT_TRUE(snail.isPlaying());
}

TEST_F(Snail, TwoQuickHitsKillIt) {
    MonsterSnail& snail = Make(2);
    Hit(snail);
    // The second hit lands well inside the three seconds in the shell, so withdrawing gives no
    // protection.
    Seconds(0.5f);
    Hit(snail);
    EXPECT_TRUE(snail.isDead());
    EXPECT_EQ(snail.velocity.y, 5);
    // Taken while the body still exists; after removal the Ref reads as empty, whereas the `snail`
    // reference must no longer be used.
    engine::Ref<engine::Object> body = &snail.GetObject();
    Seconds(0.9f);
    EXPECT_TRUE(snail.isSocking()) << "a dead snail does not come out of its shell";
    Seconds(0.2f);
    EXPECT_FALSE(body) << "removed a second after its death";
}

// Withdrawing belongs to the last hit but one. With a single hit there is none, so the first blow
// goes straight to death.
TEST_F(Snail, WithOneHitItDiesWithoutWithdrawing) {
    MonsterSnail& snail = Make(1);
    Hit(snail);
    EXPECT_TRUE(snail.isDead());
    EXPECT_FALSE(snail.isSocking());
    EXPECT_FALSE(anim->GetBool("hit"));
}

class Fish : public CreatureWorld {
protected:
    MonsterFish& Make(Vec2 direction) {
        engine::Object* o = Body("Fish", {0, 0});
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->bodyType = engine::RigidbodyType2D::Kinematic;
        // Without gravity the leap keeps its first direction, which lets the test compare it with
        // a unit vector some frames later.
        body->gravityScale = 0;
        o->AddComponent<engine::CircleCollider2D>();
        auto* fish = o->AddComponent<MonsterFish>();
        fish->Attackdirection = direction;
        fish->deadFx = effect;
        o->AddComponent<CountedDrops>();
        o->SetActive(true);
        Frames(1);
        return *fish;
    }
};

struct LeapCase {
    Vec2 direction;
    // Diagonals are written as 0.7071, one over the square root of two, to match the normalised
    // velocity.
    Vec2 leap;  // the way it goes, unit
};
class Leap : public Fish, public testing::WithParamInterface<LeapCase> {};

TEST_P(Leap, GoesAlongItsDirectionAfterTheDelay) {
    MonsterFish& fish = Make(GetParam().direction);
    engine::Rigidbody2D* body = fish.rig.Get();
    fish.Attack();
    // The two waits end at 0.3 s and 0.4 s, so the delay has to run out between them.
    Seconds(0.3f);
    EXPECT_EQ(body->bodyType, engine::RigidbodyType2D::Kinematic) << "waits delayAttack";
    Seconds(0.1f);
    EXPECT_EQ(body->bodyType, engine::RigidbodyType2D::Dynamic);
    Frames(2);
    const Vec2 v = body->Velocity();
    // The assertion also guards the division below: a fish that had not moved would give a length
    // of zero.
    ASSERT_GT(v.Magnitude(), 1);
    const Vec2 unit = v * (1 / v.Magnitude());
    EXPECT_NEAR(unit.x, GetParam().leap.x, 0.02f);
    EXPECT_NEAR(unit.y, GetParam().leap.y, 0.02f);
}
// The last row shows that only the horizontal side of the direction is followed: (-1, -1) still
// leaps up, to (-0.7071, 0.7071).
INSTANTIATE_TEST_SUITE_P(Table, Leap,
                         testing::Values(LeapCase{{0, 1}, {0, 1}}, LeapCase{{-1, 1}, {-0.7071f, 0.7071f}},
                                         LeapCase{{1, 1}, {0.7071f, 0.7071f}},
                                         LeapCase{{-1, -1}, {-0.7071f, 0.7071f}}));

TEST_F(Fish, AHitKillsItForTwoHundredPointsOnceAndTheBodyStays) {
    MonsterFish& fish = Make({0, 1});
    engine::Ref<engine::Object> body = &fish.GetObject();
    Hit(fish);
    // The second hit must change nothing: the points stay at 200 instead of 400, with one drop
    // roll and one effect.
    Hit(fish);
    EXPECT_EQ(game->Point, 200);
    EXPECT_EQ(fish.GetComponent<CountedDrops>()->rolls, 1);
    EXPECT_EQ(Splashes(), 1);
    EXPECT_FALSE(fish.GetComponent<engine::CircleCollider2D>()->Enabled());
    Seconds(2);
    // Two seconds is well past the one-second removal of the hanging creature, so the fish's body
    // is shown to stay.
    EXPECT_TRUE(body);
}

TEST_F(CreatureWorld, TheHangingCreatureDrawsItsLineAndIsThrownUpWhenKilled) {
    engine::Object* anchor = world.CreateObject("Anchor");
    anchor->GetTransform().SetPosition({0, 5, 0});
    engine::Object* o = Body("Hanging", {0, 3});
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    o->AddComponent<engine::BoxCollider2D>();
    auto* spring = o->AddComponent<engine::SpringJoint2D>();
    // The spring hangs from the same point as the line's anchor object, so the drawn line ends
    // where the spring pulls.
    spring->connectedAnchor = {0, 5};
    auto* line = o->AddComponent<engine::LineRenderer>();
    auto* creature = o->AddComponent<MonsterIV>();
    creature->linePoint = &anchor->GetTransform();
    creature->deadFx = effect;
    o->SetActive(true);
    Frames(1);
    // The test releases the body itself, as the tripwire would, so this covers the creature
    // without its trigger.
    body->bodyType = engine::RigidbodyType2D::Dynamic;
    Seconds(0.5f);
    // Both points are read next, so the count has to be right before going on.
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), (Vec3{0, 5, 0}));
    EXPECT_EQ(line->GetPosition(1), o->GetTransform().Position());
    EXPECT_LT(o->GetTransform().Position().y, 3) << "it dropped onto its spring";

    engine::Ref<engine::Object> ref = o;
    Hit(*creature);
    Hit(*creature);
    EXPECT_EQ(game->Point, 200);
    EXPECT_EQ(Splashes(), 1);
    EXPECT_FALSE(spring->Enabled());
    EXPECT_FALSE(line->Enabled());
    EXPECT_FALSE(o->GetComponent<engine::BoxCollider2D>()->Enabled());
    Frames(2);
    EXPECT_GT(body->Velocity().y, 0) << "pushed up";
    // With the two frames above, the waits fall just short of one second and then just past it.
    Seconds(0.9f);
    EXPECT_TRUE(ref);
    Seconds(0.2f);
    EXPECT_FALSE(ref) << "gone a second after its death";
}

TEST_F(CreatureWorld, TheAmbushReleasesItsRocksATenthOfASecondApart) {
    std::vector<engine::Rigidbody2D*> rocks;
    // The ambush stays inactive until its lists are filled, because it freezes the rocks as soon
    // as it is activated.
    auto* ambush = Body("Ambush", {0, 0})->AddComponent<MonsterTriggerHelper>();
    for (int i = 0; i < 3; ++i) {
        auto* rock = world.CreateObject("Rock")->AddComponent<engine::Rigidbody2D>();
        rocks.push_back(rock);
        ambush->rigidbodyObjs.emplace_back(rock);
    }
    engine::Object* hidden = world.CreateObject("Hidden");
    ambush->Monsters.emplace_back(hidden);
    ambush->GetObject().SetActive(true);
    for (auto* rock : rocks) EXPECT_EQ(rock->bodyType, engine::RigidbodyType2D::Kinematic);
    EXPECT_TRUE(hidden->ActiveSelf());
    Seconds(0.15f);
    EXPECT_FALSE(hidden->ActiveSelf()) << "hidden 0.1 s after the level starts";

    auto dynamic = [&] {
        int n = 0;
        // Each comparison adds 0 or 1, so the sum is the number of rocks released so far.
        for (auto* rock : rocks) n += rock->bodyType == engine::RigidbodyType2D::Dynamic;
        return n;
    };
    ambush->OnTriggerEnter2D(*heroBox);
    EXPECT_TRUE(hidden->ActiveSelf());
    EXPECT_EQ(dynamic(), 1) << "the first at once";
    // This short wait shifts the later checks to 0.05, 0.15 and 0.25 s, halfway between the
    // releases at 0, 0.1 and 0.2 s, so a frame more or less does not matter.
    Seconds(0.05f);
    EXPECT_EQ(dynamic(), 1);
    Seconds(0.1f);
    EXPECT_EQ(dynamic(), 2) << "the second at 0.1 s";
    Seconds(0.1f);
    EXPECT_EQ(dynamic(), 3) << "the third at 0.2 s";
    // One rock is frozen again by hand. If a second entry restarted the release, this rock would
    // turn dynamic and the count would be 3, not 2.
    rocks[0]->bodyType = engine::RigidbodyType2D::Kinematic;
    ambush->OnTriggerEnter2D(*heroBox);
    Seconds(0.3f);
    EXPECT_EQ(dynamic(), 2) << "entering again does nothing";
}

TEST_F(CreatureWorld, AnAmbushSprungAtOnceStaysShown) {
    auto* ambush = Body("Ambush", {0, 0})->AddComponent<MonsterTriggerHelper>();
    engine::Object* hidden = world.CreateObject("Hidden");
    ambush->Monsters.emplace_back(hidden);
    ambush->GetObject().SetActive(true);
    // The hero enters before any frame has run, so the timed hiding at 0.1 s is still to come. It
    // must not hide monsters that are already released.
    ambush->OnTriggerEnter2D(*heroBox);
    Seconds(0.3f);
    EXPECT_TRUE(hidden->ActiveSelf());
}

// The two creatures keep their effect in differently named fields, so the caller passes a small
// function to set it. T has to be written out in the call, because a lambda does not let the
// compiler deduce it.
template <class T>
void OneHitDeath(CreatureWorld& w, engine::World& world, engine::Object* fx, void (*configure)(T&, engine::Object*)) {
    engine::Object* o = world.CreateObject("Swimmer");
    auto* drops = o->AddComponent<CountedDrops>();
    auto* creature = o->AddComponent<T>();
    configure(*creature, fx);
    engine::Ref<engine::Object> ref = o;
    // Even zero damage kills, so the amount is ignored. The stronger second hit comes before the
    // removal and must not roll the drops again.
    creature->TakeDamage(0, {0, 0}, nullptr, {0, 0, 0});
    creature->TakeDamage(5, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(drops->rolls, 1);
    // The removal is only complete after a frame, so the Ref is checked afterwards.
    testing_support::RunFrames(world, 1);
    EXPECT_FALSE(ref);
    (void)w;
}

TEST_F(CreatureWorld, APiranhaOrAnEelDiesOfAnyHitAtOnce) {
    OneHitDeath<MonsterUpDown>(*this, world, effect, [](MonsterUpDown& m, engine::Object* fx) { m.destroyFX = fx; });
    EXPECT_EQ(Splashes(), 1);
    OneHitDeath<FishAI>(*this, world, effect, [](FishAI& f, engine::Object* fx) { f.DestroyEffect = fx; });
    // The first creature's effect is still alive in the same world, so the count goes up to 2.
    EXPECT_EQ(Splashes(), 2);
}

}  // namespace
}  // namespace creature_test
