// The configurable enemy: patrol, detection edges, dismissal, the attack modules and their
// animation events, and a turned enemy's mirrored melee point.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyWorld.h"
#include "contracts/IGrenadeFuse.h"
#include "contracts/ILaunchedProjectile.h"
#include "enemies/EnemyCallMinion.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/EnemyThrowAttack.h"
#include "support/SceneTest.h"

using testing_support::FramesIn;

namespace enemy_test {
namespace {

/// A bullet that records its launches.
class LaunchRecorder : public engine::Behaviour, public ILaunchedProjectile {
public:
    // Static because the launched bullets are copies of a template, so one counter adds up the
    // launches of them all. It outlives a test, so a test that reads it sets it to 0 first.
    static int launches;
    Vec2 direction{};
    void Initialize(engine::Object*, Vec2 dir, Vec2, bool, bool, int, float) override {
        ++launches;
        direction = dir;
    }
};
int LaunchRecorder::launches = 0;

/// A grenade that records its fuse settings.
class FuseRecorder : public engine::Behaviour, public IGrenadeFuse {
public:
    // The value -1 marks a fuse that Init never reached, so a missed call can't pass for a real
    // setting.
    float fuse = -1;
    int damage = -1;
    void Init(float delay, int dmg, float, bool) override {
        fuse = delay;
        damage = dmg;
    }
};

// Every test here starts in play, on a floor from x = -30 to 30, with 1.1 s already on the game
// clock. Without that lead a module whose last attack time is still 0 would hold back its first
// attack, and tests that allow only a few frames would fail.
class Grounded : public EnemyWorld {
protected:
    Grounded() {
        Play();
        Floor(-30, 30);
        Seconds(1.1f);  // the attack rates count from game time 0
    }
};

// Starting at 10, the enemy must turn just past 13 and come back to just under 8. The 600 frames
// are 10 s, enough for the walk right, the pause and the walk back.
TEST_F(Grounded, PatrolTurnsAtItsLimitsAfterAPause) {
    Hero({-28, 0});
    SmartEnemyGrounded& e = Enemy({10, 0}, [](SmartEnemyGrounded& s) {
        // The sensor is cut off from the enemy, disabled and given an empty mask, so nothing but
        // the patrol decides where it walks.
        s.checkTarget = nullptr;
        s.GetObject().GetComponent<CheckTargetHelper>()->SetEnabled(false);
        s.GetObject().GetComponent<CheckTargetHelper>()->targetLayer = {};
    });
    // minX starts far above any place on the floor. If the enemy never turns it stays at 100, and
    // the check against 8 fails.
    float maxX = 0, minX = 100;
    int firstTurnFrame = -1;
    for (int f = 0; f < 600; ++f) {
        Frames(1);
        const float x = e.GetTransform().Position().x;
        maxX = std::max(maxX, x);
        if (maxX > 13 && firstTurnFrame < 0 && !e.isFacingRight()) firstTurnFrame = f;
        // The left end is sampled only after the enemy has been past 13 and faces left, so it
        // measures the return leg alone.
        if (maxX > 13 && !e.isFacingRight()) minX = std::min(minX, x);
    }
    EXPECT_GT(maxX, 13);
    EXPECT_LT(maxX, 13.2f);
    EXPECT_LE(minX, 8);
    EXPECT_GT(minX, 7.8f);
}

TEST_F(Grounded, PatrolPausesBeforeTurning) {
    Hero({-28, 0});
    SmartEnemyGrounded& e = Enemy({10, 0}, [](SmartEnemyGrounded& s) {
        s.GetObject().GetComponent<CheckTargetHelper>()->targetLayer = {};
    });
    int waitingFrames = 0;
    // The loop ends at the first turn, so only the pause before that turn is counted: 0.5 s at 60
    // frames a second is 30 frames. The cap of 240 keeps an enemy that never turns from looping
    // forever, and the facing check then fails.
    for (int f = 0; f < 240 && e.isFacingRight(); ++f) {
        Frames(1);
        if (e.isWaiting) ++waitingFrames;
    }
    EXPECT_FALSE(e.isFacingRight());
    EXPECT_NEAR(waitingFrames, 30, 1) << "waitingTurn 0.5 s";
}

// Both enemies get a patrol limit far beyond the floor, so the floor's end at x = 30 is the only
// thing that can stop them. They differ in canBeFallDown, and start 3 and 2 units from the edge.
TEST_F(Grounded, PatrolStopsAtALedgeUnlessItMayFall) {
    Hero({-28, 0});
    Block({5, -10}, {1, 1});  // something far below, off the floor's end
    SmartEnemyGrounded& careful = Enemy({27, 0}, [](SmartEnemyGrounded& s) {
        s.patrolLimitRight = 100;
        s.GetObject().GetComponent<CheckTargetHelper>()->targetLayer = {};
    });
    SmartEnemyGrounded& bold = Enemy({28, 0}, [](SmartEnemyGrounded& s) {
        s.patrolLimitRight = 100;
        s.canBeFallDown = true;
        s.GetObject().GetComponent<CheckTargetHelper>()->targetLayer = {};
    });
    Seconds(2);
    EXPECT_LT(careful.GetTransform().Position().x, 30.1f);
    // The height check proves the careful enemy still stands on the floor; its x alone would also
    // fit one that had dropped straight down at the edge.
    EXPECT_GT(careful.GetTransform().Position().y, 0.4f);
    EXPECT_LT(bold.GetTransform().Position().y, -0.5f) << "walked off the end";
}

// One row of the detection table: the sensor shape, where the hero stands, and whether a wall is
// put between them.
struct SensorCase {
    const char* name;
    CheckTargetHelper::CheckTargetType type;
    float heroX;  // the enemy stands at 0 facing right; its sensor is at its middle
    bool wall;
    bool detected;
};
class Detection : public Grounded, public testing::WithParamInterface<SensorCase> {};

TEST_P(Detection, SensorEdges) {
    const SensorCase& c = GetParam();
    // The wall covers x from 1.25 to 1.75, between the enemy at 0 and a hero at 3.
    if (c.wall) Block({1.5f, 1}, {0.5f, 2});
    Hero({c.heroX, 0});
    SmartEnemyGrounded& e = Enemy({0, 0}, [&](SmartEnemyGrounded& s) {
        // All three shapes are set up for each row, and checkTargetType picks the one that counts.
        // Facing right, the rays reach x = 5, the circle has radius 3, and the box, 4 wide and
        // centred 2 ahead, covers x from 0 to 4.
        auto* sensor = s.GetObject().GetComponent<CheckTargetHelper>();
        sensor->checkTargetType = c.type;
        sensor->detectDistance = 5;
        sensor->radius = 3;
        sensor->size = {4, 2};
        sensor->boxOffset = {2, 0};
        // A standing enemy keeps the distance in the table exact while the frames run.
        s.walkSpeed = 0;
    });
    Frames(2);
    EXPECT_EQ(e.isPlayerDetected(), c.detected) << c.name;
}
// The rows come in pairs on either side of a limit. A hero at 3.2 is found by a circle of radius 3
// while one at 3.5 is not, so the near edge of the body decides and not its centre. Keep that in
// mind when moving a row closer to its limit.
INSTANTIATE_TEST_SUITE_P(
    Table, Detection,
    testing::Values(SensorCase{"rays just in reach", CheckTargetHelper::CheckTargetType::LookAHead, 4.9f, false, true},
                    SensorCase{"rays just beyond", CheckTargetHelper::CheckTargetType::LookAHead, 5.5f, false, false},
                    SensorCase{"rays behind", CheckTargetHelper::CheckTargetType::LookAHead, -3, false, false},
                    SensorCase{"rays see through a wall", CheckTargetHelper::CheckTargetType::LookAHead, 3, true, true},
                    SensorCase{"circle just in", CheckTargetHelper::CheckTargetType::Circle, 3.2f, false, true},
                    SensorCase{"circle beyond", CheckTargetHelper::CheckTargetType::Circle, 3.5f, false, false},
                    SensorCase{"circle sees behind", CheckTargetHelper::CheckTargetType::Circle, -3.2f, false, true},
                    SensorCase{"box ahead", CheckTargetHelper::CheckTargetType::Box, 3.5f, false, true},
                    SensorCase{"box does not look behind", CheckTargetHelper::CheckTargetType::Box, -2, false, false}));

// The sensor works here without an enemy: the test calls CheckTarget itself and passes the facing,
// 1 for right and -1 for left.
TEST_F(Grounded, TheRayFanCastsSixRaysFromAboveToBelow) {
    engine::Object* o = world.CreateObject("Sensor");
    auto* sensor = o->AddComponent<CheckTargetHelper>();
    sensor->targetLayer = Mask({kPlayer});
    Hero({5, -2.6f});  // only the lowest ray's end region (y from -2.5 ...) reaches it
    Frames(1);
    EXPECT_NE(sensor->CheckTarget(1), nullptr);
    // CheckTarget leaves the upper end of its fan in limitUp, so the value belongs to the latest
    // call. Its x follows the sign of the argument, 5 and then -5, and the hero on the right is
    // not found when looking left.
    EXPECT_FLOAT_EQ(sensor->limitUp.x, 5);
    EXPECT_FLOAT_EQ(sensor->limitUp.y, 2.5f);
    EXPECT_EQ(sensor->CheckTarget(-1), nullptr);
    EXPECT_FLOAT_EQ(sensor->limitUp.x, -5);
}

TEST_F(Grounded, AFarPlayerIsDismissedOnTheNextFrame) {
    StandInHero& hero = Hero({3, 0});
    SmartEnemyGrounded& e = Enemy({0, 0}, [](SmartEnemyGrounded& s) { s.walkSpeed = 0; });
    Frames(2);
    // The detection has to be real first, or the check after the move would pass for an enemy that
    // never saw anyone.
    ASSERT_TRUE(e.isPlayerDetected());
    MoveHero(hero, {10.5f, -0.5f});
    Frames(1);
    EXPECT_FALSE(e.isPlayerDetected());
}

// The sensor's mask is empty, so the direct DetectPlayer call is the only detection and nothing
// can renew it after the dismissal. The checks at 4.9 s and 5.1 s close in on the five seconds
// from both sides.
TEST_F(Grounded, APlayerKeepingTheEnemyIdleFiveSecondsIsDismissed) {
    Hero({3, 0});
    SmartEnemyGrounded& e = Enemy({0, 0}, [](SmartEnemyGrounded& s) {
        s.delayAttackWhenDetectPlayer = 100;  // idle until dismissed
        s.GetObject().GetComponent<CheckTargetHelper>()->targetLayer = {};
    });
    Frames(1);
    e.DetectPlayer(100);
    Seconds(4.9f);
    EXPECT_TRUE(e.isPlayerDetected());
    Seconds(0.2f);
    EXPECT_FALSE(e.isPlayerDetected());
}

TEST_F(Grounded, RunAndCheckAttackRuns) {
    Hero({4, 0});
    SmartEnemyGrounded& e = Enemy({0, 0}, [](SmartEnemyGrounded& s) {
        s.detectPlayerAct = DETECTPLAYER::RunAndCheckAttack;
        s.delayAttackWhenDetectPlayer = 0;
    });
    Seconds(0.5f);
    // The first check is on the speed the enemy chose, the second on how fast it really moves. The
    // absolute value leaves the direction out of it.
    EXPECT_EQ(e.moveSpeed, e.runSpeed);
    EXPECT_GT(std::fabs(e.velocity.x), e.walkSpeed);
}

TEST_F(Grounded, AlarmLogsAndChangesNothing) {
    // The capture must exist before the enemy does, so that a message logged in its first frames
    // is caught.
    testing_support::LogCapture capture;
    Hero({4, 0});
    SmartEnemyGrounded& e = Enemy({0, 0}, [](SmartEnemyGrounded& s) { s.detectPlayerAct = DETECTPLAYER::Alarm; });
    Frames(2);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "No set Alarm"));
    EXPECT_EQ(e.moveSpeed, e.walkSpeed);
}

