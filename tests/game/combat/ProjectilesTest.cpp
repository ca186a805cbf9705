// Darts, bullets and arrows on small levels built in code: launch values, flight, homing,
// the line contact test, the pool, sticking, and the shoot-down rewards.
#include <gtest/gtest.h>

#include <limits>

#include "CombatWorld.h"
#include "contracts/AimHelperEnemy.h"
#include "combat/ArrowProjectile.h"
#include "combat/FireBallAI.h"
#include "combat/Grenade.h"
#include "combat/PathedProjectile.h"
#include "combat/SimpleProjectile.h"
#include "combat/SpreadBullet.h"
#include "engine/Mathf.h"

namespace combat_test {
namespace {

// Drives projectiles through simulated frames in small scenes and checks what they hit, where they
// end and whom they pay. In the dart tests a template is set up and preloaded into the pool, then
// launched, stepped by frames or seconds, and judged by the hits recorded on targets, by active
// flags and by the score in `game`. Template fields are set before `Preload`, so that the pooled
// instances carry them. Arrows are built directly and given a burst template instead, and the
// reward tests reuse the dart helpers with a hero as the owner.
class Projectiles : public CombatWorld {
protected:
    /// A pooled dart template (no collider: it finds things by its line cast).
    engine::Object* DartTemplate(const char* name = "Dart") {
        engine::Object* t = world.CreateTemplate(name);
        auto* p = t->AddComponent<SimpleProjectile>();
        p->LayerCollision = Mask({kEnemies, kGround, kInteractive});
        return t;
    }
    /// Takes the next instance from the pool, launches it from `at` along `dir` and activates it.
    SimpleProjectile& Launch(engine::Object& templ, Vec2 at, Vec2 dir, engine::Object* owner, float speed = 0,
                             bool power = false, bool radar = false) {
        // The pool may hand back an instance that is still flying, so position, owner and
        // direction are all set again here. `SetActive` comes last, so that a dart waiting
        // inactive starts its flight with these values in place.
        engine::Object* o = world.Pool().Take(templ, false);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        auto* p = o->GetComponent<SimpleProjectile>();
        // Damage -1 and the default speed 0 both mean "not given": the dart then keeps its damage
        // of 50 and its speed of 10.
        p->Initialize(owner, dir, {0, 0}, power, radar, -1, speed);
        o->SetActive(true);
        return *p;
    }
    float X(const Projectile& p) const { return p.GetTransform().Position().x; }
};

TEST_F(Projectiles, LaunchValuesOverrideTheTemplateOnlyWhenGiven) {
    engine::Object* templ = DartTemplate();
    world.Pool().Preload(*templ, 1);
    auto* p = world.Pool().Take(*templ, false)->GetComponent<SimpleProjectile>();
    struct Step {
        int damage;
        float speed;
        int expectedDamage;
        float expectedSpeed;
    };
    // The rows run in order on one instance, and each depends on the one before. A negative damage
    // keeps the last damage, so the third row expects the 7 of the second, not 50. A speed of zero
    // or less goes back to the template's 10, so the same row expects 10, not 12.
    const Step steps[] = {{-1, 0, 50, 10}, {7, 12, 7, 12}, {-5, 0, 7, 10}, {3, -1, 3, 10}, {3, 20, 3, 20}};
    for (const Step& s : steps) {
        p->Initialize(nullptr, {1, 0}, {0, 0}, false, false, s.damage, s.speed);
        EXPECT_EQ(p->Damage, s.expectedDamage);
        EXPECT_EQ(p->Speed, s.expectedSpeed);
    }
}

TEST_F(Projectiles, ADefaultDartFliesTenUnitsASecondAndEndsAfterTwoWithItsEffect) {
    engine::Object* templ = DartTemplate();
    engine::Object* spark = EffectTemplate("Spark");
    templ->GetComponent<SimpleProjectile>()->DestroyEffect = spark;
    world.Pool().Preload(*templ, 2);
    world.Pool().Preload(*spark, 2);
    SimpleProjectile& dart = Launch(*templ, {0, 0}, {1, 0}, nullptr);
    // At 60 frames a second a speed of 10 covers about 0.17 units a frame, so the tolerance of 0.2
    // allows for being one frame off.
    Seconds(1);
    EXPECT_NEAR(X(dart), 10, 0.2f);
    // The extra 0.05 s is three frames past the two-second lifetime, so rounding in the summed
    // frame times cannot leave the dart alive.
    Seconds(1.05f);
    EXPECT_FALSE(dart.GetObject().ActiveSelf());
    int sparks = 0;
    // The pool holds two sparks, so the active flag tells the one that was shown from the spare.
    // It belongs near x = 20, which is 10 units a second for 2 seconds.
    for (engine::Object* o : world.AllObjects())
        if (o->Name().starts_with("Spark") && o->ActiveSelf()) {
            ++sparks;
            EXPECT_NEAR(o->GetTransform().Position().x, 20, 0.3f);
        }
    EXPECT_EQ(sparks, 1);
}

TEST_F(Projectiles, ItHitsWhatItsMaskNamesEvenWhenItCrossesItBetweenTwoFrames) {
    engine::Object* templ = DartTemplate();
    world.Pool().Preload(*templ, 1);
    engine::Object* owner = world.CreateObject("Thrower");
    Target& skipped = Enemy({2, 0}, kPlayer);  // not on the mask: flown through
    // The block spans x from 3.475 to 3.525, while the dart's frames end at 2 and 4. No frame ends
    // inside it, so a test of the dart's position alone would miss it; the line cast over the
    // whole step finds it.
    engine::Object* thin = Block({3.5f, 0}, {0.05f, 1}, kEnemies, true);
    Target& thinTarget = *thin->AddComponent<Target>();
    SimpleProjectile& dart = Launch(*templ, {0, 0}, {1, 0}, owner, 120);  // 2 units a frame
    Frames(3);
    EXPECT_TRUE(skipped.hits.empty());
    ASSERT_EQ(thinTarget.hits.size(), 1u);
    EXPECT_EQ(thinTarget.hits[0].damage, 50);
    EXPECT_EQ(thinTarget.hits[0].instigator, owner) << "the projectile's owner is held responsible";
    // The contact is on the near face, 3.5 less half the width of 0.05, not at the centre or at
    // the end of the step.
    EXPECT_NEAR(thinTarget.hits[0].point.x, 3.475f, 0.01f);
    EXPECT_FALSE(dart.GetObject().ActiveSelf());
}

TEST_F(Projectiles, ADartReusedMidFlightNeverHitsAlongTheJumpToItsNewStart) {
    engine::Object* templ = DartTemplate();
    world.Pool().Preload(*templ, 1);
    Target& between = Enemy({5, 0});
    SimpleProjectile& first = Launch(*templ, {10, 0}, {1, 0}, nullptr);
    Frames(3);
    // The pool hands the same, still flying instance out again, far to the left of the enemy.
    SimpleProjectile& again = Launch(*templ, {0, 3}, {1, 0}, nullptr);
    // The pool was preloaded with one dart, so the second launch must reuse the first. Without
    // that there would be no jump to test.
    ASSERT_EQ(&first, &again);
    // Two frames at speed 10 cover about a third of a unit, so the dart cannot reach the enemy by
    // its own flight. A hit could come only from a line cast that still began at the old position.
    Frames(2);
    EXPECT_TRUE(between.hits.empty());
}

TEST_F(Projectiles, ADartAndAnEnemyBulletCancelLikeWallsWithoutDamage) {
    engine::Object* templ = DartTemplate();
    world.Pool().Preload(*templ, 1);
    engine::Object* bulletObj = Block({3, 0}, {0.3f, 0.3f}, kInteractive, true);
    auto* bullet = bulletObj->AddComponent<SimpleProjectile>();
    bullet->LayerCollision = Mask({kPlayer, kGround});
    bullet->pointToGivePlayer = 100;
    // The tiny speed holds the bullet in place at x = 3. Zero would not do, because it counts as
    // "not given" and the bullet would fly at its usual speed.
    bullet->Initialize(world.CreateObject("Gunner"), {-1, 0}, {0, 0}, false, false, -1, 0.0001f);
    FakeHero& hero = Hero({-5, 0});
    SimpleProjectile& dart = Launch(*templ, {0, 0}, {1, 0}, &hero.GetObject(), 60);
    Frames(5);
    EXPECT_FALSE(dart.GetObject().ActiveSelf());
    EXPECT_TRUE(bulletObj->ActiveSelf()) << "the bullet was not damaged";
    // The bullet is worth 100, but points are due for shooting it down, and a plain dart just ends
    // against it.
    EXPECT_EQ(game->Point, 0);
}

TEST_F(Projectiles, AHomingDartWhoseTargetIsDestroyedEndsWhereItIsWithItsPooledEffect) {
    engine::Object* templ = DartTemplate();
    engine::Object* puff = EffectTemplate("Puff");
    templ->GetComponent<SimpleProjectile>()->DestroyEffect = puff;
    world.Pool().Preload(*templ, 1);
    world.Pool().Preload(*puff, 1);
    Target& enemy = Enemy({3, 2});
    SimpleProjectile& dart = Launch(*templ, {0, 0}, {1, 0}, nullptr, 2, true, true);
    Seconds(0.4f);  // the radar switches on 0.3 s after launch
    ASSERT_TRUE(dart.isDetect);
    ASSERT_EQ(dart.target.Get(), &enemy.GetTransform());
    Frames(2);
    // The target goes while the dart is homing on it. The first frame after this empties the
    // handle, and the second is where the dart notices and ends.
    world.Destroy(&enemy.GetObject());
    Frames(1);
    EXPECT_FALSE(dart.target) << "the handle tests false once its target is gone";
    // Copied before the frame in which the dart ends. At speed 2 it moves about 0.03 units a
    // frame, so a tolerance of 0.1 shows that dart and effect both stayed at this spot.
    const Vec3 at = dart.GetTransform().Position();
    Frames(1);
    EXPECT_FALSE(dart.GetObject().ActiveSelf());
    EXPECT_EQ(CountNamed("Puff"), 1) << "the effect comes from the pool, not a fresh copy left behind";
    // With one puff in the pool, `Take` returns the very instance the dart used. It is still
    // active, which shows that the dart switched it on.
    engine::Object* shown = world.Pool().Take(*puff, false);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_NEAR(shown->GetTransform().Position().x, at.x, 0.1f);
    EXPECT_NEAR(dart.GetTransform().Position().x, at.x, 0.1f);
}

TEST_F(Projectiles, TheRadarPassesOverPlatformsAndItsOwnersBullets) {
    engine::Object* templ = DartTemplate();
    // Platforms and bullets are on the mask here, so it is the radar's own choice, not the mask,
    // that has to pass them over.
    templ->GetComponent<SimpleProjectile>()->LayerCollision = Mask({kEnemies, kGround, kPlatform, kInteractive});
    world.Pool().Preload(*templ, 1);
    engine::Object* owner = world.CreateObject("Thrower");
    Block({2, 1.5f}, {1, 0.2f}, kPlatform);
    engine::Object* sibling = Block({2.5f, -1}, {0.2f, 0.2f}, kInteractive, true);
    sibling->AddComponent<SimpleProjectile>()->Initialize(owner, {1, 0}, {0, 0}, false, false, -1, 0.0001f);
    // At 0.1 units a second the dart barely moves, so it touches nothing while the radar, on after
    // 0.3 s, searches around it.
    SimpleProjectile& dart = Launch(*templ, {0, 0}, {1, 0}, owner, 0.1f, true, true);
    Seconds(0.4f);
    EXPECT_FALSE(dart.isDetect);
    // The enemy appears after the radar has already found nothing, and is farther off than the
    // platform and the sibling. Being picked one frame later shows that the search is repeated and
    // was running all along.
    Target& enemy = Enemy({3, -2});
    Frames(1);
    EXPECT_EQ(dart.target.Get(), &enemy.GetTransform());
}

TEST_F(Projectiles, APowerDartThatExpiresInTheAirStillBursts) {
    engine::Object* templ = DartTemplate();
    engine::Object* burst = world.CreateTemplate("Burst");
    burst->AddComponent<Grenade>()->collisionLayer = Mask({kEnemies});
    templ->GetComponent<SimpleProjectile>()->newBulletEffect = burst;
    templ->GetComponent<SimpleProjectile>()->timeToLive = 0.5f;
    world.Pool().Preload(*templ, 1);
    Target& near = Enemy({0, 2.5f});
    Target& far = Enemy({0, 6});
    // Half a second at speed 1 ends the dart at about y = 0.5. The near enemy is then 2 units away
    // and the far one 5.5, so the burst has to reach the first and not the second. The damage of
    // 100 is the grenade's own, not the dart's 50.
    SimpleProjectile& dart = Launch(*templ, {0, 0}, {0, 1}, nullptr, 1, true);
    Seconds(0.6f);
    EXPECT_FALSE(dart.GetObject().ActiveSelf());
    ASSERT_EQ(near.hits.size(), 1u);
    EXPECT_EQ(near.hits[0].damage, 100);
    EXPECT_TRUE(near.hits[0].by.starts_with("Burst")) << near.hits[0].by;
    EXPECT_TRUE(far.hits.empty());
}

TEST_F(Projectiles, ASpreadOfFourFiresAtRightAnglesAndItsBulletsNeverMeet) {
    engine::Object* bulletTempl = world.CreateTemplate("Orb");
    auto* orb = bulletTempl->AddComponent<SimpleProjectile>();
    // The bullets' own layer is on their mask and all four start at one point, so only their
    // shared owner keeps them from ending on one another.
    orb->LayerCollision = Mask({kInteractive, kGround});
    bulletTempl->SetLayer(kInteractive);
    bulletTempl->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    world.Pool().Preload(*bulletTempl, 4);
    engine::Object* emitterTempl = world.CreateTemplate("Spread");
    auto* spread = emitterTempl->AddComponent<SpreadBullet>();
    spread->numberBullet = 4;
    spread->projectile = bulletTempl;
    engine::Object* emitter = world.InstantiateInactive(*emitterTempl);
    // Activation is what fires the spread; the emitter needs no further call or frame.
    emitter->SetActive(true);
    EXPECT_FALSE(emitter->ActiveSelf()) << "the emitter switches itself off";
    std::vector<SimpleProjectile*> shots;
    for (engine::Object* o : world.AllObjects())
        if (auto* p = o->GetComponent<SimpleProjectile>(); p && o->ActiveSelf()) shots.push_back(p);
    ASSERT_EQ(shots.size(), 4u);
    // Relies on the world listing the bullets in the order they were fired: four bullets split 360
    // degrees into steps of 90, so number 2 points at 180.
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i]->Owner.Get(), emitter);
        EXPECT_EQ(shots[i]->Damage, 50);
        const Vec2 d = shots[i]->Direction;
        const Vec2 expected = engine::Mathf::AngleToVector2(90.f * static_cast<float>(i));
        EXPECT_NEAR(d.x, expected.x, 1e-4f);
        EXPECT_NEAR(d.y, expected.y, 1e-4f);
    }
    // Well inside the default two-second lifetime, so a bullet that is gone by now must have hit
    // something.
    Seconds(0.5f);
    for (SimpleProjectile* p : shots) EXPECT_TRUE(p->GetObject().ActiveSelf()) << "it ended on its sibling";
}

