// Grenades and the bullet emitters on small levels built in code.
#include <gtest/gtest.h>

#include "CombatWorld.h"
#include "combat/FallingProjectileBullet.h"
#include "combat/FallingProjectileBulletBullet.h"
#include "combat/Grenade.h"
#include "combat/PathedProjectile.h"
#include "combat/PathedProjectileSpawner.h"
#include "combat/SimpleProjectile.h"
#include "combat/TornadoBullet.h"

namespace combat_test {
namespace {

// Sets off grenades and runs bullet emitters, then checks the hits, the spawned copies and their
// removal. Blast tests place targets at known distances and layers, while emitter tests prepare an
// inert template, configure the emitter, let it run and search the world for active or named
// copies. Objects that may remove themselves are watched through an engine::Ref, which tests false
// once the object is gone; a plain reference could not tell.
TEST_F(CombatWorld, AnExplosionHurtsEachColliderInRangeOnceAndNamesTheGrenade) {
    engine::Object* twoBoxes = Block({2, 0}, {0.5f, 0.5f}, kEnemies);
    auto* second = twoBoxes->AddComponent<engine::BoxCollider2D>();
    // The second box is centred at (2, 1), about 2.24 from the grenade at the origin, and the
    // first is 2 away, so the blast reaches both.
    second->offset = {0, 1};
    second->Refresh();
    Target& twice = *twoBoxes->AddComponent<Target>();
    // This target is closer than the one that gets hurt, so the layer mask alone spares it. The
    // next one is on the right layer, but its nearest edge is 4.5 away.
    Target& offLayer = Enemy({1, 0}, kGround);
    Target& outside = Enemy({5, 0});
    engine::Object* g = world.CreateObject("Grenade");
    auto* grenade = g->AddComponent<Grenade>();
    grenade->collisionLayer = Mask({kEnemies});
    // With these arguments Init explodes before it returns, without a frame, so the collision
    // layer has to be set first.
    grenade->Init(0, 100, 3, true);
    ASSERT_EQ(twice.hits.size(), 2u) << "two colliders of one object in range";
    for (const Hit& h : twice.hits) {
        EXPECT_EQ(h.damage, 100);
        EXPECT_EQ(h.instigator, g);
        EXPECT_EQ(h.force, (Vec2{0, 0}));
    }
    EXPECT_TRUE(offLayer.hits.empty());
    EXPECT_TRUE(outside.hits.empty());
    EXPECT_TRUE(g->IsPendingDestroy());
    // The grenade is still there, waiting for removal, so a repeated call is possible and must add
    // no hits.
    grenade->DoExplosion();
    EXPECT_EQ(twice.hits.size(), 2u) << "a grenade explodes once";
}

// Throws grenades with a collider and a moving body, so that the fuse is lit by landing instead of
// through Init.
class Fuse : public CombatWorld {
protected:
    Grenade& Throw(Vec2 at, Vec2 velocity, float delay) {
        engine::Object* g = world.CreateObject("Grenade");
        g->GetTransform().SetPosition({at.x, at.y, 0});
        // The origin sits at the bottom of the ball: the 0.2 landing probe around it reaches the
        // floor it rests on, but not a wall it bounces off.
        auto* ball = g->AddComponent<engine::CircleCollider2D>();
        // Radius 0.3 raised by 0.3 puts the lowest point exactly at the origin, while an upright
        // wall beside the ball stays at least 0.3 away, out of the probe's reach.
        ball->radius = 0.3f;
        ball->offset = {0, 0.3f};
        auto* body = g->AddComponent<engine::Rigidbody2D>();
        // A rolling ball would swing its off-centre origin away from the bottom, and the landing
        // probe would then look in the wrong place.
        body->fixedRotation = true;
        body->SetVelocity(velocity);
        auto* grenade = g->AddComponent<Grenade>();
        grenade->collisionLayer = Mask({kEnemies});
        grenade->delayBlowOnGrounded = delay;
        return *grenade;
    }
};

TEST_F(Fuse, AWallHitInMidAirLightsNothingTheGroundDoes) {
    Block({0, -0.5f}, {20, 1});             // the floor
    Block({2, 3}, {0.4f, 1.5f});            // a wall high above it
    Target& enemy = Enemy({2.5f, 0.6f});
    Grenade& grenade = Throw({0, 3}, {12, 0}, 0.5f);
    const engine::Ref<engine::Object> left(&grenade.GetObject());
    Frames(4);  // into the wall, well above the floor
    EXPECT_FALSE(grenade.isBlowingUp);
    Seconds(1);  // it falls and lands
    // The object must be known to exist before the grenade reference is read again. About 1.07 s
    // have passed, so the landing has to be less than the 0.5 s fuse ago.
    ASSERT_TRUE(left);
    EXPECT_TRUE(grenade.isBlowingUp);
    EXPECT_TRUE(enemy.hits.empty());
    // 0.6 s is longer than the whole 0.5 s fuse, so the blast is due whenever the landing came.
    Seconds(0.6f);
    EXPECT_FALSE(left);
    EXPECT_EQ(enemy.hits.size(), 1u);
}

TEST_F(Fuse, NoDelayExplodesInTheFirstFuseStep) {
    Block({0, -0.5f}, {20, 1});
    Target& enemy = Enemy({0.5f, 0.6f});
    Grenade& grenade = Throw({0, 0.5f}, {0, -2}, 0);
    const engine::Ref<engine::Object> left(&grenade.GetObject());
    // Stops at the first frame with a hit, or after one second, so the test does not depend on how
    // long the fall takes.
    for (int i = 0; i < 60 && enemy.hits.empty(); ++i) Frames(1);
    EXPECT_EQ(enemy.hits.size(), 1u);
    // Removal is deferred, so the grenade needs one more frame before the Ref tests false.
    Frames(1);
    EXPECT_FALSE(left);
}

TEST_F(CombatWorld, ATornadoEmitterFiresRightOnlyOrBothWays) {
    engine::Object* bullet = world.CreateTemplate("Whirl");
    bullet->AddComponent<SimpleProjectile>();
    // Idle pool copies are in the world too, which is why the scan below counts active projectiles
    // only.
    world.Pool().Preload(*bullet, 4);
    engine::Object* templ = world.CreateTemplate("Tornado");
    templ->AddComponent<TornadoBullet>()->projectile = bullet;
    for (bool both : {false, true}) {
        // The emitter is created inactive because activation is what fires it; Init must set
        // direction, damage and speed before that.
        engine::Object* emitter = world.InstantiateInactive(*templ);
        emitter->GetComponent<TornadoBullet>()->Init(both, 12, 7);
        emitter->SetActive(true);
        // Firing happens inside the activation itself, and the emitter switches itself off before
        // any frame runs.
        EXPECT_FALSE(emitter->ActiveSelf());
        std::vector<float> xs;
        for (engine::Object* o : world.AllObjects())
            if (auto* p = o->GetComponent<SimpleProjectile>(); p && o->ActiveSelf()) {
                xs.push_back(p->Direction.x);
                EXPECT_EQ(p->Damage, 12);
                EXPECT_EQ(p->Speed, 7);
                // Switching the shot off keeps it out of the count for the second pass.
                o->SetActive(false);
            }
        // Comparing whole vectors also fixes the order in which the shots are found: right first,
        // then left.
        EXPECT_EQ(xs, both ? std::vector<float>({1, -1}) : std::vector<float>({1})) << (both ? "both ways" : "right only");
    }
}

TEST_F(CombatWorld, AFallingRowIsCentredWaitsThenFallsAndIgnoresItsOwnBullets) {
    engine::Object* shard = world.CreateTemplate("Shard");
    shard->SetLayer(kInteractive);
    shard->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    shard->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* bullet = shard->AddComponent<FallingProjectileBulletBullet>();
    // The mask includes the shards' own layer, so by layer alone a sibling would be a valid
    // target; the bullets must rule each other out themselves.
    bullet->targetLayer = Mask({kPlayer, kGround, kInteractive});
    bullet->damageToGive = 30;
    engine::Object* rowObject = world.CreateObject("Row");
    rowObject->GetTransform().SetPosition({10, 5, 0});
    auto* row = rowObject->AddComponent<FallingProjectileBullet>();
    row->bullet = shard;
    // Four shards 1.5 apart span 4.5, so around x 10 they stand at 7.75, 9.25, 10.75 and 12.25,
    // and the hero waits under the third.
    row->Init(4, 0.5f, 10, 1.5f);
    FakeHero& hero = Hero({10.75f, 0});
    Frames(1);
    ASSERT_EQ(row->bullets.size(), 4u);
    EXPECT_NEAR(row->bullets.front()->GetTransform().Position().x, 7.75f, 1e-4f);
    EXPECT_NEAR(row->bullets.back()->GetTransform().Position().x, 12.25f, 1e-4f);
    // With the first frame this makes about 0.42 s, still short of the 0.5 s wait.
    Seconds(0.4f);
    EXPECT_NEAR(row->bullets.front()->GetTransform().Position().y, 5, 1e-4f) << "waiting";
    // Overlapping siblings while they fall never set each other off.
    row->bullets[1]->GetTransform().SetPosition({10.75f, 5.2f, 0});
    Seconds(0.6f);
    ASSERT_EQ(hero.hits.size(), 2u) << "the two shards above the hero hit it, none burst on the other";
    EXPECT_EQ(hero.hits[0].damage, 30);
    EXPECT_EQ(hero.hits[0].instigator, &hero.GetObject()) << "the falling shards name the hero itself";
}

TEST_F(CombatWorld, APathedSpawnerLaunchesEveryTwoSecondsOfPlayOnly) {
    engine::Object* shotTempl = world.CreateTemplate("Pathed shot");
    shotTempl->AddComponent<PathedProjectile>();
    engine::Object* end = world.CreateObject("Destination");
    // At speed 4 a shot covers about 28 units during this test, so a destination at x 100 keeps
    // shots from arriving and vanishing from the count.
    end->GetTransform().SetPosition({100, 0, 0});
    auto* spawner = world.CreateObject("Cannon")->AddComponent<PathedProjectileSpawner>();
    spawner->Projectile = shotTempl;
    spawner->Destination = &end->GetTransform();
    spawner->speed = 4;
    spawner->fireRate = 2;
    Frames(1);
    game->State = GameManager::GameState::Playing;
    // Launches fall near 2 s and 4 s; the next would be due at 6 s, so 5.1 s of play gives two.
    Seconds(5.1f);
    EXPECT_EQ(CountNamed("Pathed shot"), 2);
    game->State = GameManager::GameState::Waiting;
    // Four more seconds would add two launches if waiting counted as play.
    Seconds(4);
    EXPECT_EQ(CountNamed("Pathed shot"), 2);
    const PathedProjectile* first = nullptr;
    for (engine::Object* o : world.AllObjects())
        if (auto* p = o->GetComponent<PathedProjectile>(); p && !first) first = p;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_speed, 4);
    // The first shot had about 3.1 s of play, worth 12.4 units. Passing 20 shows that it also kept
    // flying while the game was waiting.
    EXPECT_GT(first->GetTransform().Position().x, 20) << "it flies toward its destination";
}

TEST_F(CombatWorld, APathedShotEndsAtItsDestination) {
    engine::Object* end = world.CreateObject("Destination");
    end->GetTransform().SetPosition({2, 0, 0});
    engine::Object* shot = world.CreateObject("Shot");
    auto* pathed = shot->AddComponent<PathedProjectile>();
    pathed->DestroyEffect = EffectTemplate("Pop");
    pathed->Initalize(&end->GetTransform(), 4);
    const engine::Ref<engine::Object> left(shot);
    // Two units at speed 4 take 0.5 s, so the shot must still exist at 0.45 s and be gone by 0.55
    // s.
    Seconds(0.45f);
    EXPECT_TRUE(left);
    Seconds(0.1f);
    EXPECT_FALSE(left);
    EXPECT_EQ(CountNamed("Pop"), 1);
}

}  // namespace
}  // namespace combat_test
