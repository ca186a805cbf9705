// The standalone walker: its patrol pause at the limits, every weapon kind against a hero in
// its sensor, the summon cap, a crushing block, and the FALLOUT death.
#include <gtest/gtest.h>

#include <functional>

#include "EnemyWorld.h"
#include "contracts/IArrowFlight.h"
#include "contracts/ILaunchedProjectile.h"
#include "enemies/EnemyGrounded.h"
#include "enemies/SmartProjectileAttack.h"

namespace enemy_test {
namespace {

using Weapon = EnemyGrounded::WeaponsType;

/// Records what its launcher handed it.
class RecordingShot : public engine::Behaviour, public ILaunchedProjectile, public IArrowFlight {
public:
    // Static because the shots that fly are copies of the template, to which the tests hold no
    // pointer. The count outlives a test, so the fixture sets it back to 0.
    static inline int launches = 0;
    static inline int damage = 0;
    static inline Vec2 direction{};
    // Both launch interfaces feed the same counter, so a test can count shots whichever way the
    // launcher hands them over; this one also keeps the damage and direction of the latest launch.
    void Initialize(engine::Object*, Vec2 d, Vec2, bool, bool, int dmg, float) override {
        ++launches;
        damage = dmg;
        direction = d;
    }
    void Init(Vec2, float) override { ++launches; }
};

// Fixture for the standalone walker on a wide floor, with one Shot template that serves as bullet,
// grenade, arrow or summon depending on the weapon field it is assigned to. Tests that need an
// undisturbed patrol put the hero at x = -30, well beyond the sensor's reach of 6.
class Walker : public EnemyWorld {
protected:
    Walker() {
        Play();
        Floor(-40, 40);
        RecordingShot::launches = 0;
        shot = world.CreateTemplate("Shot");
        shot->AddComponent<RecordingShot>();
        // Without gravity a launched copy is not pulled down to the floor.
        shot->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
    }
    // The body comes back inactive, so the sensor and the walker's fields are all set before
    // SetActive(true) wakes them; anything `configure` adds is present by then too.
    EnemyGrounded& Make(Vec2 feet, const std::function<void(EnemyGrounded&)>& configure) {
        engine::Object* o = EnemyBody(feet, "Walker");
        auto* sensor = o->GetComponent<CheckTargetHelper>();
        sensor->detectDistance = 6;
        sensor->width = 1;
        auto* e = o->AddComponent<EnemyGrounded>();
        configure(*e);
        o->SetActive(true);
        return *e;
    }
    engine::Object* shot = nullptr;
};

// Starting at x = 10, the limits are 13 and 7, 3 to either side. The walker stops a little past a
// limit, waits 0.5 s and then turns.
TEST_F(Walker, PausesBeyondEachLimitForWaitingTurnThenTurns) {
    EnemyGrounded& e = Make({10, 0}, [](EnemyGrounded&) {});
    Hero({-30, 0});
    float pausedAt = 0;
    int i = 0;
    // Capped at 600 frames, 10 s, so a walker that never pauses fails the checks below instead of
    // hanging the test.
    for (; i < 600 && !e.isWaiting; ++i) Frames(1);
    pausedAt = e.GetTransform().Position().x;
    EXPECT_GT(pausedAt, 13) << "moving right it pauses beyond 13";
    EXPECT_LT(pausedAt, 13.2f);
    EXPECT_TRUE(e.isFacingRight());
    Seconds(0.45f);
    EXPECT_TRUE(e.isFacingRight()) << "still pausing";
    // 0.55 s after the pause began, just past the 0.5 s wait.
    Seconds(0.1f);
    EXPECT_FALSE(e.isFacingRight()) << "turned after 0.5 s";
    // Relies on the first pause having ended: if isWaiting were still set the loop would stop at
    // once near 13, and the check for less than 7 would fail.
    for (i = 0; i < 600 && !e.isWaiting; ++i) Frames(1);
    EXPECT_LT(e.GetTransform().Position().x, 7) << "and moving left below 7";
}

struct WeaponCase {
    const char* name;
    Weapon weapon;
    // Runs before the walker wakes, and receives the fixture's shot template.
    std::function<void(EnemyGrounded&, engine::Object* shot)> configure;
    /// What one attack left behind, after the frames it needs.
    std::function<void(EnemyGrounded&, StandInHero&, engine::World&)> check;
};

class WalkerWeapons : public Walker, public testing::WithParamInterface<WeaponCase> {};

// All rows share one setup: a hero 1.2 away, inside the sensor's 6 and the melee zone of 1.5, an
// attack rate of 1 s and a run of 1.2 s. What differs is the weapon and the trace it leaves, which
// `check` examines.
TEST_P(WalkerWeapons, AHeroInTheSensorIsAttackedOncePerRateWhileTheWalkerStands) {
    const WeaponCase& c = GetParam();
    StandInHero& hero = Hero({1.2f, 0});
    EnemyGrounded& e = Make({0, 0}, [&](EnemyGrounded& w) {
        w.attackType = c.weapon;
        w.attackRate = 1;
        // Has to come before c.configure, which looks this component up and fills in its fields.
        if (c.weapon == Weapon::FireProjectileObj) w.GetObject().AddComponent<SmartProjectileAttack>();
        c.configure(w, shot);
    });
    const float x = e.GetTransform().Position().x;
    Seconds(1.2f);
    EXPECT_TRUE(e.isDetectingPlayer) << c.name;
    EXPECT_NEAR(e.GetTransform().Position().x, x, 0.05f) << c.name << ": stands while it sees the hero";
    c.check(e, hero, world);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WalkerWeapons,
    testing::Values(
        WeaponCase{"Melee", Weapon::Melee,
                   [](EnemyGrounded& w, engine::Object*) { w.meleeAttackZone = 1.5f; },
                   [](EnemyGrounded&, StandInHero& hero, engine::World&) {
                       // Compares the whole list, so a second swipe within the run would fail as
                       // surely as a wrong amount.
                       EXPECT_EQ(hero.hits, std::vector<int>{20}) << "one swipe of 20";
                   }},
        WeaponCase{"Fire", Weapon::Fire,
                   [](EnemyGrounded& w, engine::Object* shot) { w.rangeprojectile = shot; },
                   [](EnemyGrounded& e, StandInHero&, engine::World&) {
                       // The counter runs down from the rate of 1, so more than 0.5 left means it
                       // was reset less than half a second ago.
                       EXPECT_GT(e.attackRateCounter, 0.5f) << "the rate restarted at the shot";
                       // Called by hand in place of the animation event. The total of 1 afterwards
                       // shows that the attack by itself had launched nothing and that the shot
                       // leaves at this call.
                       e.AnimFire();
                       EXPECT_EQ(RecordingShot::launches, 1);
                       EXPECT_EQ(RecordingShot::damage, 50);
                       EXPECT_GT(RecordingShot::direction.x, 0) << "along its walk";
                   }},
        WeaponCase{"Throw", Weapon::Throw,
                   [](EnemyGrounded& w, engine::Object* shot) { w._Grenade = shot; },
                   [](EnemyGrounded&, StandInHero&, engine::World& world) {
                       int grenades = 0;
                       // A thrown copy keeps the template's name, so the template itself has to be
                       // left out of the count.
                       for (engine::Object* o : world.AllObjects())
                           if (o->Name() == "Shot" && !o->IsTemplate()) ++grenades;
                       EXPECT_EQ(grenades, 1);
                   }},
        WeaponCase{"FireProjectileObj", Weapon::FireProjectileObj,
                   [](EnemyGrounded& w, engine::Object* shot) {
                       auto* s = w.GetComponent<SmartProjectileAttack>();
                       s->arrow = shot;
                       s->shootingTarget = SmartProjectileAttack::ShootingTarget::DetectedTarget;
                   },
                   [](EnemyGrounded&, StandInHero&, engine::World&) {
                       EXPECT_EQ(RecordingShot::launches, 1) << "the shooter keeps its own rate";
                   }},
        WeaponCase{"Spawn", Weapon::Spawn, [](EnemyGrounded& w, engine::Object* shot) { w.spawnObj = shot; },
                   [](EnemyGrounded& e, StandInHero&, engine::World&) {
                       // Checks the request alone: the summon itself would come from AnimSpawn,
                       // which is not called here.
                       EXPECT_GT(e.attackRateCounter, 0.5f) << "a summon was asked for";
                   }}),
    [](const testing::TestParamInfo<WeaponCase>& info) { return std::string(info.param.name); });

// The cap counts living summons. With three alive the counter runs out and stays at or below 0;
// once one is destroyed the walker is free to summon and the counter is set again.
TEST_F(Walker, ThreeLiveSummonsStopTheNextUntilOneIsGone) {
    Hero({1.2f, 0});
    EnemyGrounded& e = Make({0, 0}, [&](EnemyGrounded& w) {
        w.attackType = Weapon::Spawn;
        w.attackRate = 0.2f;
        w.spawnObj = shot;
    });
    Frames(1);
    // Calls the animation event directly to fill the list without waiting for three attacks.
    for (int i = 0; i < 3; ++i) e.AnimSpawn();
    ASSERT_EQ(e.activeSpawnedObj.size(), 3u);
    // More than two periods of 0.2 s, so the counter has had time to run out and would have been
    // reset if a summon were allowed.
    Seconds(0.5f);
    EXPECT_LE(e.attackRateCounter, 0) << "refused: the counter is not reset";
    // The entry's object is destroyed but its slot is not erased here, so the walker has to notice
    // for itself that this summon is gone.
    world.Destroy(e.activeSpawnedObj[0].Get());
    Frames(3);
    EXPECT_GT(e.attackRateCounter, 0) << "room again: the next ready frame summons";
}

TEST_F(Walker, ABlockKillsItWhateverTheDamage) {
    EnemyGrounded& e = Make({0, 0}, [](EnemyGrounded&) {});
    Frames(1);
    engine::Object* block = world.CreateObject("Crate");
    // The component is found by its registered name. It marks the crate as a block, and that is
    // what kills: 1 point against 50 health would not.
    block->AddComponent(*engine::Registry::Find("Block"));
    e.TakeDamage(1, {0, 0}, block, {0, 0, 0});
    EXPECT_TRUE(e.isDead());
}

// Health goes from 50 to 40. The stun is still holding the walker in place at 0.45 s and has ended
// by 0.55 s, so it lasts 0.5 s.
TEST_F(Walker, AHitStunsItForSockingTime) {
    Hero({-30, 0});
    EnemyGrounded& e = Make({0, 0}, [](EnemyGrounded&) {});
    // Lets it settle into its walk first, so that standing still afterwards is due to the stun.
    Seconds(0.3f);
    e.TakeDamage(10, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_FLOAT_EQ(e.currentHealth, 40);
    EXPECT_TRUE(e.isSocking());
    const float x = e.GetTransform().Position().x;
    Seconds(0.45f);
    EXPECT_NEAR(e.GetTransform().Position().x, x, 1e-4f) << "stunned, it stands";
    Seconds(0.1f);
    EXPECT_FALSE(e.isSocking());
}

TEST_F(Walker, AFalloutDeathJumpsAtEightFallsAtThirtyFiveAndGoesAfterASecond) {
    Hero({-30, 0});
    EnemyGrounded& e = Make({0, 0}, [](EnemyGrounded& w) { w.dieBehavior = DIEBEHAVIOR::FALLOUT; });
    Seconds(0.2f);
    engine::Ref<engine::Object> body = &e.GetObject();
    const float y = e.GetTransform().Position().y;
    e.TakeDamage(100, {0, 0}, nullptr, {0, 0, 0});
    // At 8 up against a pull of 35 the top comes after 8/35, about 0.23 s, at a height of 8 * 8 /
    // (2 * 35), about 0.91 above the start. The time rounds to 14 frames, hence the tolerance of
    // 0.1.
    Seconds(8 / 35.0f);
    EXPECT_NEAR(e.GetTransform().Position().y, y + 8 * 8 / 70.0f, 0.1f) << "the top of the jump";
    // 59 frames in all, about 0.98 s: just short of the one-second removal, so the body can still
    // be read, by now some 9 units below where it started.
    Seconds(0.75f);
    EXPECT_LT(e.GetTransform().Position().y, y) << "through the floor";
    // Now at 65 frames, about 1.08 s, past the removal.
    Seconds(0.1f);
    EXPECT_FALSE(body);
}

}  // namespace
}  // namespace enemy_test
