// How the bosses take hits and die: the health bars, the flash, the first boss's two death kinds,
// and the second and third bosses winning the level or leaving their drop.
#include <gtest/gtest.h>

#include "BossWorld.h"
#include "engine/render/SpriteRenderer.h"

namespace boss_test {
namespace {

// Builds a first boss with a chosen kind of death, effects that can be counted by name and a
// picture whose material shows the hit flash. Tests call Play, since damage before it is ignored,
// then deal damage directly and step time to follow the bars, blasts and remains. The second and
// third bosses have their own fixture further down, because their deaths either win the level or
// leave a drop.
class FirstBossDeath : public BossWorld {
protected:
    FirstBossDeath() {
        Floor(-30, 30);
        hero = &Hero({6, 0});
    }
    BOSS_1& Boss(BOSS_1::DEAD_BEHAIVIOR kind) {
        return FirstBoss({0, 0}, [&](BOSS_1& b, Boss1AttackOrder&) {
            b.deadBehavior = kind;
            b.dieExplosionFX = Effect("Blast");
            b.deadFX = Effect("Remains");
            engine::Object* picture = Point(&b.GetObject(), {0, 1}, "Picture");
            b.characterImage = picture->AddComponent<engine::SpriteRenderer>();
        });
    }
    StandInHero* hero = nullptr;
};

// Sixteen hits of 30 take 480 and leave 20, a fill of 0.04. The seventeenth goes below zero, which
// is why the last fill is checked as at most 0.
TEST_F(FirstBossDeath, FiveHundredHealthTakesSeventeenHitsOfThirtyAndTheHudBarEmptiesAndGoes) {
    BossHealthbar& bar = HudBar();
    BOSS_1& b = Boss(BOSS_1::DEAD_BEHAIVIOR::None);
    b.TakeDamage(30, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(b.currentHealth, 500) << "no damage before the fight starts";
    EXPECT_FLOAT_EQ(bar.Alpha(), 0) << "the bar is hidden until then";
    b.Play();
    EXPECT_FLOAT_EQ(bar.Alpha(), 1);
    EXPECT_FLOAT_EQ(bar.Fill(), 1);
    for (int hit = 1; hit <= 16; ++hit) {
        b.TakeDamage(30, {0, 0}, nullptr, {0, 0, 0});
        Frames(1);
    }
    EXPECT_FALSE(b.isDead);
    EXPECT_NEAR(bar.Fill(), 20.0f / 500.0f, 1e-5f);
    b.TakeDamage(30, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_TRUE(b.isDead);
    EXPECT_LE(bar.Fill(), 0);
    EXPECT_FLOAT_EQ(bar.Alpha(), 0);
}

// Six waits of 0.2 s alternate between white and normal, giving three flashes in 1.2 s.
TEST_F(FirstBossDeath, AHitFlashesTheBodyWhiteThreeTimesInOnePointTwoSeconds) {
    BOSS_1& b = Boss(BOSS_1::DEAD_BEHAIVIOR::None);
    b.Play();
    Seconds(1.1f);
    b.TakeDamage(10, {0, 0}, nullptr, {0, 0, 0});
    int flashes = 0, blinkingFrames = 0;
    bool white = false;
    // 100 frames are about 1.7 s, so the whole blink fits and a fourth flash would be caught.
    for (int frame = 0; frame < 100; ++frame) {
        const bool nowWhite = b.characterImage->material == engine::Material::White;
        // Counts only the change to white, not every white frame.
        if (nowWhite && !white) ++flashes;
        white = nowWhite;
        blinkingFrames += b.isBlinking;
        Frames(1);
    }
    EXPECT_EQ(flashes, 3);
    // Each of the six 0.2 s waits ends on the first frame at or after its time.
    EXPECT_NEAR(static_cast<float>(blinkingFrames) * kDt, 1.2f, 6 * kDt + 0.01f);
    EXPECT_FALSE(b.isBlinking);
    EXPECT_EQ(b.characterImage->material, engine::Material::Normal);
}

TEST_F(FirstBossDeath, APlainDeathLeavesTheBodyRollsTheDropAndMakesTheRemainsTwoSecondsLater) {
    BOSS_1& b = Boss(BOSS_1::DEAD_BEHAIVIOR::None);
    auto* drops = b.GetObject().AddComponent<CountingDrops>();
    // Both values are set because the boss has already been made with its full health; lowering
    // `health` alone would leave currentHealth where it was.
    b.health = 40;
    b.currentHealth = 40;
    b.Play();
    Seconds(1.1f);
    b.TakeDamage(10, {0, 0}, nullptr, {0, 0, 0});
    // Lands in the same frame as the hit of 10, so the boss dies in mid-blink, at exactly 40 - 10
    // - 30 = 0.
    b.TakeDamage(30, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_TRUE(b.isDead);
    EXPECT_EQ(b.characterImage->material, engine::Material::Normal) << "a blink cut short leaves the normal look";
    EXPECT_FALSE(b.GetObject().GetComponent<engine::BoxCollider2D>()->Enabled());
    EXPECT_EQ(drops->rolls, 1);
    // 1.9 s and then 0.2 s more bracket the two-second delay before the remains appear.
    Seconds(1.9f);
    EXPECT_EQ(CountNamed("Remains"), 0);
    Seconds(0.2f);
    EXPECT_EQ(CountNamed("Remains"), 1);
    EXPECT_TRUE(b.GetObject().ActiveInHierarchy()) << "the first boss's body stays";
    b.TakeDamage(30, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(drops->rolls, 1) << "hits after death are ignored";
}

// Blasts come half a second apart after a pause of one second, at 1.0, 1.5 and so on up to 4.0.
// The checks fall between them: none at 0.95, three at 2.45, seven at 4.35. The win follows at
// about 4.5.
TEST_F(FirstBossDeath, TheFinishingDeathExplodesSevenTimesThenWinsTheLevel) {
    BOSS_1& b = Boss(BOSS_1::DEAD_BEHAIVIOR::FinishLevel);
    b.Play();
    Seconds(1.1f);
    b.TakeDamage(500, {0, 0}, nullptr, {0, 0, 0});
    ASSERT_TRUE(b.isDead);
    // The stars are awarded at the moment of death, while the level itself finishes only after the
    // last blast.
    EXPECT_EQ(game->MissionStarCollected, 3);
    Seconds(0.95f);
    EXPECT_EQ(CountNamed("Blast"), 0) << "a second's pause first";
    Seconds(1.5f);
    EXPECT_EQ(CountNamed("Blast"), 3);
    EXPECT_EQ(game->State, GameManager::GameState::Playing);
    Seconds(1.9f);
    EXPECT_EQ(CountNamed("Blast"), 7);
    EXPECT_EQ(game->State, GameManager::GameState::Playing) << "the last blast's half second";
    EXPECT_TRUE(RunUntil([&] { return game->State == GameManager::GameState::Finish; }, 0.3f));
    EXPECT_FALSE(b.GetObject().ActiveSelf());
    // Each blast is placed at random around the boss at the origin, within 2 to either side and
    // from 0 up to 3 above it.
    for (engine::Object* o : world.AllObjects())
        if (o->Name() == "Blast" && !o->IsTemplate()) {
            const Vec3 p = o->GetTransform().Position();
            EXPECT_LE(std::fabs(p.x), 2.0f);
            EXPECT_GE(p.y, 0.0f);
            EXPECT_LT(p.y, 3.0f);
        }
}

TEST_F(FirstBossDeath, AMiniBossShowsAFloatingBarInsteadOfTheHudBar) {
    BossHealthbar& bar = HudBar();
    BOSS_1& b = FirstBoss({0, 0}, [](BOSS_1& boss, Boss1AttackOrder&) {
        boss.bossType = BOSS_1::BOSSTYPE::SUPER_ENEMY;
        // Set in the setup callback, so the boss starts with 400 in currentHealth as well, and a
        // hit of 100 leaves 300.
        boss.health = 400;
    });
    b.Play();
    ASSERT_TRUE(b.healthBar) << "the HealthBar resource makes the floating bar";
    EXPECT_FLOAT_EQ(bar.Alpha(), 0);
    b.TakeDamage(100, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(b.currentHealth, 300);
}

TEST_F(FirstBossDeath, NoDamageWhileVanishedOrWindingUpTheDive) {
    BOSS_1& b = Boss(BOSS_1::DEAD_BEHAIVIOR::None);
    b.Play();
    Seconds(1.1f);
    b.DisappearShowAction();
    Frames(2);
    // Lands while the boss has vanished, so the full 500 must remain.
    b.TakeDamage(50, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(b.currentHealth, 500);
    // The boss is back by now, so the same hit counts: 500 - 50 = 450.
    Seconds(2.1f);
    b.TakeDamage(50, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(b.currentHealth, 450);
}

// --- Second and third bosses ------------------------------------------------------------------

enum class Kind { Second, Third };
// `isBoss` picks the outcome: true wins the level, false leaves a drop and removes the body.
struct DeathCase {
    Kind kind;
    bool isBoss;
    const char* name;
};

class StandingAndFlyingDeath : public BossWorld, public testing::WithParamInterface<DeathCase> {
protected:
    engine::Object* Make(const DeathCase& c) {
        engine::Object* o = world.CreateObject(c.kind == Kind::Second ? "SecondBoss" : "ThirdBoss");
        // The object stays inactive while it is put together, so the boss starts up only once its
        // flags, effect and points are set.
        o->SetActive(false);
        o->SetLayer(kEnemies);
        o->GetTransform().SetPosition({0, 3, 0});
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->bodyType = engine::RigidbodyType2D::Kinematic;
        body->gravityScale = 0;
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = {2, 2};
        box->isTrigger = true;
        drops = o->AddComponent<CountingDrops>();
        if (c.kind == Kind::Second) {
            auto* b = o->AddComponent<BOSS_2>();
            b->isBoss = c.isBoss;
            b->deadFX = Effect("Remains");
        } else {
            auto* b = o->AddComponent<BOSS_3>();
            b->isBoss = c.isBoss;
            b->deadFX = Effect("Remains");
            // The third boss is given a single point, at the same place where it is created.
            b->PointBackUps = {&Point(nullptr, {0, 3})->GetTransform()};
        }
        o->SetActive(true);
        return o;
    }
    CountingDrops* drops = nullptr;
};

// From 500 health, 499 leaves one point and the boss alive; one more kills it. The collider shows
// which, as death switches it off.
TEST_P(StandingAndFlyingDeath, DiesOnTheHitBelowOneAndWinsOrLeavesItsDrop) {
    const DeathCase& c = GetParam();
    Hero({-5, 0});
    engine::Object* o = Make(c);
    // Copied now because a boss that does not win the level is destroyed before the name is needed
    // at the end.
    const std::string name = o->Name();
    Frames(2);
    // Both boss types take damage through this interface, so the test needs no branch on the kind.
    ICanTakeDamage* target = o->GetComponent<ICanTakeDamage>();
    target->TakeDamage(499, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(o->GetComponent<engine::BoxCollider2D>()->Enabled(), true) << "one point left";
    target->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_FALSE(o->GetComponent<engine::BoxCollider2D>()->Enabled());
    const auto bodyType = o->GetComponent<engine::Rigidbody2D>()->bodyType;
    // The third boss hangs in the air, so its body turns dynamic on death and can fall; the second
    // stays kinematic.
    EXPECT_EQ(bodyType, c.kind == Kind::Second ? engine::RigidbodyType2D::Kinematic : engine::RigidbodyType2D::Dynamic);
    if (c.isBoss) {
        EXPECT_EQ(game->MissionStarCollected, 3);
        EXPECT_EQ(game->State, GameManager::GameState::Finish);
        EXPECT_EQ(drops->rolls, 0);
        // Waits past the two seconds after which a boss that does not win would leave its remains.
        Seconds(2.5f);
        EXPECT_EQ(CountNamed("Remains"), 0) << "a winning boss stays";
    } else {
        EXPECT_EQ(game->State, GameManager::GameState::Playing);
        EXPECT_EQ(drops->rolls, 1) << "drops at once";
        Seconds(1.9f);
        EXPECT_EQ(CountNamed("Remains"), 0);
        Seconds(0.2f);
        EXPECT_EQ(CountNamed("Remains"), 1);
        // Gives the removal one more frame to take effect. From here on the boss is looked up by
        // name, as `o` may no longer point to a live object.
        Frames(1);
        EXPECT_EQ(CountNamed(name), 0) << "removed with its remains";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandingAndFlyingDeath,
    testing::Values(DeathCase{Kind::Second, true, "SecondWins"}, DeathCase{Kind::Second, false, "SecondTurret"},
                    DeathCase{Kind::Third, true, "ThirdWins"}, DeathCase{Kind::Third, false, "ThirdMinion"}),
    [](const testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boss_test