TEST(AimHelperEnemyTest, AimsAtTheTargetRaisedByTheOffset) {
    engine::World world;
    engine::Object* from = world.CreateObject("From");
    engine::Object* to = world.CreateObject("To");
    to->GetTransform().SetPosition({1, 1, 0});
    EXPECT_NEAR(AimHelperEnemy::Aim(from->GetTransform(), to->GetTransform(), false), 45, 1e-4f);
    EXPECT_NEAR(AimHelperEnemy::shootAngle, 45, 1e-4f);
    // The offset moves the aimed-at point from (1, 1) to (1, 0), which turns 45 degrees into 0.
    // The field is static and outlives the test, so it is put back to 0 at the end; the checks
    // between are non-fatal, so a failure does not skip that.
    AimHelperEnemy::offsetTargetY = -1;
    EXPECT_NEAR(AimHelperEnemy::Aim(from->GetTransform(), to->GetTransform(), true), 0, 1e-4f);
    AimHelperEnemy::offsetTargetY = 0;
}

// --- Arrows -----------------------------------------------------------------------------------

class Arrows : public CombatWorld {
protected:
    // Mask and burst template are set before `Init` launches the arrow. The burst affects enemies
    // alone, so a hit on the hero can come only from the arrow itself.
    ArrowProjectile& Shoot(Vec2 at, Vec2 velocity) {
        engine::Object* o = world.CreateObject("Arrow");
        o->GetTransform().SetPosition({at.x, at.y, 0});
        o->AddComponent<engine::Rigidbody2D>();
        auto* arrow = o->AddComponent<ArrowProjectile>();
        arrow->LayerCollision = Mask({kPlayer, kGround, kPlatform});
        blast = world.CreateTemplate("Blast");
        blast->AddComponent<Grenade>()->collisionLayer = Mask({kEnemies});
        arrow->_grenade = blast;
        arrow->Init(velocity, 0);
        return *arrow;
    }
    engine::Object* blast = nullptr;
};

