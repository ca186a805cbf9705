// The enemy core: damage and its bar, hit reactions, deaths, start behaviours, status effects
// and the flow events, on a configurable enemy standing on a small floor.
#include <gtest/gtest.h>

#include "EnemyWorld.h"
#include "enemies/HealthBarEnemyNew.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "support/LogCapture.h"

namespace enemy_test {
namespace {

// Drives one SmartEnemyGrounded at a time, or two for the flow events, through hits, deaths,
// starts and status effects, and reads its public state back. The fixture is rebuilt for each
// test: play is on, the floor's top is at y = 0 and the hero stands far to the left at x = -15. A
// test sets fields in the configure callback, which runs while the enemy is still inactive, steps
// the world in frames of 1/60 s, then acts and checks. Durations are pinned by looking just before
// and just after the expected moment. The parameterized suites run one body over a table of cases.
class EnemyCore : public EnemyWorld {
protected:
    // EnemyWorld's constructor has already run by now, so `game` exists when Play() sets its
    // state.
    EnemyCore() {
        Play();
        Floor(-20, 20);
        hero = &Hero({-15, 0});
    }
    // Looked up afresh on each call, because the bar object is destroyed once it empties; a
    // pointer kept across the killing hit would dangle.
    HealthBarEnemyNew* Bar(SmartEnemyGrounded& e) { return e.healthBar.Get(); }
    // Borrowed from the world, which owns the object; set in the constructor, so test bodies can
    // use it without a null check.
    StandInHero* hero = nullptr;
};

// Health starts at 100: the hits leave 65 (fill 0.65), then 30 (fill 0.3), and the third would
// take it to -5, which is death.
TEST_F(EnemyCore, ThreeDartsOfThirtyFiveKillOnTheThirdAndTheBarFollows) {
    SmartEnemyGrounded& e = Enemy({0, 0});
    // These steps let the enemy wake and make its bar before the first hit; Bar() is dereferenced
    // from here on, hence the ASSERT that stops the test on null.
    Frames(2);
    ASSERT_NE(Bar(e), nullptr) << "the HealthBar resource makes a bar";
    e.TakeDamage(35, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_NEAR(Bar(e)->Fill(), 0.65f, 1e-5f);
    EXPECT_TRUE(e.isSocking()) << "first hit reacts";
    // A second is longer than the hit stun, so the next hit lands on a recovered enemy.
    Seconds(1);
    e.TakeDamage(35, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_NEAR(Bar(e)->Fill(), 0.3f, 1e-5f);
    Seconds(1);
    // A Ref turns false when its object is destroyed, so it can still be tested after the bar is
    // gone, which a raw pointer could not.
    engine::Ref<engine::Object> bar = &Bar(e)->GetObject();
    e.TakeDamage(35, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_TRUE(e.isDead());
    EXPECT_EQ(e.enemyState, ENEMYSTATE::DEATH);
    Frames(1);
    EXPECT_FALSE(bar) << "an empty bar goes";
}

TEST_F(EnemyCore, TheBarFadesOutAfterItsShowTime) {
    SmartEnemyGrounded& e = Enemy({0, 0});
    Frames(2);
    e.TakeDamage(10, {0, 0}, nullptr, {0, 0, 0});
    auto* fill = Bar(e)->barImage.Get();
    ASSERT_NE(fill, nullptr);
    EXPECT_GT(fill->color.a, 0.99f);
    // 96 frames cover both the show time and the fade; the alpha has to drop from above 0.99 to
    // below 0.01 in that span.
    Seconds(1.6f);
    EXPECT_LT(fill->color.a, 0.01f);
}

TEST_F(EnemyCore, AFractionOfAPointRemovesNothingButStillReacts) {
    SmartEnemyGrounded& e = Enemy({0, 0});
    Frames(2);
    // The float overload takes whole points off: 0.9 becomes 0, where rounding would have taken 1
    // and left 99.
    e.TakeDamage(0.9f, {0, 0}, nullptr, {0, 0}, BulletFeature::Normal);
    EXPECT_EQ(e.currentHealth, 100);
    EXPECT_TRUE(e.isPlayerDetected()) << "ChasePlayer turns a hit into a chase";
    EXPECT_TRUE(e.isSocking());
}

struct HitCase {
    HITBEHAVIOR behavior;
    bool detected;
    // Expected isSocking() 0.3 s after the hit, while the stun should still be running.
    bool stunnedAt03;
};
class HitReaction : public EnemyCore, public testing::WithParamInterface<HitCase> {};

// Detection is read before a frame has passed, so the hit itself must set it. The stun is then
// sampled at 0.3 s, still on, and at 0.6 s, over, with the enemy still in play.
TEST_P(HitReaction, ByHitBehaviour) {
    const HitCase& c = GetParam();
    SmartEnemyGrounded& e = Enemy({0, 0}, [&](SmartEnemyGrounded& s) { s.hitBehavior = c.behavior; });
    Frames(2);
    e.TakeDamage(10, {3, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(e.isPlayerDetected(), c.detected);
    Seconds(0.3f);
    EXPECT_EQ(e.isSocking(), c.stunnedAt03);
    // Two overlapping stuns (the hit's and a knock-back's) end at the first expiry.
    Seconds(0.3f);
    EXPECT_FALSE(e.isSocking());
    EXPECT_TRUE(e.isPlaying());
}
INSTANTIATE_TEST_SUITE_P(Table, HitReaction,
                         testing::Values(HitCase{HITBEHAVIOR::ChasePlayer, true, true},
                                         HitCase{HITBEHAVIOR::NONE, false, true},
                                         HitCase{HITBEHAVIOR::CANKNOCKBACK, false, true}));

struct DeathCase {
    const char* name;
    DIEBEHAVIOR die;
    ATTACKTYPE attack;
    BulletFeature bullet;
    // True when the object is destroyed within one frame of the killing hit; the other bodies may
    // linger, but no longer than about 2.1 s.
    bool goneAtOnce;
    // Rolls counted on the drop table straight after the hit.
    int drops;
    float velocityY;  // right after the killing hit
};
class DeathKind : public EnemyCore, public testing::WithParamInterface<DeathCase> {};

// The enemy and its drop counter are read before the next step, because in the blast rows both are
// destroyed during it. From then on the test looks at `body` alone.
TEST_P(DeathKind, ByDieBehaviourAttackTypeAndBullet) {
    const DeathCase& c = GetParam();
    CountingDrops* drops = nullptr;
    SmartEnemyGrounded& e = Enemy({0, 0}, [&](SmartEnemyGrounded& s) {
        s.dieBehavior = c.die;
        s.attackType = c.attack;
        // Added while the enemy is inactive, so the component is already in place when the enemy
        // wakes.
        drops = s.GetObject().AddComponent<CountingDrops>();
    });
    engine::Ref<engine::Object> body = &e.GetObject();
    Frames(2);
    // Twice the starting health, so one hit kills; the float overload is used because it carries
    // the bullet kind.
    e.TakeDamage(200.0f, {0, 0}, nullptr, {0, 0}, c.bullet);
    EXPECT_EQ(drops->rolls, c.drops) << c.name;
    EXPECT_FLOAT_EQ(e.velocity.y, c.velocityY) << c.name;
    Frames(1);
    EXPECT_EQ(!body, c.goneAtOnce) << c.name;
    Seconds(2.1f);
    EXPECT_FALSE(body) << c.name << ": every body is removed";
}
// A blast death can come from the die behaviour, the attack type or the bullet, and any one of
// them is enough for no drops and instant removal. FALLOUT launches the body upward at 8, and a
// shocking bullet leaves the normal death unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, DeathKind,
    testing::Values(DeathCase{"normal", DIEBEHAVIOR::NORMAL, ATTACKTYPE::NONE, BulletFeature::Normal, false, 1, 0},
                    DeathCase{"fall out", DIEBEHAVIOR::FALLOUT, ATTACKTYPE::NONE, BulletFeature::Normal, false, 1, 8},
                    DeathCase{"blow up", DIEBEHAVIOR::BLOWUP, ATTACKTYPE::NONE, BulletFeature::Normal, true, 0, 0},
                    DeathCase{"bomber", DIEBEHAVIOR::NORMAL, ATTACKTYPE::BOMBER, BulletFeature::Normal, true, 0, 0},
                    DeathCase{"explosion bullet", DIEBEHAVIOR::NORMAL, ATTACKTYPE::NONE, BulletFeature::Explosion, true, 0, 0},
                    DeathCase{"shock bullet", DIEBEHAVIOR::NORMAL, ATTACKTYPE::NONE, BulletFeature::Shocking, false, 1, 0}));

// Both hits land in the same frame with no step between, so the dead state must take effect inside
// the first call. Otherwise the second hit would roll the drops again or push health below 0.
TEST_F(EnemyCore, DamageAfterDeathIsIgnored) {
    CountingDrops* drops = nullptr;
    SmartEnemyGrounded& e = Enemy({0, 0}, [&](SmartEnemyGrounded& s) { drops = s.GetObject().AddComponent<CountingDrops>(); });
    Frames(2);
    e.TakeDamage(100, {0, 0}, nullptr, {0, 0, 0});
    e.TakeDamage(100, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(e.currentHealth, 0);
    EXPECT_EQ(drops->rolls, 1);
}

TEST_F(EnemyCore, AFallOutBodyFallsThroughTheFloor) {
    SmartEnemyGrounded& e = Enemy({0, 0}, [](SmartEnemyGrounded& s) { s.dieBehavior = DIEBEHAVIOR::FALLOUT; });
    Frames(5);
    e.TakeDamage(100, {0, 0}, nullptr, {0, 0, 0});
    // Long enough to drop past the floor, whose slab spans y = -1 to 0, yet short enough that the
    // body still exists to be read; DeathKind expects it gone after about 2.1 s.
    Seconds(1.5f);
    EXPECT_LT(e.GetTransform().Position().y, -3) << "collision handling is off for the fall";
}

struct StartCase {
    const char* name;
    STARTBEHAVIOR behavior;
    STARTACTION action;
    // State one frame after the enemy wakes.
    ENEMYSTATE first;
    ENEMYSTATE later;  // after 1.2 s (the spawn delay is 1)
    bool parachute;
    bool detected;
};
class StartBehaviour : public EnemyCore, public testing::WithParamInterface<StartCase> {};

// The feet start 3 above the floor, so a parachute has height to open in and is still open after
// the first frame.
TEST_P(StartBehaviour, StateAfterCreation) {
    const StartCase& c = GetParam();
    SmartEnemyGrounded& e = Enemy({0, 3}, [&](SmartEnemyGrounded& s) {
        s.startBehavior = c.behavior;
        s.startAction = c.action;
        // With no delay, the chasing row can go from IDLE to WALK within the 1.2 s.
        s.delayAttackWhenDetectPlayer = 0;
        // Far more than the 15 units to the hero, so distance cannot make the chaser give up
        // during the run.
        s.dismissPlayerDistance = 100;
    });
    Frames(1);
    EXPECT_EQ(e.enemyState, c.first) << c.name;
    EXPECT_EQ(e.isParachute, c.parachute) << c.name;
    EXPECT_EQ(e.isPlayerDetected(), c.detected) << c.name;
    Seconds(1.2f);
    EXPECT_EQ(e.enemyState, c.later) << c.name;
}
// Burrowing is the one row that passes through SPAWNING, and after its 1 s delay it walks like the
// others on patrol. Just one row sets the parachute flag and just one starts out having detected
// the player.
INSTANTIATE_TEST_SUITE_P(
    Table, StartBehaviour,
    testing::Values(
        StartCase{"walk", STARTBEHAVIOR::NONE, STARTACTION::PATROL, ENEMYSTATE::WALK, ENEMYSTATE::WALK, false, false},
        StartCase{"eat", STARTBEHAVIOR::EATING, STARTACTION::STAND, ENEMYSTATE::EATING, ENEMYSTATE::EATING, false, false},
        StartCase{"burrow", STARTBEHAVIOR::BURROWUP, STARTACTION::PATROL, ENEMYSTATE::SPAWNING, ENEMYSTATE::WALK, false, false},
        StartCase{"parachute", STARTBEHAVIOR::PARACHUTE, STARTACTION::PATROL, ENEMYSTATE::WALK, ENEMYSTATE::WALK, true, false},
        StartCase{"jump", STARTBEHAVIOR::JUMPUP, STARTACTION::PATROL, ENEMYSTATE::WALK, ENEMYSTATE::WALK, false, false},
        StartCase{"chase", STARTBEHAVIOR::NONE, STARTACTION::CHASING, ENEMYSTATE::IDLE, ENEMYSTATE::WALK, false, true}));

// The hero's x of -15 against the enemy's 0 fixes the expected facing; a change to the fixture's
// hero position would break this test.
TEST_F(EnemyCore, AnAimingEnemyStandsAndFacesThePlayer) {
    SmartEnemyGrounded& e = Enemy({0, 0}, [](SmartEnemyGrounded& s) { s.startAction = STARTACTION::AIMPLAYER; });
    Frames(3);
    EXPECT_EQ(e.moveSpeed, 0);
    EXPECT_FALSE(e.isFacingRight()) << "the hero is to the left";
}

TEST_F(EnemyCore, AParachuteClosesOnLanding) {
    SmartEnemyGrounded& e = Enemy({0, 2}, [](SmartEnemyGrounded& s) {
        s.startBehavior = STARTBEHAVIOR::PARACHUTE;
        // Slows the fall, but the 2 units down to the floor must still be covered within the 3 s
        // below.
        s.parachuteSpeedPercent = 0.8f;
    });
    Frames(1);
    EXPECT_TRUE(e.isParachute);
    Seconds(3);
    EXPECT_FALSE(e.isParachute);
    // The position is the body's centre: a box 1 high resting on a floor at y = 0 has its centre
    // at 0.5.
    EXPECT_NEAR(e.GetTransform().Position().y, 0.5f, 0.05f);
}

// Freeze, burning and shock: how long each lasts and how they replace each other.
TEST_F(EnemyCore, FreezeLastsOneSecondLessThanItsTime) {
    SmartEnemyGrounded& e = Enemy({0, 0});
    Frames(2);
    e.Freeze(nullptr);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::FREEZE);
    // Still frozen at 3.9 s and free at 4.1 s puts the end at 4 s, which by the rule in the title
    // means a freeze time of 5.
    Seconds(3.9f);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::FREEZE);
    Seconds(0.2f);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::NONE);
}

// Damage is per frame, not per second: 30 frames at 1 point take 100 down to 70. The next 31 make
// 61 frames in all, one past the full second of 60.
TEST_F(EnemyCore, BurningLastsOneSecondAndHurtsEveryFrame) {
    SmartEnemyGrounded& e = Enemy({0, 0});
    Frames(2);
    e.Burning(1, nullptr);
    Frames(30);
    EXPECT_EQ(e.currentHealth, 70);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::BURNING);
    Frames(31);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::NONE);
}

// Each frame's damage is cut to whole points by itself and the fractions are not saved up; if they
// were, 30 frames of 0.9 would have removed 27.
TEST_F(EnemyCore, BurningBelowOnePointAFrameRemovesNothing) {
    SmartEnemyGrounded& e = Enemy({0, 0});
    Frames(2);
    e.Burning(0.9f, nullptr);
    Seconds(0.5f);
    EXPECT_EQ(e.currentHealth, 100);
}

TEST_F(EnemyCore, ShockShakesForItsTimeAndStopsTheEnemy) {
    RecordingShaker* shaker = nullptr;
    // The shaker has to be on the object before it wakes, since the enemy is expected to have
    // switched it off by the first check.
    SmartEnemyGrounded& e = Enemy({0, 0}, [&](SmartEnemyGrounded& s) { shaker = s.GetObject().AddComponent<RecordingShaker>(); });
    Frames(2);
    EXPECT_FALSE(shaker->Enabled()) << "the shaker sleeps until a shock";
    // Zero damage leaves the shock effect alone to be observed.
    e.Shoking(0, nullptr);
    EXPECT_TRUE(shaker->Enabled());
    EXPECT_TRUE(shaker->looping);
    const float x = e.GetTransform().Position().x;
    // Active at 1.9 s and over at 2.1 s, so the shock lasts 2 s. The position must not drift at
    // all in between.
    Seconds(1.9f);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::SHOKING);
    EXPECT_FLOAT_EQ(e.GetTransform().Position().x, x);
    Seconds(0.2f);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::NONE);
    // The end of the shock stops the shake once and also disables the component, putting it back
    // to sleep.
    EXPECT_EQ(shaker->stops, 1);
    EXPECT_FALSE(shaker->Enabled());
}