TEST_F(Grounded, ATurnedEnemysMeleePointHitsWhatIsInFrontOfItsFace) {
    StandInHero& front = Hero({-0.8f, 0});
    engine::Object* behindObject = Block({0.8f, 0.7f}, {0.7f, 1.4f}, kPlayer, true);
    auto* behind = behindObject->AddComponent<StandInHero>();
    EnemyMeleeAttack* melee = nullptr;
    SmartEnemyGrounded& e = Enemy({0, 0}, [&](SmartEnemyGrounded& s) {
        s.attackType = ATTACKTYPE::MELEE;
        s.GetTransform().SetEulerAngles({0, 180, 0});
        melee = s.GetObject().AddComponent<EnemyMeleeAttack>();
        melee->targetPlayer = Mask({kPlayer});
        engine::Object* point = world.CreateObject("MeleePoint", &s.GetTransform());
        point->GetTransform().SetLocalPosition({0.6f, 0, 0});
        melee->meleePoint = &point->GetTransform();
        melee->meleeAttackZone = 0.3f;
    });
    Frames(1);
    EXPECT_FALSE(e.isFacingRight());
    EXPECT_LT(melee->meleePoint->Position().x, 0) << "the point mirrors with the turn";
    // The test plays the part of the clip's event. The hit list must hold exactly one entry of 20,
    // so a double hit fails too.
    e.AnimMeleeAttackStart();
    EXPECT_EQ(front.hits, std::vector<int>{20});
    EXPECT_TRUE(behind->hits.empty());
    EXPECT_TRUE(melee->CheckPlayer(false));
}

