// The arena gate shutting behind the hero and staying shut through a continue, and the thrown
// stones: straight or homing flight, the first boss's volley and its lifetime, breaking on a hit.
#include <gtest/gtest.h>

#include "BossWorld.h"
#include "bosses/ChasingStone.h"
#include "bosses/CloseGateBoss.h"

namespace boss_test {
namespace {

// Checks the gate that shuts behind the hero and the stones thrown at it. The gate fixture builds
// a trigger area with a separate leaf, and its tests follow the leaf's height as the hero enters,
// a message arrives or the game is continued. The stone fixture makes a template with a fixed
// speed, so distances flown can be worked out from the time, and its tests launch copies directly
// or through the first boss. Stones take their aim on their first frame unless told to home, so
// the order of throwing, stepping and moving the hero matters.
class ArenaGate : public BossWorld {
protected:
    /// A gate at x = 0 whose trigger area spans x in [-1, 1]; its leaf starts 3 up (open).
    CloseGateBoss& Gate(bool manual) {
        engine::Object* o = Block({0, 1}, {2, 2}, kEnemies, true);
        // Switched off while the gate component gets its leaf and settings, so it does not wake
        // without them.
        o->SetActive(false);
        o->SetName("ArenaGate");
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        auto* gate = o->AddComponent<CloseGateBoss>();
        gate->TheGate = &Point(o, {0, 4}, "TheGate")->GetTransform();
        gate->openManual = manual;
        // Relative to the gate's own y of 1, so the leaf comes to rest at 1 + -1 = 0, four units
        // below its start at y = 4.
        gate->bottomLocalPos = -1;
        o->SetActive(true);
        return *gate;
    }
    float LeafY(CloseGateBoss& g) { return g.TheGate->Position().y; }
};

TEST_F(ArenaGate, ShutsByATenthAFrameOnceTheHeroEntersAndOnlyTheHero) {
    CloseGateBoss& gate = Gate(false);
    // An overlapping trigger with a body of its own, differing from the hero in layer and
    // components, shows that mere contact is not enough.
    Block({-0.5f, 1}, {0.5f, 0.5f}, kEnemies, true)->AddComponent<engine::Rigidbody2D>()->bodyType =
        engine::RigidbodyType2D::Kinematic;
    Frames(3);
    EXPECT_FALSE(gate.active) << "something that is not the hero leaves it open";
    StandInHero& hero = Hero({-5, 0});
    Frames(3);
    EXPECT_FALSE(gate.active);
    MoveHero(hero, {0.5f, 0});
    ASSERT_TRUE(RunUntil([&] { return gate.active; }, 0.2f));
    // Read after activation because the leaf may already have moved in that frame. Only the
    // difference over the next ten frames is compared, with one step of 0.1 as tolerance.
    const float start = LeafY(gate);
    Frames(10);
    EXPECT_NEAR(start - LeafY(gate), 1.0f, 0.11f);
    // The whole way is 4 units at 0.1 a frame, 40 frames, so these and the ten before them are
    // more than enough.
    Frames(40);
    EXPECT_NEAR(LeafY(gate), 0.0f, 1e-4f) << "shut at its own y + bottomLocalPos";
}

TEST_F(ArenaGate, TheManualGateShutsOnlyByItsMessage) {
    CloseGateBoss& gate = Gate(true);
    // The hero stands in the trigger area from the start, so the gate staying open comes from
    // openManual and not from a missing contact.
    Hero({0.5f, 0});
    Frames(5);
    EXPECT_FALSE(gate.active);
    // Reaches the method by its name, so renaming it would break this. The gate must be active as
    // soon as the call returns, with no frame between.
    gate.GetObject().SendMessage("ActiveTheGate");
    EXPECT_TRUE(gate.active);
    Frames(60);
    EXPECT_NEAR(LeafY(gate), 0.0f, 1e-4f);
}

TEST_F(ArenaGate, AHeroWhoDiesInTheArenaAndContinuesFindsItShutAndTheBossHurt) {
    Floor(-30, 30);
    CloseGateBoss& gate = Gate(false);
    StandInHero& hero = Hero({0.5f, 0});
    BOSS_1& boss = FirstBoss({8, 0}, [](BOSS_1& b, Boss1AttackOrder& o) {
        b.speed = 0;
        o.attackOrders = {{1, 2, {Attacks::SpeedAttack}}};
    });
    Frames(3);
    ASSERT_TRUE(gate.active);
    // Moves the hero out of the trigger area and toward the boss, so the gate has to stay shut
    // without anyone touching it.
    MoveHero(hero, {5, 0});
    boss.Play();
    Seconds(1.1f);
    boss.TakeDamage(120, {0, 0}, nullptr, {0, 0, 0});
    // The hero dies: the continue offer, then the respawn at the checkpoint.
    game->State = GameManager::GameState::Waiting;
    hero.playing = false;
    Seconds(2);
    game->Continue();
    hero.playing = true;
    Seconds(2);
    EXPECT_EQ(game->State, GameManager::GameState::Playing);
    EXPECT_TRUE(gate.active);
    EXPECT_NEAR(LeafY(gate), 0.0f, 1e-4f) << "the gate stays shut for the rest of the level";
    // The default health of 500 less the 120 taken before the continue. A boss reset by the
    // continue would read 500.
    EXPECT_EQ(boss.currentHealth, 380) << "the boss keeps its wounds";
    EXPECT_TRUE(boss.isPlaying);
    EXPECT_TRUE(RunUntil([&] { return boss.isAttackSpeed; }, 4)) << "and fights on";
}

class Stones : public BossWorld {
protected:
    engine::Object* StoneTemplate() {
        engine::Object* t = world.CreateTemplate("Stone");
        auto* stone = t->AddComponent<ChasingStone>();
        // Equal limits leave the random speed a single value, so a stone covers 3 units per second
        // in these tests.
        stone->speedMin = stone->speedMax = 3;
        stone->ExplosionFx = Effect("Crumble");
        return t;
    }
    ChasingStone& Throw(engine::Object* templ, Vec2 at) {
        return *world.Instantiate(*templ, {at.x, at.y, 0}, engine::Quat::Identity())->GetComponent<ChasingStone>();
    }
};

TEST_F(Stones, WithoutInitAStoneFliesStraightAtWhereTheHeroWasAtItsFirstFrame) {
    StandInHero& hero = Hero({6, -0.7f});  // centre at (6, 0)
    ChasingStone& stone = Throw(StoneTemplate(), {0, 0});
    // This first frame fixes the aim at the hero's centre. Moving the hero before it would change
    // the flight.
    Frames(1);
    MoveHero(hero, {6, 5});
    Seconds(1);
    const Vec3 p = stone.GetTransform().Position();
    // One second at speed 3 gives x = 3; the tolerance covers the extra frame flown before the
    // hero moved.
    EXPECT_NEAR(p.x, 3, 0.1f);
    EXPECT_NEAR(p.y, 0, 1e-4f) << "it keeps its first aim";
}

TEST_F(Stones, WithRadarAStoneHomesOnTheHeroAsItMoves) {
    StandInHero& hero = Hero({6, -0.7f});
    ChasingStone& stone = Throw(StoneTemplate(), {0, 0});
    // Called before the first frame, so the stone is already homing when it starts to fly.
    stone.Init(0, 0, true);
    Frames(1);
    MoveHero(hero, {0, 4.3f});  // centre at (0, 5)
    Seconds(1.5f);
    const Vec3 p = stone.GetTransform().Position();
    const float before = Vec2::Distance({0, 0}, {0, 5});
    // In 1.5 s the stone flies about 4.5 units. Closing more than 3 of the 5 leaves room for the
    // curve of its turn, while a straight flight toward {6, 0} would only take it farther away.
    EXPECT_LT(Vec2::Distance({p.x, p.y}, {0, 5}), before - 3) << "turned toward the hero's new place";
    stone.isChasingPlayer = false;
    const Vec3 q = stone.GetTransform().Position();
    Seconds(0.5f);
    // Half a second at speed 3 is 1.5 units. The straight-line distance equals that only if the
    // path did not bend.
    EXPECT_NEAR(Vec2::Distance({q.x, q.y}, {stone.GetTransform().Position().x, stone.GetTransform().Position().y}), 1.5f,
                0.1f)
        << "homing needs both flags; without it the stone goes straight on";
}

TEST_F(Stones, AHitBreaksTheStoneIntoItsEffect) {
    Hero({6, 0});
    ChasingStone& stone = Throw(StoneTemplate(), {0, 1});
    Frames(1);
    stone.TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    // The stone is switched off on the hit itself; no frame is stepped before the effect is
    // counted.
    EXPECT_FALSE(stone.GetObject().ActiveSelf());
    EXPECT_EQ(CountNamed("Crumble"), 1);
}

TEST_F(Stones, TheFirstBossThrowsAFanOfFiveThatLivesItsTimeToLive) {
    Floor(-30, 30);
    Hero({6, -0.7f});
    engine::Object* templ = StoneTemplate();
    BOSS_1& b = FirstBoss({0, 0}, [&](BOSS_1& boss, Boss1AttackOrder&) {
        boss.Stone = templ;
        boss.ts_timeToLive = 2;
    });
    b.Play();
    Seconds(1.1f);
    b.ThrowStoneCoAction();
    // No frame passes between this call and the checks, so the stones are still at the attack
    // point, where their heights can be compared exactly.
    b.AnimThrowAttack();
    std::vector<float> aims;
    for (engine::Object* o : world.AllObjects())
        if (o->Name() == "Stone" && !o->IsTemplate()) {
            const ChasingStone* s = o->GetComponent<ChasingStone>();
            EXPECT_FALSE(s->isUseRadar);
            EXPECT_NEAR(o->GetTransform().Position().y, b.attackPoint->Position().y, 1e-4f) << "not stacked";
            // The slope of the flight, independent of how long the direction vector is.
            aims.push_back(s->direction.y / s->direction.x);
        }
    ASSERT_EQ(aims.size(), 5u);
    // Aimed at the hero's height (0) + 2, 1, 0, -1, -2 from the attack point toward x = 6.
    const Vec3 from = b.attackPoint->Position();
    // With the attack point at {0.6, 1.5} the first slope would be (2 - 1.5) / 5.4, about 0.09,
    // and the last (-2 - 1.5) / 5.4, about -0.65. Matching by index relies on the world listing
    // the stones in the order they were thrown.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(aims[static_cast<size_t>(i)], (2.0f - static_cast<float>(i) - from.y) / (6 - from.x), 1e-4f);
    // Brackets the lifetime of 2 s: all five are there at 1.9 s and none at 2.1 s.
    Seconds(1.9f);
    EXPECT_EQ(CountNamed("Stone"), 5);
    Seconds(0.2f);
    EXPECT_EQ(CountNamed("Stone"), 0) << "gone after ts_timeToLive";
}

TEST_F(Stones, TrackingStonesStartStackedAndHome) {
    Floor(-30, 30);
    Hero({6, 0});
    engine::Object* templ = StoneTemplate();
    BOSS_1& b = FirstBoss({0, 0}, [&](BOSS_1& boss, Boss1AttackOrder&) {
        boss.Stone = templ;
        boss.useTrack = true;
        boss.speadBullet = 3;
    });
    b.Play();
    Seconds(1.1f);
    // The heights are read before another frame is stepped, since homing would soon bend the
    // stones out of their stack.
    b.AnimThrowAttack();
    std::vector<float> heights;
    for (engine::Object* o : world.AllObjects())
        if (o->Name() == "Stone" && !o->IsTemplate()) {
            EXPECT_TRUE(o->GetComponent<ChasingStone>()->isUseRadar);
            heights.push_back(o->GetTransform().Position().y - b.attackPoint->Position().y);
        }
    ASSERT_EQ(heights.size(), 3u);
    // The stones are spaced half a unit apart upward from the attack point: 0, 0.5 and 1 for three
    // of them.
    EXPECT_NEAR(heights[0], 0, 1e-4f);
    EXPECT_NEAR(heights[1], 0.5f, 1e-4f);
    EXPECT_NEAR(heights[2], 1.0f, 1e-4f);
}

}  // namespace
}  // namespace boss_test