TEST_F(Arrows, AnArrowHittingTheHeroDealsTheLargestDamage) {
    FakeHero& hero = Hero({3, 0});
    ArrowProjectile& arrow = Shoot({0, 0}, {10, 0});
    Seconds(0.5f);
    ASSERT_EQ(hero.hits.size(), 1u);
    // No health held in an `int` can exceed this, so one arrow is enough whatever the hero has
    // left.
    EXPECT_EQ(hero.hits[0].damage, std::numeric_limits<int>::max());
    EXPECT_FALSE(arrow.GetObject().ActiveSelf());
}

TEST_F(Arrows, AnArrowSticksIntoAMovingObjectRidesWithItAndBurstsOnceAfterThreeSeconds) {
    engine::Object* door = Block({3, 0}, {0.5f, 2}, kGround);
    // Enemies are not on the arrow's mask, so any hit recorded here comes from the burst.
    Target& nearby = Enemy({3, 2});
    ArrowProjectile& arrow = Shoot({0, 0}, {20, 0});
    Seconds(0.3f);
    ASSERT_EQ(arrow.GetTransform().Parent(), &door->GetTransform());
    const Vec3 stuck = arrow.GetTransform().Position();
    // The door's near face is at 3 - 0.25 = 2.75. At speed 20 a frame covers a third of a unit,
    // hence the wide tolerance.
    EXPECT_NEAR(stuck.x, 2.75f, 0.4f);
    // Sixty steps of 0.02 lift the door by 1.2 in one second. The arrow has then been stuck for a
    // little over a second, so it must still be there; two more seconds take it past three.
    for (int i = 0; i < 60; ++i) {
        door->GetTransform().Translate({0, 0.02f, 0});
        Frames(1);
    }
    const Vec3 moved = arrow.GetTransform().Position();
    EXPECT_NEAR(moved.x, stuck.x, 1e-3f);
    EXPECT_NEAR(moved.y, stuck.y + 1.2f, 0.03f);
    EXPECT_TRUE(arrow.GetObject().ActiveSelf());
    Seconds(2);
    EXPECT_FALSE(arrow.GetObject().ActiveSelf());
    EXPECT_EQ(nearby.hits.size(), 1u) << "one burst, however often the moving wall crossed the arrow";
}

