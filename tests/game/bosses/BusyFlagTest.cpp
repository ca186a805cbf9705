// Whatever attack runs, a boss that is hit again and again comes out of it: its busy flag is
// lowered and the attack order goes on to the next step.
#include <gtest/gtest.h>

#include "BossWorld.h"

namespace boss_test {
namespace {

// Runs the first boss through its attacks, one per test case, and checks that no busy flag
// outlives the attack. One suite hits the boss repeatedly while its attack order goes round; the
// other kills it in the middle of a long attack. No animation clips play here, so the tests call
// the boss's Anim methods themselves at the moments the flags ask for them. AnyBusy gathers the
// flags into one answer, which both suites also use to prove that an attack really started.
struct BusyCase {
    Attacks attack;
    const char* name;
};

class BusyFlag : public BossWorld, public testing::WithParamInterface<BusyCase> {};

// An attack with a new flag of its own must be added here, or both suites would miss that flag
// staying raised.
bool AnyBusy(const BOSS_1& b) {
    return b.disapearing || b.isAttackSpeed || b.isSuperAttacking || b.isFallingObjectAttack() || b.isFlyingAttack ||
           b.isFlyingAttackPrepare || b.isTornadoAttacking || b.isBoomerangeAttacking;
}

// Health is far beyond what the hits can take: at most 80 hits of 10 in 1200 frames is 800 out of
// 100000, so the boss cannot die and end the attack that way.
TEST_P(BusyFlag, IsNeverLeftRaisedByHitsDuringTheAttack) {
    Floor(-30, 30);
    StandInHero& hero = Hero({3, 0});
    BOSS_1& b = FirstBoss({0, 0}, [&](BOSS_1& boss, Boss1AttackOrder& o) {
        boss.health = 100000;
        boss.speed = 0;
        boss.punchType = BOSS_1::PUNCHTYPE::None;
        boss.BA_bulletSpeed = 180;
        boss.speedAttackTime = 1;
        boss.attackTimes = 3;
        boss.delayPerAttack = 0.5f;
        boss.Stone = Effect("Stone");
        boss.SuperAttackBullet = Effect("Flame");
        boss.fallingAttackBullet = Effect("Row");
        boss.TA_Tornado = Effect("Tornado");
        boss.BA_bullet = Effect("Boomerang");
        // The empty second step makes progress visible: current goes to 1 once the tested attack
        // is over and back to 0 when the order wraps. With a single step the index would stay at 0
        // and show nothing.
        o.attackOrders = {{0.1f, 0.1f, {GetParam().attack}}, {0.1f, 0.1f, {Attacks::None}}};
    });
    Boss1AttackOrder& order = *b.GetObject().GetComponent<Boss1AttackOrder>();
    b.Play();
    bool reachedSecondStep = false, raised = false;
    int hitsTaken = 0;
    // Gives up after 1200 frames, 20 s of game time. Being at index 0 counts as a full round only
    // after index 1 was seen, since the order also starts at 0.
    for (int frame = 0; frame < 60 * 20 && !(reachedSecondStep && order.current == 0); ++frame) {
        world.Step(kDt);
        raised = raised || AnyBusy(b);
        // What the boss's animations call at their release frames.
        if (b.isTornadoAttacking && !b.TA_allowSpawn) b.AnimTornatoAttack();
        // The check for an existing boomerang keeps this from releasing a second one while the
        // first is out.
        if (b.isBoomerangeAttacking && !b._BA_bullet) b.AnimBoomerang();
        // A hit lands every 15 frames, four times a second, beginning with the very first frame.
        if (frame % 15 == 0) {
            const int before = b.currentHealth;
            b.TakeDamage(10, {0, 0}, &hero.GetObject(), {0, 0, 0});
            // Adds 1 only when health really dropped, so hits the boss ignores are not counted.
            // The check after the loop then proves that some got through.
            hitsTaken += b.currentHealth < before;
        }
        reachedSecondStep = reachedSecondStep || order.current == 1;
    }
    EXPECT_TRUE(reachedSecondStep && order.current == 0) << "the order went round";
    EXPECT_FALSE(AnyBusy(b));
    EXPECT_FALSE(b.TA_allowSpawn);
    EXPECT_FALSE(b._BA_bullet) << "no boomerang left behind";
    EXPECT_FLOAT_EQ(b.mulSpeed, 1);
    EXPECT_GT(hitsTaken, 0);
    // For None and ThrowStone no raised flag is demanded. For the others it rules out a pass where
    // the attack never began.
    if (GetParam().attack != Attacks::ThrowStone && GetParam().attack != Attacks::None) {
        EXPECT_TRUE(raised);
    }
}

// The last argument turns the name field into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryAttack, BusyFlag,
    testing::Values(BusyCase{Attacks::None, "None"}, BusyCase{Attacks::Disappear, "Disappear"},
                    BusyCase{Attacks::ThrowStone, "ThrowStone"}, BusyCase{Attacks::SpeedAttack, "SpeedAttack"},
                    BusyCase{Attacks::SuperAttack, "SuperAttack"}, BusyCase{Attacks::FallingObjAttack, "FallingObjAttack"},
                    BusyCase{Attacks::FlyingAttack, "FlyingAttack"}, BusyCase{Attacks::FlyingThrow, "FlyingThrow"},
                    BusyCase{Attacks::FlyingSpreadBullet, "FlyingSpreadBullet"},
                    BusyCase{Attacks::TornadoAttack, "TornadoAttack"}, BusyCase{Attacks::Boomerang, "Boomerang"}),
    [](const testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

class BusyFlagOnDeath : public BossWorld, public testing::WithParamInterface<BusyCase> {};

TEST_P(BusyFlagOnDeath, AreAllLoweredWhenTheBossDiesMidAttack) {
    Floor(-30, 30);
    Hero({3, 0});
    BOSS_1& b = FirstBoss({0, 0}, [&](BOSS_1& boss, Boss1AttackOrder&) {
        boss.health = 50;
        boss.deadBehavior = BOSS_1::DEAD_BEHAIVIOR::None;
        boss.BA_bullet = Effect("Boomerang");
        boss.TA_Tornado = Effect("Tornado");
    });
    b.Play();
    Seconds(1.1f);
    b.StartAttack(GetParam().attack);
    // Leaves early only once a boomerang is in the air. The other attacks run for the full 40
    // frames, about 0.67 s, and must still be busy then for the assertion below to hold.
    for (int i = 0; i < 40 && !(b.isBoomerangeAttacking && b._BA_bullet); ++i) {
        if (b.isTornadoAttacking) b.AnimTornatoAttack();
        if (b.isBoomerangeAttacking) b.AnimBoomerang();
        Frames(1);
    }
    ASSERT_TRUE(AnyBusy(b));
    // Exactly the boss's 50 health, so this single hit kills it.
    b.TakeDamage(50, {0, 0}, nullptr, {0, 0, 0});
    ASSERT_TRUE(b.isDead);
    EXPECT_FALSE(AnyBusy(b));
    Frames(1);
    // The boomerang in flight must disappear with its thrower.
    EXPECT_EQ(CountNamed("Boomerang"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    LongAttacks, BusyFlagOnDeath,
    testing::Values(BusyCase{Attacks::SpeedAttack, "SpeedAttack"}, BusyCase{Attacks::TornadoAttack, "TornadoAttack"},
                    BusyCase{Attacks::Boomerang, "Boomerang"}, BusyCase{Attacks::FlyingAttack, "FlyingAttack"}),
    [](const testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boss_test
