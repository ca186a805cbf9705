// The second boss turning and throwing, the third boss drifting, charging, retreating and
// knocking the hero away, and the first boss's flame and punch.
#include <gtest/gtest.h>

#include "BossWorld.h"
#include "bosses/Boss_SuperAttackFlame.h"
#include "bosses/ChasingStone.h"

namespace boss_test {
namespace {

class SecondBoss : public BossWorld {
protected:
    // The attack point is given in world space, so the boss's scale of 2 does not stretch its
    // offset: it starts one unit left of the boss and two up.
    BOSS_2& Boss(Vec2 at) {
        engine::Object* o = world.CreateObject("Golem");
        o->SetActive(false);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        o->GetTransform().SetLocalScale({2, 2, 1});
        auto* b = o->AddComponent<BOSS_2>();
        b->Stone = world.CreateTemplate("Stone");
        b->Stone->AddComponent<ChasingStone>();
        b->attackPoint = &Point(o, {at.x - 1, at.y + 2})->GetTransform();
        o->SetActive(true);
        return *b;
    }
};

// A positive x scale means facing left. A hero exactly level with the boss at x = 0 counts as
// being on the right, so the scale is -2 there and returns to 2 at -0.01. The size of 2 must
// survive each turn, and y must never flip.
TEST_F(SecondBoss, TurnsAsTheHeroCrossesItAndLevelCountsAsRight) {
    BOSS_2& b = Boss({0, 0});
    StandInHero& hero = Hero({-3, -0.7f});
    struct Case {
        float heroX, scaleX;
    };
    for (const Case c : {Case{-3, 2}, Case{3, -2}, Case{0, -2}, Case{-0.01f, 2}}) {
        MoveHero(hero, {c.heroX, -0.7f});
        Frames(1);
        EXPECT_FLOAT_EQ(b.GetTransform().LocalScale().x, c.scaleX) << "hero at " << c.heroX;
        EXPECT_FLOAT_EQ(b.GetTransform().LocalScale().y, 2);
    }
}

TEST_F(SecondBoss, ThrowsItsStoneFromTheAttackPoint) {
    BOSS_2& b = Boss({0, 0});
    // The hero stands to the left so the boss keeps its positive scale. Facing right would mirror
    // the child attack point from x = -1 to x = 1.
    Hero({-6, 0});
    Frames(1);
    b.ThrowStone();
    int stones = 0;
    for (engine::Object* o : world.AllObjects())
        if (o->Name() == "Stone" && !o->IsTemplate()) {
            ++stones;
            EXPECT_NEAR(o->GetTransform().Position().x, -1, 1e-4f);
            EXPECT_NEAR(o->GetTransform().Position().y, 2, 1e-4f);
        }
    EXPECT_EQ(stones, 1);
}

class ThirdBoss : public BossWorld {
protected:
    // The boss starts at {0, 4} and the backup points are free objects with no parent. They are
    // added before activation, so they are in place when it wakes.
    BOSS_3& Boss(std::vector<Vec2> points, float speedAttack = 8) {
        engine::Object* o = world.CreateObject("Wraith");
        o->SetActive(false);
        o->SetLayer(kEnemies);
        o->GetTransform().SetPosition({0, 4, 0});
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->bodyType = engine::RigidbodyType2D::Kinematic;
        auto* circle = o->AddComponent<engine::CircleCollider2D>();
        circle->radius = 0.75f;
        circle->isTrigger = true;
        auto* b = o->AddComponent<BOSS_3>();
        for (Vec2 p : points) b->PointBackUps.push_back(&Point(nullptr, p)->GetTransform());
        b->speedAttack = speedAttack;
        b->attackMin = 2;
        b->attackMax = 3;
        o->SetActive(true);
        return *b;
    }
    // Drops z, so distances are measured in the plane of play.
    static Vec2 At(const BOSS_3& b) { return {b.GetTransform().Position().x, b.GetTransform().Position().y}; }
};

TEST_F(ThirdBoss, WithOnePointItDriftsThereAndComesBackAfterEachCharge) {
    StandInHero& hero = Hero({-6, 0});
    BOSS_3& b = Boss({{3, 4}});
    Seconds(3);
    EXPECT_LT(Vec2::Distance(At(b), {3, 4}), 0.11f);
    EXPECT_FLOAT_EQ(b.GetTransform().LocalScale().x, -1) << "it moved right, so it faces right";
    b.Play();
    // The charge is due about 3 s after Play, and the limit leaves half a second to spare.
    ASSERT_TRUE(RunUntil([&] { return b.attack; }, 3.5f)) << "charges 1 + [2, 2) s after Play";
    ASSERT_TRUE(RunUntil([&] { return b.backup; }, 3)) << "reaching the hero ends the charge";
    EXPECT_TRUE(hero.hits.empty()) << "with DamageToPlayer 0 a contact only pushes";
    ASSERT_TRUE(RunUntil([&] { return !b.backup; }, 3));
    EXPECT_LT(Vec2::Distance(At(b), {3, 4}), 0.11f);
}

TEST_F(ThirdBoss, PointsCarriedUnderItStayWhereTheyWerePut) {
    Hero({-6, 0});
    BOSS_3& b = Boss({});
    // Added as children of the boss, after it woke but before the first frame. Left attached, they
    // would move along with it and it could never reach them.
    for (Vec2 p : {Vec2{-3, 4}, Vec2{3, 4}}) b.PointBackUps.push_back(&Point(&b.GetObject(), p)->GetTransform());
    Seconds(6);
    for (const auto& point : b.PointBackUps) {
        EXPECT_EQ(point->Parent(), nullptr);
        EXPECT_FLOAT_EQ(point->Position().y, 4);
    }
    const Vec2 at = At(b);
    const float nearest = std::min(Vec2::Distance(at, {-3, 4}), Vec2::Distance(at, {3, 4}));
    // The points are 6 apart, so a boss on the line between them is at most 3 from the nearer one.
    // The limit of 4 leaves some slack.
    EXPECT_LT(nearest, 4.0f) << "it drifts between the points instead of chasing them away";
}

TEST_F(ThirdBoss, AChargeBreaksOffWhenTheHeroDies) {
    Hero({-6, 0});
    // A charge speed of 0.5 instead of 8 keeps the boss well away from the hero, so it is the Dead
    // state and not a contact that ends the charge.
    BOSS_3& b = Boss({{3, 4}}, 0.5f);
    b.Play();
    ASSERT_TRUE(RunUntil([&] { return b.attack; }, 4));
    game->State = GameManager::GameState::Dead;
    Frames(1);
    EXPECT_FALSE(b.attack);
    EXPECT_TRUE(b.backup);
}

TEST_F(ThirdBoss, AHitAlwaysSendsItBackAndASecondTimerMayStartTheNextCharge) {
    Hero({-6, 0});
    BOSS_3& b = Boss({{3, 4}, {-3, 4}});
    Frames(1);
    b.TakeDamage(10, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_TRUE(b.backup);
    // The builder sets no health, so this also fixes the default at 500: 500 - 10 = 490.
    EXPECT_EQ(b.currentHealth, 490);
    EXPECT_TRUE(b.isBlinking);
}

// One contact: the hero's velocity before it, the side of the boss it is on (1 right, -1 left) and
// the push expected in return.
struct PushCase {
    Vec2 heroVelocity;
    float heroSide;
    Vec2 push;
};

class ThirdBossContact : public ThirdBoss, public testing::WithParamInterface<PushCase> {};

TEST_P(ThirdBossContact, KnocksTheHeroAwayOncePerRateAndHurtsWhenSet) {
    const PushCase& c = GetParam();
    // The only point is the boss's own starting place, and Play is never called, so it hovers
    // there and the hero stays in contact.
    BOSS_3& b = Boss({{0, 4}});
    b.DamageToPlayer = 25;
    // Feet at 3.3 put the hero's centre at y = 4, level with the boss. At half a unit to the side,
    // its box reaches well into the circle of radius 0.75.
    StandInHero& hero = Hero({c.heroSide * 0.5f, 3.3f});
    // Lets the first contact pass before the velocity is set and the records are cleared, so the
    // pushes examined below were all made with the case's velocity.
    Seconds(0.25f);
    hero.velocity = c.heroVelocity;
    hero.pushes.clear();
    hero.hits.clear();
    Seconds(0.5f);
    // Must stop the test on failure, because the lines below read the first push. Half a second at
    // one contact per 0.2 s holds two or three, depending on where the interval starts.
    ASSERT_GE(hero.pushes.size(), 2u);
    EXPECT_LE(hero.pushes.size(), 3u) << "one contact per 0.2 s";
    EXPECT_FLOAT_EQ(hero.pushes[0].x, c.push.x);
    EXPECT_FLOAT_EQ(hero.pushes[0].y, c.push.y);
    EXPECT_EQ(hero.hits.size(), hero.pushes.size());
    EXPECT_EQ(hero.hits[0], 25);
}

// Sideways the push points away from the boss, its size following the hero's speed between 10 and
// 15: 0 gives 10, 12 stays 12, 20 gives 15. Vertically it opposes the hero's motion with a size
// between 5 and 15: -8 gives 8, 30 gives -15, and standing still gives -5.
INSTANTIATE_TEST_SUITE_P(Cases, ThirdBossContact,
                         testing::Values(PushCase{{0, 0}, 1, {10, -5}}, PushCase{{0, 0}, -1, {-10, -5}},
                                         PushCase{{20, -8}, 1, {15, 8}}, PushCase{{-12, 30}, -1, {-12, -15}}));

class Flame : public BossWorld {
protected:
    Boss_SuperAttackFlame& Make() {
        engine::Object* t = world.CreateTemplate("Flame");
        t->SetLayer(kEnemies);
        auto* box = t->AddComponent<engine::BoxCollider2D>();
        box->size = {0.9f, 2.4f};
        box->offset = {0, 1.2f};
        box->isTrigger = true;
        t->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        auto* f = t->AddComponent<Boss_SuperAttackFlame>();
        f->layerGround = Mask({kGround});
        f->timeOn = 1;
        f->timeOff = 1.5f;
        // Spawned far off at {20, 20}, so being found at the hero's feet afterwards shows that the
        // flame moved itself there.
        return *world.Instantiate(*t, {20, 20, 0}, engine::Quat::Identity())->GetComponent<Boss_SuperAttackFlame>();
    }
};

// With timeOn 1 and timeOff 1.5 the flame burns from about 1 s to 2.5 s. The checks fall at 0.9 s,
// before it lights, at 1.1 s, just after, and at 2.1 s, when it still burns around the hero but
// must not hurt it again.
TEST_F(Flame, DropsUnderTheHeroIgnitesAfterTimeOnBurnsForTimeOffAndHurtsOnce) {
    Floor(-10, 10);
    StandInHero& hero = Hero({2, 0});
    Boss_SuperAttackFlame& f = Make();
    EXPECT_NEAR(f.GetTransform().Position().x, 2, 1e-4f);
    EXPECT_NEAR(f.GetTransform().Position().y, 0, 1e-4f);
    Seconds(0.9f);
    EXPECT_FALSE(f.Burning());
    EXPECT_TRUE(hero.hits.empty());
    Seconds(0.2f);
    EXPECT_TRUE(hero.hits.size() == 1u && hero.hits[0] == 20) << "it hurt the hero standing in it";
    EXPECT_TRUE(f.hitPlayer);
    Seconds(1);
    EXPECT_EQ(hero.hits.size(), 1u);
}

TEST_F(Flame, BurnsForItsTimeWhenNobodyIsInIt) {
    Floor(-10, 10);
    StandInHero& hero = Hero({2, 0});
    Boss_SuperAttackFlame& f = Make();
    // The hero is needed at x = 2 only to place the flame. Once it has left, nothing is hit and
    // the burn runs its full time: lit at 1.1 s and 2.4 s, out at 2.7 s.
    MoveHero(hero, {8, 0});
    Seconds(1.1f);
    EXPECT_TRUE(f.Burning());
    Seconds(1.3f);
    EXPECT_TRUE(f.Burning());
    Seconds(0.3f);
    EXPECT_FALSE(f.Burning());
}

TEST_F(Flame, NeverIgnitesWithoutGroundUnderTheHeroAndSparesAHidingHero) {
    StandInHero& hero = Hero({2, 0});
    Boss_SuperAttackFlame& air = Make();
    Seconds(1.5f);
    EXPECT_FALSE(air.Burning());
    Floor(-10, 10);
    hero.GetObject().SetLayer(kHiding);
    // One step lets the new floor and the hero's changed layer take effect before the next flame
    // looks for them.
    Frames(1);
    Boss_SuperAttackFlame& f = Make();
    Seconds(1.5f);
    // Checked at 1.5 s, inside the burn, so the empty hit list means the hidden hero was spared
    // and not that the flame had yet to light.
    EXPECT_TRUE(f.Burning());
    EXPECT_TRUE(hero.hits.empty());
}

class Punch : public BossWorld {};

TEST_F(Punch, PunchesComeAtLeastTheRateApartAndEachIsFollowedByAStandstill) {
    Floor(-20, 20);
    StandInHero& hero = Hero({1.1f, 0});
    BOSS_1& b = FirstBoss({0, 0}, [](BOSS_1& boss, Boss1AttackOrder&) { boss.speed = 1; });
    b.Play();
    Seconds(1.05f);
    std::vector<float> punches;
    bool was = false;
    int standingAfterPunch = 0;
    for (int frame = 0; frame < 60 * 9; ++frame) {
        world.Step(kDt);
        // Catches the frame where the flag goes up, so one punch is recorded once however long it
        // lasts. The blow is then landed by hand, as no clip is playing.
        if (b.isMeleeAttacking && !was) {
            punches.push_back(static_cast<float>(frame) * kDt);
            b.AnimMeleeAttack();
        }
        // Counts the frames without movement in the 0.9 s after a punch. That window holds about
        // 54 frames, of which the check below asks for 50 per punch.
        if (!punches.empty() && static_cast<float>(frame) * kDt - punches.back() < 0.9f) standingAfterPunch += !b.moving;
        was = b.isMeleeAttacking;
        // Keeps the hero 1.1 in front of the boss, on the side it faces, so it stays within reach
        // as the boss walks.
        MoveHero(hero, {b.GetTransform().Position().x + (b.isFacingRight() ? 1.1f : -1.1f), 0});
    }
    ASSERT_GE(punches.size(), 3u);
    // Half a frame of tolerance absorbs float rounding in the recorded times without letting a
    // punch come a whole frame early.
    for (size_t i = 1; i < punches.size(); ++i) EXPECT_GE(punches[i] - punches[i - 1], 2.0f - kDt / 2);
    // The last punch may fall in the loop's last second.
    EXPECT_GE(standingAfterPunch, static_cast<int>(punches.size() - 1) * 50) << "still for at least a second after each";
    // One blow was released per punch, so equal counts mean that each reached the hero and none
    // hurt it twice.
    EXPECT_EQ(hero.hits.size(), punches.size());
    EXPECT_EQ(hero.hits[0], 30);
}

TEST_F(Punch, ABossWaitingForItsFightNeverPunches) {
    Floor(-20, 20);
    StandInHero& hero = Hero({1.1f, 0});
    BOSS_1& b = FirstBoss({0, 0}, [](BOSS_1&, Boss1AttackOrder&) {});
    // The hero is within reach for the whole 3 s, so what holds the boss back is that Play has not
    // been called.
    Seconds(3);
    EXPECT_FALSE(b.isMeleeAttacking);
    b.Play();
    EXPECT_TRUE(RunUntil([&] { return b.isMeleeAttacking; }, 0.5f)) << "once started it does";
    EXPECT_TRUE(hero.hits.empty()) << "the blow lands only at the clip's frame";
}

TEST_F(Punch, AHeroRightAboveMakesItStopInsteadOfTurningToAndFro) {
    Floor(-20, 20);
    StandInHero& hero = Hero({0.2f, 1.5f});
    hero.grounded = false;
    BOSS_1& b = FirstBoss({0, 0}, [](BOSS_1& boss, Boss1AttackOrder&) {
        // With punching off, a standstill after a blow cannot be mistaken for the stop being
        // tested.
        boss.punchType = BOSS_1::PUNCHTYPE::None;
    });
    b.Play();
    Seconds(1.05f);
    int turns = 0;
    bool right = b.isFacingRight();
    for (int frame = 0; frame < 120; ++frame) {
        world.Step(kDt);
        // The hero swaps sides on each frame, 0.2 left and then 0.2 right. A boss that simply
        // faced the hero would turn about 120 times in this loop.
        MoveHero(hero, {b.GetTransform().Position().x + (frame % 2 ? 0.2f : -0.2f), 1.5f});
        turns += b.isFacingRight() != right;
        right = b.isFacingRight();
    }
    EXPECT_EQ(turns, 0);
    EXPECT_FLOAT_EQ(b.velocity.x, 0);
}

}  // namespace
}  // namespace boss_test