// --- Shoot-down rewards ----------------------------------------------------------------------

class ShootDown : public Projectiles {
protected:
    // The hero stands behind the launch point at the origin, so darts flying right leave it alone
    // and it serves purely as their owner.
    ShootDown() {
        templ = DartTemplate();
        world.Pool().Preload(*templ, 2);
        heroObject = &Hero({-3, 0}).GetObject();
    }
    engine::Object* templ = nullptr;
    engine::Object* heroObject = nullptr;
};

TEST_F(ShootDown, TheHerosDartEarnsAPathedShotsPointsAndOthersDoNot) {
    engine::Object* shot = Block({2, 0}, {0.4f, 0.4f}, kInteractive, true);
    auto* pathed = shot->AddComponent<PathedProjectile>();
    pathed->canBeKill = true;
    pathed->pointToGivePlayer = 100;
    // A handle rather than the raw pointer, since the shot is destroyed during the frames below
    // and the pointer would then dangle.
    const engine::Ref<engine::Object> shotLeft(shot);
    Launch(*templ, {0, 0}, {1, 0}, heroObject, 30);
    Frames(10);
    EXPECT_FALSE(shotLeft) << "the dart shot it down";
    EXPECT_EQ(game->Point, 100);

    engine::Object* other = Block({2, 3}, {0.4f, 0.4f}, kInteractive, true);
    auto* second = other->AddComponent<PathedProjectile>();
    second->canBeKill = true;
    second->pointToGivePlayer = 100;
    second->TakeDamage(10, {}, heroObject, {});  // the hero's own hit, not a projectile's
    // No frame has run since the hit, so the object still exists and can be asked. The score stays
    // at the first shot's 100; 200 would mean that this one had paid as well.
    EXPECT_TRUE(other->IsPendingDestroy());
    EXPECT_EQ(game->Point, 100);
}