TEST_F(Grounded, MeleeStartsWhenThePlayerIsInReach) {
    StandInHero& hero = Hero({1.2f, 0});
    EnemyMeleeAttack* melee = nullptr;
    SmartEnemyGrounded& e = Enemy({0, 0}, [&](SmartEnemyGrounded& s) {
        s.attackType = ATTACKTYPE::MELEE;
        s.delayAttackWhenDetectPlayer = 0;
        melee = s.GetObject().AddComponent<EnemyMeleeAttack>();
        melee->targetPlayer = Mask({kPlayer});
    });
    Frames(3);
    EXPECT_EQ(e.enemyState, ENEMYSTATE::ATTACK);
    // lastShoot is 0 until an attack is started, so a positive value shows that the module was
    // really triggered and not only the state changed.
    EXPECT_GT(melee->lastShoot, 0);
    MoveHero(hero, {4, 0});
    Seconds(1.1f);
    EXPECT_EQ(e.enemyState, ENEMYSTATE::WALK) << "no player in reach: back to walking";
}

TEST_F(Grounded, ABurstOfThreeFiresThreeBulletsThenWaitsForTheRate) {
    engine::Object* bullet = world.CreateTemplate("Bullet");
    bullet->AddComponent<LaunchRecorder>();
    // Five bullets are ready for a burst of three, so the pool's size is not what limits the count
    // to 3.
    world.Pool().Preload(*bullet, 5);
    LaunchRecorder::launches = 0;
    Hero({3, 0});
    SmartEnemyGrounded& e = Enemy({0, 0}, [&](SmartEnemyGrounded& s) {
        s.attackType = ATTACKTYPE::RANGE;
        s.walkSpeed = 0;
        auto* gun = s.GetObject().AddComponent<EnemyRangeAttack>();
        gun->bullet = bullet;
        gun->multiShoot = 3;
        gun->shootingRate = 2;
    });
    // No animator here: every "shoot" the enemy triggers is answered by the clip's event.
    Frames(1);
    int shots = 0;
    // The 1.5 s watched are shorter than the shooting rate of 2 s, so a fourth shot inside the
    // loop would mean the wait after the burst was skipped.
    for (int f = 0; f < FramesIn(1.5f); ++f) {
        const float before = e.rangeAttack->lastShoot;
        Frames(1);
        // A changed lastShoot is the sign that the enemy triggered a shot in this frame. A change
        // to 0 is a reset and not a shot, so it must not be answered with AnimShoot.
        if (e.rangeAttack->lastShoot != before && e.rangeAttack->lastShoot != 0) {
            e.AnimShoot();
            ++shots;
        }
    }
    EXPECT_EQ(shots, 3);
    EXPECT_EQ(LaunchRecorder::launches, 3);
    EXPECT_EQ(e.rangeAttack->multiShootCounter, 0);
}