// Damage and effect are handled separately: both hits count, 100 to 90 to 80, but the second does
// not restart the timer. The check at 2.1 s falls after the first shock's 2 s, whereas a restarted
// one would run until 3 s.
TEST_F(EnemyCore, ASecondShockBulletKeepsTheFirstShockButStillHurts) {
    SmartEnemyGrounded& e = Enemy({0, 0});
    Frames(2);
    e.TakeDamage(10.0f, {0, 0}, nullptr, {0, 0}, BulletFeature::Shocking);
    Seconds(1);
    e.TakeDamage(10.0f, {0, 0}, nullptr, {0, 0}, BulletFeature::Shocking);
    EXPECT_EQ(e.currentHealth, 80);
    Seconds(1.1f);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::NONE) << "the first shock's timer ends it";
}

struct SwapCase {
    const char* name;
    ENEMYEFFECT first;
    ENEMYEFFECT second;
    // Effect expected once both have been applied, in order, within the same frame.
    ENEMYEFFECT result;
};
class EffectSwap : public EnemyCore, public testing::WithParamInterface<SwapCase> {};

TEST_P(EffectSwap, TheNewEffectReplacesOrIsIgnored) {
    const SwapCase& c = GetParam();
    SmartEnemyGrounded& e = Enemy({0, 0});
    Frames(2);
    // Burning and shock are given 0 damage, so no health is lost and the effect is the one thing
    // that differs between rows.
    auto apply = [&](ENEMYEFFECT effect) {
        if (effect == ENEMYEFFECT::FREEZE) e.Freeze(nullptr);
        if (effect == ENEMYEFFECT::BURNING) e.Burning(0, nullptr);
        if (effect == ENEMYEFFECT::SHOKING) e.Shoking(0, nullptr);
    };
    // No step separates the two calls, so neither effect can have expired and the result shows how
    // the second treats the first.
    apply(c.first);
    apply(c.second);
    EXPECT_EQ(e.enemyEffect, c.result) << c.name;
}
INSTANTIATE_TEST_SUITE_P(
    Table, EffectSwap,
    testing::Values(SwapCase{"freeze a burning one", ENEMYEFFECT::BURNING, ENEMYEFFECT::FREEZE, ENEMYEFFECT::FREEZE},
                    SwapCase{"burn a frozen one", ENEMYEFFECT::FREEZE, ENEMYEFFECT::BURNING, ENEMYEFFECT::BURNING},
                    SwapCase{"shock a burning one", ENEMYEFFECT::BURNING, ENEMYEFFECT::SHOKING, ENEMYEFFECT::SHOKING},
                    SwapCase{"freeze a shocked one", ENEMYEFFECT::SHOKING, ENEMYEFFECT::FREEZE, ENEMYEFFECT::FREEZE},
                    SwapCase{"burn a burning one", ENEMYEFFECT::BURNING, ENEMYEFFECT::BURNING, ENEMYEFFECT::BURNING}));