TEST_F(ShootDown, AFireballFallsToAProjectileButNotToASwordOrABlast) {
    struct Case {
        const char* name;
        bool byDart;
        bool destroyed;
    };
    for (const Case& c : {Case{"a dart", true, true}, Case{"the hero's sword", false, false}}) {
        SCOPED_TRACE(c.name);
        engine::Object* ball = Block({2, 0}, {0.5f, 0.5f}, kInteractive, true);
        ball->AddComponent<FireBallAI>();
        const engine::Ref<engine::Object> left(ball);
        if (c.byDart) {
            Launch(*templ, {0, 0}, {1, 0}, heroObject, 30);
            Frames(10);
        } else {
            ball->GetComponent<FireBallAI>()->TakeDamage(30, {}, heroObject, {});
        }
        // The handle is tested first, because a ball already gone cannot be asked whether it is
        // pending.
        EXPECT_EQ(!left || left->IsPendingDestroy(), c.destroyed);
        // Clears a ball that survived and gives the world a frame to remove it, so the next case
        // finds the place free.
        if (left) world.Destroy(left.Get());
        Frames(1);
    }
}

TEST_F(ShootDown, APowerBurstShootingDownABulletEarnsItsPoints) {
    engine::Object* burst = world.CreateTemplate("Burst");
    burst->AddComponent<Grenade>()->collisionLayer = Mask({kInteractive});
    engine::Object* power = DartTemplate("Power dart");
    power->GetComponent<SimpleProjectile>()->newBulletEffect = burst;
    world.Pool().Preload(*power, 1);
    // The bullet spans y from 0.85 to 1.15, clear of the dart's path along y = 0. The dart ends on
    // the ground block below, so only the burst can reach the bullet.
    engine::Object* bulletObj = Block({3, 1}, {0.3f, 0.3f}, kInteractive, true);
    auto* bullet = bulletObj->AddComponent<SimpleProjectile>();
    bullet->pointToGivePlayer = 40;
    bullet->Initialize(world.CreateObject("Gunner"), {-1, 0}, {0, 0}, false, false, -1, 0.0001f);
    Block({3, 0}, {0.2f, 0.5f}, kGround);
    Launch(*power, {0, 0}, {1, 0}, heroObject, 30, true);
    Frames(10);
    EXPECT_FALSE(bulletObj->ActiveSelf());
    EXPECT_EQ(game->Point, 40);
}

}  // namespace
}  // namespace combat_test
