// Mines and the bomber: chains, freezing, the own blast, blinking, and the bomber's run-up.
#include <gtest/gtest.h>

#include "EnemyWorld.h"
#include "contracts/ICanFreeze.h"
#include "enemies/EnemyBomberAttack.h"
#include "enemies/Miner.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "support/LogCapture.h"

namespace enemy_test {
namespace {

/// Something in a blast's way that records, in order, what happened to it.
class Victim : public engine::Behaviour, public ICanTakeDamage, public ICanFreeze {
public:
    // Freezes and damage go into one list, so the order between the two kinds can be checked as
    // well as their number.
    std::vector<std::string> events;
    void Freeze(engine::Object*) override { events.push_back("freeze"); }
    void TakeDamage(int damage, Vec2, engine::Object*, Vec3) override { events.push_back(std::to_string(damage)); }
};

/// A drop table whose rolls outlive the object it was on.
class LastingDrops : public engine::Behaviour, public IDropTable {
public:
    // Shared by all instances and kept between tests, so the Bomber fixture resets it to 0.
    static inline int rolls = 0;
    void SpawnItem() override { ++rolls; }
};

// Fixture for mines placed by hand at y = 1, with no floor. Mines and victims sit on the enemy
// layer and the mines target both enemies and the player, which is what lets one blast reach
// another mine.
class Mines : public EnemyWorld {
protected:
    Mines() {
        Play();
        camera = world.CreateObject("Camera")->AddComponent<engine::Camera>();
    }
    // Block returns an active object, so it is switched off before the Miner is added; the mask,
    // the radius and `configure` are then all applied before it wakes. An empty `configure` is
    // skipped, since calling an empty std::function throws.
    Miner& Mine(Vec2 at, std::function<void(Miner&)> configure = {}) {
        engine::Object* o = Block(at, {0.6f, 0.4f}, kEnemies, true);
        o->SetName("Mine");
        o->SetActive(false);
        auto* m = o->AddComponent<Miner>();
        m->targetLayer = Mask({kEnemies, kPlayer});
        m->radius = 2;
        if (configure) configure(*m);
        o->SetActive(true);
        return *m;
    }
    Victim& Target(Vec2 at) {
        engine::Object* o = Block(at, {0.8f, 1}, kEnemies, true);
        o->SetName("Victim");
        return *o->AddComponent<Victim>();
    }
    engine::Camera* camera = nullptr;
};

TEST_F(Mines, AHitSetsOffAChainOfThreeAndTheLastOneOutOfReachStays) {
    // 1.5 apart: each in the next one's radius (2), the fourth 4 beyond the third.
    engine::Ref<engine::Object> a = &Mine({0, 1}).GetObject();
    engine::Ref<engine::Object> b = &Mine({1.5f, 1}).GetObject();
    engine::Ref<engine::Object> c = &Mine({3, 1}).GetObject();
    engine::Ref<engine::Object> far = &Mine({7, 1}).GetObject();
    // Its near edge is at x = 4.1: 1.1 from the third mine but 2.6 from the second, beyond the
    // radius of 2. One entry of 100 therefore means the third blast alone reached it.
    Victim& v = Target({4.5f, 1});
    Frames(1);
    a->GetComponent<Miner>()->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    // The whole chain has to finish within this single step.
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b) << "the first blast sets off the second";
    EXPECT_FALSE(c) << "and the second the third";
    EXPECT_TRUE(far) << "out of every radius";
    EXPECT_EQ(v.events, std::vector<std::string>{"100"}) << "only the third reaches the victim, once";
}

TEST_F(Mines, AFrostMineFreezesEachEnemyBeforeItHurtsIt) {
    Victim& near = Target({1, 1});
    Victim& other = Target({-1, 1});
    Miner& m = Mine({0, 1}, [](Miner& m) { m.canFreezeEnemy = true; });
    Frames(1);
    // The results are read with no step in between, so the blast happens inside Init, with the 70
    // passed here as its damage.
    m.Init(true, 70, 3);
    EXPECT_EQ(near.events, (std::vector<std::string>{"freeze", "70"}));
    EXPECT_EQ(other.events, (std::vector<std::string>{"freeze", "70"}));
}

// The mine's own object as instigator is ignored, while the same damage with no instigator sets it
// off. No frame is stepped after the blast, so `m` can still be read and called.
TEST_F(Mines, ItsOwnBlastDoesNotCountAndAnotherHitAfterTheBlastDoesNothing) {
    Miner& m = Mine({0, 1});
    Frames(1);
    m.TakeDamage(5, {0, 0}, &m.GetObject(), {0, 0, 0});
    EXPECT_FALSE(m.HasExploded()) << "damage from its own object";
    m.TakeDamage(5, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_TRUE(m.HasExploded());
    m.Explode();  // a second call is harmless
}

// The cycle is 0.8 s dark, then 0.2 s lit. The samples fall at about 0.77, 0.87 and 1.07 s, one in
// each phase with a little margin for the first frame.
TEST_F(Mines, BlinksDarkForDelayOnAndLitForDelayOff) {
    Miner& m = Mine({0, 1});
    Frames(1);
    EXPECT_FALSE(m.isImageOn);
    Seconds(0.75f);
    EXPECT_FALSE(m.isImageOn);
    Seconds(0.1f);
    EXPECT_TRUE(m.isImageOn) << "lit after 0.8 s";
    Seconds(0.2f);
    EXPECT_FALSE(m.isImageOn) << "dark again 0.2 s later";
}

TEST_F(Mines, AWatchingMineGoesOffWhenTheHeroComesNear) {
    engine::Ref<engine::Object> m = &Mine({0, 1}, [](Miner& m) { m.autoCheckPlayer = true; }).GetObject();
    // Five units away, outside the radius of 2, so the mine must sit still for the half second.
    StandInHero& hero = Hero({5, 0});
    Seconds(0.5f);
    EXPECT_TRUE(m);
    MoveHero(hero, {1, 0});
    // Allows the watch 12 frames to notice the hero, rather than demanding a reaction in the very
    // next one.
    Seconds(0.2f);
    EXPECT_FALSE(m) << "gone off";
    EXPECT_EQ(hero.hits, std::vector<int>{100}) << "the hero is in the blast";
}

// The mines are 1 apart, within each other's radius and on a layer both target, so the watch must
// leave other mines out or they would go off at once. The blast makes no such exception.
TEST_F(Mines, WatchingMinesSideBySideDoNotSetEachOtherOff) {
    engine::Ref<engine::Object> a = &Mine({0, 1}, [](Miner& m) { m.autoCheckPlayer = true; }).GetObject();
    engine::Ref<engine::Object> b = &Mine({1, 1}, [](Miner& m) { m.autoCheckPlayer = true; }).GetObject();
    Seconds(1);
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    // About 0.94 from either mine, so it is in reach of both.
    Target({0.5f, 1.8f});  // an enemy walking by
    Seconds(0.2f);
    EXPECT_FALSE(a) << "anything else on the target layers sets them off";
    EXPECT_FALSE(b) << "and the first blast the second";
}

class Bomber : public EnemyWorld {
protected:
    Bomber() {
        Play();
        Floor(-20, 20);
        LastingDrops::rolls = 0;
        mineTemplate = world.CreateTemplate("Bomb");
        mineTemplate->AddComponent<Miner>()->targetLayer = Mask({kPlayer});
    }
    // Builds a bomber that stands still, so the distance to the hero is the one the test chose.
    // `bomb` may be null, which the last test uses.
    SmartEnemyGrounded& Carrier(engine::Object* bomb) {
        return Enemy({0, 0}, [&](SmartEnemyGrounded& e) {
            e.attackType = ATTACKTYPE::BOMBER;
            e.startAction = STARTACTION::STAND;
            auto* b = e.GetObject().AddComponent<EnemyBomberAttack>();
            b->targetPlayer = Mask({kPlayer});
            b->enemyBomb = bomb;
            e.GetObject().AddComponent<LastingDrops>();
        });
    }
    engine::Object* mineTemplate = nullptr;
};

// The attack starts a 1 s blink: at about 0.92 s the body is intact and the hero unhurt, at about
// 1.12 s the mine has gone off and the carrier is gone. The drops are rolled once here, although a
// BOMBER enemy without this attack module rolls none in the core tests.
TEST_F(Bomber, ReachingTheHeroItBlinksASecondThenItsMineGoesOffAndItIsGone) {
    StandInHero& hero = Hero({1, 0});
    SmartEnemyGrounded& e = Carrier(mineTemplate);
    engine::Ref<engine::Object> body = &e.GetObject();
    auto* bomber = e.GetComponent<EnemyBomberAttack>();
    Frames(1);
    bomber->Attack();
    Frames(1);
    EXPECT_TRUE(bomber->isBlowingUp);
    EXPECT_EQ(e.enemyState, ENEMYSTATE::IDLE);
    Seconds(0.9f);
    EXPECT_TRUE(body) << "still blinking";
    EXPECT_TRUE(hero.hits.empty());
    Seconds(0.2f);
    EXPECT_FALSE(body) << "blown apart by its own blast";
    EXPECT_EQ(hero.hits, std::vector<int>{100}) << "damage 100 within radius 5";
    EXPECT_EQ(LastingDrops::rolls, 1);
}

// Attack() is not called: death alone must release the mine, and within one frame instead of after
// the blink. The hero at 3 is inside the blast radius of 5, and the single hit and single roll
// show that it went off once.
TEST_F(Bomber, KilledBeforeItReachesTheHeroItsMineStillGoesOffOnce) {
    StandInHero& hero = Hero({3, 0});
    SmartEnemyGrounded& e = Carrier(mineTemplate);
    Frames(1);
    e.TakeDamage(500, {0, 0}, nullptr, {0, 0, 0});
    Frames(1);
    EXPECT_EQ(hero.hits, std::vector<int>{100});
    EXPECT_EQ(LastingDrops::rolls, 1);
}

TEST_F(Bomber, WithoutABombItSaysSoAndNeverBlowsUp) {
    Hero({1, 0});
    SmartEnemyGrounded& e = Carrier(nullptr);
    auto* bomber = e.GetComponent<EnemyBomberAttack>();
    Frames(1);
    // Starts after the enemy has woken, so the error it finds must come from the attack.
    testing_support::LogCapture log;
    bomber->Attack();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MUST PLACE THE EXPLOSION BOMB"));
    EXPECT_FALSE(bomber->isBlowingUp);
}

}  // namespace
}  // namespace enemy_test