TEST_F(EnemyCore, AFrozenEnemyShattersAtOnceWithItsEffect) {
    engine::Object* shards = world.CreateTemplate("Shards");
    // Puts one copy in the pool beforehand for the death to take.
    world.Pool().Preload(*shards, 1);
    SmartEnemyGrounded& e = Enemy({0, 0}, [&](SmartEnemyGrounded& s) { s.dieFrozenFX = shards; });
    Frames(2);
    e.Freeze(nullptr);
    e.TakeDamage(100, {0, 0}, nullptr, {0, 0, 0});
    // Checked without stepping: a frozen enemy is switched off inside the killing call and leaves
    // no body lying about.
    EXPECT_FALSE(e.GetObject().ActiveSelf());
    // CountNamed skips inactive objects, so a copy still waiting in the pool would not count; 1
    // means the death brought it out.
    EXPECT_EQ(CountNamed("Shards"), 1);
}

TEST_F(EnemyCore, ADeadBurningBodyIsRemovedByItsFire) {
    SmartEnemyGrounded& e = Enemy({0, 0});
    engine::Ref<engine::Object> body = &e.GetObject();
    Frames(2);
    // At 60 points a frame the first leaves 40 and the second kills, so three frames are enough.
    e.Burning(60, nullptr);
    Frames(3);
    EXPECT_TRUE(e.isDead());
    // Runs past the 1 s burn, at whose end the body goes.
    Seconds(1.1f);
    EXPECT_FALSE(body);
}