TEST_F(Grounded, AimedBulletsGoAtThePlayer) {
    engine::Object* bullet = world.CreateTemplate("Bullet");
    bullet->AddComponent<LaunchRecorder>();
    world.Pool().Preload(*bullet, 1);
    Hero({-3, 0});
    SmartEnemyGrounded& e = Enemy({0, 0.7f}, [&](SmartEnemyGrounded& s) {
        s.attackType = ATTACKTYPE::RANGE;
        s.GetObject().AddComponent<EnemyRangeAttack>()->bullet = bullet;
    });
    // The enemy starts 0.7 above the floor. A single frame hardly lets it fall, while more would
    // lower its middle and change the expected angle.
    Frames(1);
    e.AnimShoot();
    auto* shot = world.FindObjectOfType<LaunchRecorder>();
    ASSERT_NE(shot, nullptr);
    // From the enemy's middle (1.2 up) to the hero's (0.7 up), 3 to the left.
    EXPECT_NEAR(shot->direction.x, -3 / std::sqrt(9.25f), 0.01f);
    // The vector (-3, -0.5) has length sqrt(9 + 0.25), about 3.04, so the unit direction is about
    // (-0.986, -0.164).
    EXPECT_NEAR(shot->direction.y, -0.5f / std::sqrt(9.25f), 0.01f);
}

