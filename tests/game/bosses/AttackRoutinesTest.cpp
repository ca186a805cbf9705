// Where the first boss's attacks put things: the falling row under a low ceiling, the dive that
// meets a wall, the boomerang's out-and-back flight and its removal at a game over.
#include <gtest/gtest.h>

#include "BossWorld.h"

namespace boss_test {
namespace {

// Sets up a boss that stands still with its fight already begun, so each test can call one attack
// routine directly instead of waiting for the attack order. The tests then check where the
// attack's objects and its target end up, against a hero at x = 3 and any blocks placed in the
// way.
class AttackRoutines : public BossWorld {
protected:
    AttackRoutines() {
        Floor(-30, 30);
        hero = &Hero({3, 0});
    }
    BOSS_1& Boss() {
        BOSS_1& b = FirstBoss({0, 0}, [&](BOSS_1& boss, Boss1AttackOrder&) {
            boss.speed = 0;
            boss.punchType = BOSS_1::PUNCHTYPE::None;
            boss.fallingAttackBullet = Effect("Row");
            boss.BA_bullet = Effect("Boomerang");
        });
        b.Play();
        // Lets the entrance after Play pass, so the attack a test calls next does not run into it.
        Seconds(1.05f);
        return b;
    }
    engine::Object* Named(const std::string& name) {
        // Skips templates, which share the name of the copies made from them, and objects already
        // marked for removal. The first match wins, so a test should have only one live copy.
        for (engine::Object* o : world.AllObjects())
            if (o->Name() == name && !o->IsTemplate() && !o->IsPendingDestroy()) return o;
        return nullptr;
    }
    StandInHero* hero = nullptr;
};

TEST_F(AttackRoutines, TheFallingRowAppearsHighAboveTheHeroOrJustUnderALowCeiling) {
    struct Case {
        bool ceiling;
        float rowY;
    };
    // In the open the row appears 5 above 0.7, at 5.7. The roof block is centred at 4.2 and is 1
    // high, so its underside is at 3.7, and the row is placed 0.6 below that, at 3.1.
    for (const Case c : {Case{false, 0.7f + 5}, Case{true, 3.7f - 0.6f}}) {
        SCOPED_TRACE(c.ceiling ? "under a ceiling at 3.7" : "open sky");
        engine::Object* roof = c.ceiling ? Block({3, 4.2f}, {4, 1}) : nullptr;
        BOSS_1& b = Boss();
        b.FallingObjectAttackCoAction();
        engine::Object* row = Named("Row");
        ASSERT_NE(row, nullptr);
        EXPECT_NEAR(row->GetTransform().Position().x, 3, 1e-4f);
        EXPECT_NEAR(row->GetTransform().Position().y, c.rowY, 1e-3f);
        EXPECT_TRUE(b.isFallingObjectAttack());
        Seconds(2);
        EXPECT_FALSE(b.isFallingObjectAttack());
        // Both cases share one world: a row left behind would be found by Named in the next case,
        // and a second boss would remain active.
        world.Destroy(row);
        world.Destroy(&b.GetObject());
        if (roof) world.Destroy(roof);
        Frames(1);
    }
}

// The pillar is 0.4 wide around x = -1, so the face towards the fly point is at -1.2. The dive's
// target must lie between -1.3 and -1, well short of the hero at 3.
TEST_F(AttackRoutines, ADiveWhoseLineMeetsAWallEndsAtTheWall) {
    BOSS_1& b = Boss();
    b.flyPoints = {{-4, 3, 0}};
    Block({-1, 2}, {0.4f, 6});  // a pillar between the fly point and the hero
    b.FlyingAttackCoAction(false, false);
    ASSERT_TRUE(RunUntil([&] { return !b.isFlyingAttack; }, 8));
    EXPECT_LT(b.targetFlyingAttack.x, -1.0f) << "the dive stopped at the pillar's face";
    EXPECT_GT(b.targetFlyingAttack.x, -1.3f);
    EXPECT_TRUE(hero->hits.empty());
}

// The counterpart of the pillar case: with nothing in the way the same routine reaches the hero
// and hurts him exactly once, for 30.
TEST_F(AttackRoutines, AnOpenDiveHitsTheHero) {
    BOSS_1& b = Boss();
    b.flyPoints = {{-1, 3, 0}};
    b.FlyingAttackCoAction(false, false);
    ASSERT_TRUE(RunUntil([&] { return !b.isFlyingAttack; }, 8));
    ASSERT_EQ(hero->hits.size(), 1u);
    EXPECT_EQ(hero->hits[0], 30);
}

TEST_F(AttackRoutines, TheBoomerangFliesOutToItsDistanceAndBackAtItsAngularSpeed) {
    BOSS_1& b = Boss();
    // At 180 degrees a second the flight takes one second: 90 degrees and the full distance of 8
    // after half a second, back at the start at 180.
    b.BA_bulletSpeed = 180;
    b.BA_distance = 8;
    b.BoomerangAttackCoAction();
    Frames(3);
    EXPECT_FALSE(b._BA_bullet) << "it waits for the throw frame";
    // Stands in for the animation event that releases the boomerang; without it the routine keeps
    // waiting.
    b.AnimBoomerang();
    Frames(1);
    ASSERT_TRUE(b._BA_bullet);
    const float start = b.BA_startPoint->Position().x;
    // The throw goes the way the boss faces, so the expected far point is mirrored when it looks
    // left.
    const float sign = b.isFacingRight() ? 1.0f : -1.0f;
    Seconds(0.5f);
    ASSERT_TRUE(b._BA_bullet);
    EXPECT_NEAR(b._BA_bullet->GetTransform().Position().x, start + sign * 8, 0.1f) << "at 90 degrees it is farthest";
    EXPECT_TRUE(RunUntil([&] { return !b.isBoomerangeAttacking; }, 0.6f));
    Frames(1);
    EXPECT_EQ(Named("Boomerang"), nullptr);
}

TEST_F(AttackRoutines, AGameOverDuringTheBoomerangRemovesIt) {
    BOSS_1& b = Boss();
    b.BoomerangAttackCoAction();
    b.AnimBoomerang();
    Frames(10);
    // Confirms that the boomerang is in flight, so its absence later is due to the game over.
    ASSERT_NE(Named("Boomerang"), nullptr);
    b.IGameOver();
    Frames(1);
    EXPECT_EQ(Named("Boomerang"), nullptr);
    EXPECT_FALSE(b.isBoomerangeAttacking);
}

}  // namespace
}  // namespace boss_test
