// The first boss's attack order: one attack per step drawn by weight, None skipping the turn,
// the wait for the hero and for play, an attack cut short when the hero dies, bad orders.
#include <gtest/gtest.h>

#include <map>

#include "BossWorld.h"
#include "engine/Log.h"
#include "support/LogCapture.h"

namespace boss_test {
namespace {

// Puts a hero three units from a boss that stays where it is and runs whatever list of steps the
// test supplies. The attack order starts after Play and draws one attack per step; tests follow it
// by sampling `current`, `lastAttack` and the boss's attack flags after each world step. Changes
// to the game state or to the hero then show when the order waits, resumes or cuts an attack
// short.
class AttackOrderLoop : public BossWorld {
protected:
    AttackOrderLoop() {
        Floor(-30, 30);
        hero = &Hero({3, 0});
    }
    /// A boss that walks nowhere (speed 0) so the hero stays in its sensor, with `orders`.
    BOSS_1& Boss(std::vector<AttackOrder> orders) {
        // The callback captures `orders` by reference and moves from it, so it has to run before
        // this function returns.
        return FirstBoss({0, 0}, [&](BOSS_1& b, Boss1AttackOrder& o) {
            b.speed = 0;
            // With the punch off, the hero standing close by sets off nothing besides the listed
            // attacks.
            b.punchType = BOSS_1::PUNCHTYPE::None;
            b.speedAttackTime = 0.3f;
            b.bossType = BOSS_1::BOSSTYPE::BOSS;
            o.attackOrders = std::move(orders);
        });
    }
    // Dereferences the lookup directly, so it may be used only on a boss that carries the order
    // component, as those from Boss do.
    Boss1AttackOrder& Order(BOSS_1& b) { return *b.GetObject().GetComponent<Boss1AttackOrder>(); }
    StandInHero* hero = nullptr;
};

// An attack listed twice is twice as likely: two speed attacks and one None should give a share of
// 2/3.
TEST_F(AttackOrderLoop, EachStepDrawsFromItsListByWeightAndNoneSkipsTheTurn) {
    // Step 0 lists the speed attack twice and None once; step 1 only marks the lap.
    BOSS_1& b = Boss({{0.1f, 0.1f, {Attacks::SpeedAttack, Attacks::None, Attacks::SpeedAttack}},
                      {0.1f, 0.1f, {Attacks::None}}});
    b.Play();
    std::map<Attacks, int> drawn;
    int lastStep = 0;
    int speedStarts = 0;
    bool wasFast = false;
    // 12000 frames, or 200 seconds of play, enough for the more than 150 laps demanded below.
    for (int frame = 0; frame < 60 * 200; ++frame) {
        world.Step(kDt);
        Boss1AttackOrder& o = Order(b);
        // Counts a draw once per lap, on the frame where the order moves from step 0 to step 1 and
        // lastAttack still holds what step 0 drew.
        if (o.current == 1 && lastStep == 0) ++drawn[o.lastAttack];
        lastStep = o.current;
        // Counts only the change from not attacking to attacking, so an attack lasting many frames
        // is one start.
        if (b.isAttackSpeed && !wasFast) ++speedStarts;
        wasFast = b.isAttackSpeed;
    }
    const int laps = drawn[Attacks::SpeedAttack] + drawn[Attacks::None];
    ASSERT_GT(laps, 150);
    // For 150 draws the share has a standard deviation of about 0.04, so 0.08 leaves room for
    // chance while still telling 2/3 from an even split.
    EXPECT_NEAR(static_cast<float>(drawn[Attacks::SpeedAttack]) / static_cast<float>(laps), 2.0f / 3.0f, 0.08f);
    EXPECT_NEAR(speedStarts, drawn[Attacks::SpeedAttack], 1) << "a None turn starts nothing (one may still be running)";
}

TEST_F(AttackOrderLoop, StepsFollowInOrderAndWrapOneAttackAtATime) {
    BOSS_1& b = Boss({{0.2f, 0.2f, {Attacks::Disappear}}, {0.2f, 0.2f, {Attacks::SpeedAttack}}, {0.2f, 0.2f, {Attacks::None}}});
    b.Play();
    std::vector<Attacks> finished;
    int step = 0, busyAtOnce = 0;
    for (int frame = 0; frame < 60 * 14; ++frame) {
        world.Step(kDt);
        const Boss1AttackOrder& o = Order(b);
        // A change of step means that the turn before it is over, so lastAttack is recorded in the
        // order the turns ended.
        if (o.current != step) finished.push_back(o.lastAttack);
        step = o.current;
        // Adds the two flags: 2 would mean overlapping attacks and 0 that none ran, so the final
        // check for exactly 1 rules out both.
        busyAtOnce = std::max(busyAtOnce, int(b.disapearing) + int(b.isAttackSpeed));
    }
    const std::vector<Attacks> expected = {Attacks::Disappear, Attacks::SpeedAttack, Attacks::None,
                                           Attacks::Disappear, Attacks::SpeedAttack};
    ASSERT_GE(finished.size(), expected.size());
    // The run may finish more turns than the list holds; the extra ones are dropped before
    // comparing.
    finished.resize(expected.size());
    EXPECT_EQ(finished, expected);
    EXPECT_EQ(busyAtOnce, 1) << "the next attack waits for the one running";
}

// Tests the two conditions one after the other: first no Play, then Play with the hero at x = 25.
// Only when he comes back to 3 are both met.
TEST_F(AttackOrderLoop, NothingStartsBeforeTheEntranceOrWhileTheHeroIsOutOfReach) {
    MoveHero(*hero, {25, 0});
    BOSS_1& b = Boss({{0.1f, 0.1f, {Attacks::SpeedAttack}}});
    Seconds(3);
    EXPECT_FALSE(b.isAttackSpeed) << "no fight before Play";
    b.Play();
    Seconds(3);
    EXPECT_FALSE(b.isAttackSpeed) << "the hero is out of the sensor";
    MoveHero(*hero, {3, 0});
    EXPECT_TRUE(RunUntil([&] { return b.isAttackSpeed; }, 1));
}

TEST_F(AttackOrderLoop, TheOrderHoldsWhileTheGameIsNotBeingPlayed) {
    BOSS_1& b = Boss({{0.1f, 0.1f, {Attacks::SpeedAttack}}});
    b.Play();
    Seconds(1.05f);
    game->State = GameManager::GameState::Waiting;  // the hero died; the continue offer shows
    Seconds(3);
    EXPECT_FALSE(b.isAttackSpeed);
    game->State = GameManager::GameState::Playing;
    // The order picks up by itself when play resumes, with no second call to Play.
    EXPECT_TRUE(RunUntil([&] { return b.isAttackSpeed; }, 0.5f));
}

TEST_F(AttackOrderLoop, ASuperAttackEndsEarlyWhenTheHeroDies) {
    engine::Object* flame = Effect("Flame");
    // The None step that follows keeps a second super attack from starting and adding flames to
    // the count.
    BOSS_1& b = Boss({{0.1f, 0.1f, {Attacks::SuperAttack}}, {5, 5, {Attacks::None}}});
    b.SuperAttackBullet = flame;
    b.Play();
    ASSERT_TRUE(RunUntil([&] { return b.isSuperAttacking; }, 2));
    Seconds(1.6f);  // the second flame is out
    EXPECT_EQ(b.superAttackCurrentBulletNumber, 2);
    game->State = GameManager::GameState::Waiting;
    EXPECT_TRUE(RunUntil([&] { return !b.isSuperAttacking; }, 1.6f)) << "the loop stops after the current flame";
    Frames(2);
    // Still the two flames from before the hero's death: the loop ended without making a third.
    EXPECT_EQ(CountNamed("Flame"), 2);
    EXPECT_EQ(Order(b).current, 1) << "the order moved on";
}

TEST_F(AttackOrderLoop, ADiveIsCalledOffWhenTheHeroDiedDuringTheWindUp) {
    BOSS_1& b = Boss({{0.1f, 0.1f, {Attacks::FlyingAttack}}, {5, 5, {Attacks::None}}});
    // Gives a wind-up of one second, long enough for the hero to die inside it; the 1.2 s limit
    // below covers the rest of it.
    b.waitingBeforeAttack = 1;
    b.Play();
    ASSERT_TRUE(RunUntil([&] { return b.isFlyingAttackPrepare; }, 6)) << "flies to its point, then winds up";
    const Vec3 hover = b.GetTransform().Position();
    hero->playing = false;
    game->State = GameManager::GameState::Waiting;
    EXPECT_TRUE(RunUntil([&] { return !b.isFlyingAttack; }, 1.2f));
    EXPECT_FALSE(b.isFlyingAttackPrepare);
    EXPECT_NEAR(b.GetTransform().Position().x, hover.x, 0.05f) << "no dive at the body";
    EXPECT_TRUE(hero->hits.empty());
}

// Both faulty orders are logged as errors and neither stalls the game: with no steps nothing
// happens, and an empty step gives way to the next one.
TEST_F(AttackOrderLoop, AnOrderWithoutStepsOrAStepWithoutAttacksIsReportedAndSkipped) {
    testing_support::LogCapture log;
    BOSS_1& none = Boss({});
    none.Play();
    Seconds(1.1f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FirstBoss: the attack order has no steps"));
    BOSS_1& empty = Boss({{0.1f, 0.1f, {}}, {0.1f, 0.1f, {Attacks::SpeedAttack}}});
    empty.Play();
    EXPECT_TRUE(RunUntil([&] { return empty.isAttackSpeed; }, 3)) << "the empty step passes its turn";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "attack order step 0 lists no attack"));
}

}  // namespace
}  // namespace boss_test