TEST_F(Grounded, ALeftThrowGoesAt135WhateverTheAngle) {
    engine::Object* grenade = world.CreateTemplate("Grenade");
    grenade->AddComponent<FuseRecorder>();
    Hero({-2, 0});
    SmartEnemyGrounded& e = Enemy({0, 0}, [&](SmartEnemyGrounded& s) {
        s.attackType = ATTACKTYPE::THROW;
        s.GetTransform().SetEulerAngles({0, 180, 0});
        auto* thrower = s.GetObject().AddComponent<EnemyThrowAttack>();
        thrower->_Grenade = grenade;
        // Mirroring 20 degrees to the left would give 160, so the expected 135 shows that the
        // setting is not used for a left throw.
        thrower->angleThrow = 20;
        thrower->delayWhenContactGround = 0.5f;
        thrower->makeDamage = 30;
    });
    Frames(1);
    e.AnimThrow();
    engine::Object* thrown = nullptr;
    // The template carries the same name as its copies, so it has to be left out or the search
    // could return it instead of the thrown grenade.
    for (engine::Object* o : world.AllObjects())
        if (o->Name() == "Grenade" && !o->IsTemplate()) thrown = o;
    ASSERT_NE(thrown, nullptr);
    EXPECT_NEAR(thrown->GetTransform().EulerAngles().z, 135, 1e-3f);
    EXPECT_FLOAT_EQ(thrown->GetComponent<FuseRecorder>()->fuse, 0.5f);
    EXPECT_EQ(thrown->GetComponent<FuseRecorder>()->damage, 30);
}

TEST_F(Grounded, AThrowerWaitsForThePlayerInRange) {
    StandInHero& hero = Hero({8, 0});
    EnemyThrowAttack* thrower = nullptr;
    SmartEnemyGrounded& e = Enemy({0, 0}, [&](SmartEnemyGrounded& s) {
        s.attackType = ATTACKTYPE::THROW;
        s.walkSpeed = 0;
        // The sensor sees 10 units, so the hero at 8 is detected from the start and only the
        // thrower's own shorter range check holds the throw back. With no walking speed the enemy
        // can't close the gap itself.
        s.GetObject().GetComponent<CheckTargetHelper>()->detectDistance = 10;
        thrower = s.GetObject().AddComponent<EnemyThrowAttack>();
        thrower->_Grenade = world.CreateTemplate("Grenade");
        thrower->targetPlayer = Mask({kPlayer});
    });
    Seconds(1);
    EXPECT_EQ(thrower->lastShoot, 0) << "8 units away, beyond the 5 of the range check";
    MoveHero(hero, {3, 0});
    Seconds(0.2f);
    EXPECT_GT(thrower->lastShoot, 0);
    EXPECT_EQ(e.enemyState, ENEMYSTATE::ATTACK);
}