TEST_F(EnemyCore, FlowEventsStopAndRestartTheEnemy) {
    SmartEnemyGrounded& idle = Enemy({0, 0});
    SmartEnemyGrounded& walker = Enemy({4, 0}, [](SmartEnemyGrounded& s) { s.playerDieBehavior = PLAYERDIEBEHAVIOR::EATING; });
    Frames(2);
    // Gives the enemy a detected player, so that the last check can show a respawn clearing it.
    idle.DetectPlayer(0);
    idle.IGameOver();
    // playerDieBehavior EATING is what keeps this one walking, while the other drops to IDLE on
    // the same event.
    walker.IGameOver();
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_EQ(idle.enemyState, ENEMYSTATE::IDLE);
    EXPECT_EQ(walker.enemyState, ENEMYSTATE::WALK);
    idle.IOnRespawn();
    EXPECT_TRUE(idle.isPlaying());
    EXPECT_EQ(idle.enemyState, ENEMYSTATE::WALK);
    EXPECT_FALSE(idle.isPlayerDetected());
}

TEST_F(EnemyCore, AnEatingEnemyKeepsEatingOutsidePlay) {
    SmartEnemyGrounded& e = Enemy({0, 0}, [](SmartEnemyGrounded& s) { s.startBehavior = STARTBEHAVIOR::EATING; });
    Frames(2);
    game->State = GameManager::GameState::Dead;
    e.IGameOver();
    // Outside play an eating enemy refuses a change of state, even a direct one.
    e.SetEnemyState(ENEMYSTATE::WALK);
    EXPECT_EQ(e.enemyState, ENEMYSTATE::EATING);
    // The game is back in play, but the enemy itself was stopped by IGameOver and has had no
    // respawn, so the hit must not move it out of EATING.
    game->State = GameManager::GameState::Playing;
    e.TakeDamage(10, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(e.enemyState, ENEMYSTATE::EATING) << "not playing: the hit reaction is skipped";
}

TEST_F(EnemyCore, ARushingEnemyIsRemovedTwoSecondsAfterTheRushStarts) {
    // Puts the hero near the enemy's right side before the enemy exists, so it is detected in the
    // first few frames and the rush direction has a positive x.
    MoveHero(*hero, {3, 0});
    SmartEnemyGrounded& e = Enemy({0, 2}, [](SmartEnemyGrounded& s) {
        s.enemyType = ENEMYTYPE::FLY;
        s.detectPlayerAct = DETECTPLAYER::RushIntoPlayer;
        s.delayAttackWhenDetectPlayer = 0.5f;
    });
    engine::Ref<engine::Object> body = &e.GetObject();
    Frames(3);
    ASSERT_TRUE(e.isPlayerDetected());
    // Waits out the 0.5 s attack delay set above, after which the rush has begun.
    Seconds(0.5f);
    EXPECT_EQ(e.enemyState, ENEMYSTATE::RUSHINTOPLAYER);
    EXPECT_GT(e.rushIntoPlayerDirection.x, 0);
    // 1.9 s into the rush the body must still be there, and at 2.1 s it must be gone, which
    // brackets the 2 s limit.
    Seconds(1.9f);
    EXPECT_TRUE(body);
    Seconds(0.2f);
    EXPECT_FALSE(body);
}

TEST_F(EnemyCore, ASwimmerOutsideWaterSaysSo) {
    // Must be in place before the enemy is created, or an error logged while it wakes would be
    // missed.
    testing_support::LogCapture capture;
    Enemy({0, 0}, [](SmartEnemyGrounded& s) {
        s.enemyType = ENEMYTYPE::INWATER;
        s.waterLayer = Mask({kWater});
    }, "Eel");
    Frames(1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "YOU NEED PLACE THIS: Eel TO A WATER ZONE"));
}

TEST_F(EnemyCore, ASwimmerInWaterTakesTheZoneTopLessOne) {
    // Centred at y = 2 and 4 high, the zone spans 0 to 4, so the limit is 4 - 1 = 3. It is a
    // trigger, so it marks the water without being solid.
    Block({0, 2}, {10, 4}, kWater, true);
    SmartEnemyGrounded& e = Enemy({0, 1}, [](SmartEnemyGrounded& s) {
        s.enemyType = ENEMYTYPE::INWATER;
        s.waterLayer = Mask({kWater});
    });
    Frames(1);
    EXPECT_FLOAT_EQ(e.waterLimitUp, 3);
}

}  // namespace
}  // namespace enemy_test