TEST_F(Grounded, ASummonerNeverHasMoreThanItsMinionMax) {
    engine::Object* imp = world.CreateTemplate("Imp");
    engine::Object* o = world.CreateObject("Caller");
    o->GetTransform().SetPosition({0, 0.5f, 0});
    auto* caller = o->AddComponent<EnemyCallMinion>();
    caller->minion = imp;
    caller->layerAsGround = Mask({kGround});
    // Equal limits take the chance out of the delay, here and in the tests below that set both.
    caller->delayCallMin = caller->delayCallMax = 0.5f;
    caller->numberMinionMax = 2;
    // Call whenever the module allows it, as the enemy's attack check does.
    auto run = [&](float seconds) {
        for (int f = 0; f < FramesIn(seconds); ++f) {
            Frames(1);
            if (caller->CanCallMinion()) caller->CallMinion(true);
        }
    };
    // Six seconds at one call per 0.5 s leave room for far more than two calls, so it is the
    // maximum that stops the caller.
    run(6);
    EXPECT_EQ(caller->numberEnemyLive(), 2);
    // The caller's own count and the count in the world must agree; a minion spawned but missing
    // from the list would show up only here.
    EXPECT_EQ(CountNamed("Imp"), 2);
    for (const auto& m : caller->listEnemy) {
        ASSERT_TRUE(m);
        // The caller stands at x = 0, so its minions land 1 to 3 units to the right of it.
        EXPECT_GE(m->GetTransform().Position().x, 1);
        EXPECT_LE(m->GetTransform().Position().x, 3);
        EXPECT_NEAR(m->GetTransform().Position().y, 0.1f, 1e-3f) << "on the ground";
    }
    // With two minions in the list, front and back are different ones, so each way of losing a
    // minion is tried once.
    caller->listEnemy.front()->SetActive(false);
    world.Destroy(caller->listEnemy.back().Get());
    run(3);
    EXPECT_EQ(caller->numberEnemyLive(), 2) << "a deactivated and a destroyed minion free their places";
    EXPECT_EQ(CountNamed("Imp"), 2);
}

TEST_F(Grounded, ASummonerCallsThroughItsAnimationAndWaitsTwoSeconds) {
    engine::Object* imp = world.CreateTemplate("Imp");
    Hero({3, 0});
    SmartEnemyGrounded& e = Enemy({0, 0}, [&](SmartEnemyGrounded& s) {
        s.attackType = ATTACKTYPE::CALLMINION;
        s.walkSpeed = 0;
        s.delayAttackWhenDetectPlayer = 0;
        auto* caller = s.GetObject().AddComponent<EnemyCallMinion>();
        caller->minion = imp;
        caller->layerAsGround = Mask({kGround});
        caller->delayCallMin = caller->delayCallMax = 0;
    });
    Frames(3);
    EXPECT_EQ(e.enemyState, ENEMYSTATE::ATTACK);
    // allowCheckAttack stays off while a call is under way. The minion appears only when
    // AnimCallMinion runs, which this test does once by hand.
    EXPECT_FALSE(e.allowCheckAttack);
    e.AnimCallMinion();
    EXPECT_EQ(e.callMinion->numberEnemyLive(), 1);
    Seconds(1.9f);
    EXPECT_FALSE(e.allowCheckAttack);
    EXPECT_EQ(e.callMinion->numberEnemyLive(), 1) << "no second call before the animation answers";
    // This brings the time since the animation event to 2.1 s, just past the two-second wait. With
    // a call delay of 0 the next call begins as soon as it may, so the flag is already off again.
    Seconds(0.2f);
    EXPECT_FALSE(e.allowCheckAttack) << "allowed again, and the next call started at once";
    EXPECT_GT(e.callMinion->lastCallTime, 0);
}

TEST_F(Grounded, AMinionCallWithoutGroundRetries) {
    engine::Object* imp = world.CreateTemplate("Imp");
    engine::Object* o = world.CreateObject("Caller");
    o->GetTransform().SetPosition({40, 0.5f, 0});  // past the floor's end
    auto* caller = o->AddComponent<EnemyCallMinion>();
    caller->minion = imp;
    caller->layerAsGround = Mask({kGround});
    Frames(1);
    caller->CallMinion(true);
    // With no ground under the spawn place the call stays open instead of failing.
    EXPECT_TRUE(caller->isSpawning);
    // The new ground spans x from 39 to 45 with its top at 0, so it lies under the caller at 40
    // and the strip to its right. CallMinion is not called again: the pending call has to finish
    // by itself.
    Block({42, -0.5f}, {6, 1});
    Seconds(0.2f);
    EXPECT_FALSE(caller->isSpawning);
    EXPECT_EQ(caller->numberEnemyLive(), 1);
}

TEST_F(Grounded, ADyingEnemyDisablesItsBodyAndIsRemovedAfterTwoSeconds) {
    Hero({-20, 0});
    SmartEnemyGrounded& e = Enemy({0, 0});
    // The Ref turns false once the object is destroyed, whereas the reference e must not be
    // touched after that point.
    engine::Ref<engine::Object> body = &e.GetObject();
    Frames(1);
    e.TakeDamage(100, {0, 0}, nullptr, {0, 0, 0});
    // No frame has run since the damage, so the collider has to go off inside TakeDamage itself.
    EXPECT_FALSE(e.GetObject().GetComponent<engine::BoxCollider2D>()->Enabled());
    Seconds(1.9f);
    EXPECT_TRUE(body);
    Seconds(0.2f);
    EXPECT_FALSE(body);
}

TEST_F(Grounded, AFlyingGunnerHoversBesideThePlayer) {
    Hero({5, 0});
    SmartEnemyGrounded& e = Enemy({0, 3}, [](SmartEnemyGrounded& s) {
        s.enemyType = ENEMYTYPE::FLY;
        s.startAction = STARTACTION::CHASING;
        s.delayAttackWhenDetectPlayer = 0;
        s.chasingOffset = {1.5f, 1};
    });
    Seconds(4);
    // The enemy comes from the left of the hero at 5, so the offset of 1.5 is taken to that side:
    // 5 - 1.5 = 3.5. In height it is the hero's middle at 0.7 plus 1, which gives 1.7.
    EXPECT_NEAR(e.GetTransform().Position().x, 3.5f, 0.3f) << "on its own side of the player";
    EXPECT_NEAR(e.GetTransform().Position().y, 1.7f, 0.3f);
    EXPECT_TRUE(e.allowCheckAttack);
}

TEST_F(Grounded, ASwimmerDoesNotRiseAboveItsWaterLimit) {
    // The water reaches from y = -10 up to 0. The hero at 8 draws the swimmer upward, yet it has
    // to stay 1 below the surface, with 0.1 of tolerance.
    Block({0, -5}, {20, 10}, kWater, true);
    Hero({0, 8});
    SmartEnemyGrounded& e = Enemy({0, -3}, [](SmartEnemyGrounded& s) {
        s.enemyType = ENEMYTYPE::INWATER;
        s.waterLayer = Mask({kWater});
        s.gravity = 0;
        s.startAction = STARTACTION::CHASING;
        s.delayAttackWhenDetectPlayer = 0;
        // The hero is 11 units away, so the dismissal distance is raised to keep it a target for
        // the whole chase.
        s.dismissPlayerDistance = 100;
    });
    Seconds(4);
    EXPECT_LE(e.GetTransform().Position().y, -1 + 0.1f);
}

}  // namespace
}  // namespace enemy_test
