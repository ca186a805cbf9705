// The damage zones, the kill zone and breakables on small levels built in code: who is hurt by
// which zone on which layer, once or repeatedly, with which push; stomps against side contact.
#include <gtest/gtest.h>

#include "CombatWorld.h"
#include "combat/GiveDamageToPlayer.h"
#include "combat/GiveDamageToTarget.h"
#include "combat/KillPlayerOnTouch.h"
#include "combat/PlayerPush.h"
#include "combat/SmartDamageObject.h"

namespace combat_test {
namespace {

TEST(PlayerPushForce, AwayFromTheZoneAndAgainstTheVerticalMotion) {
    struct Case {
        float heroX, zoneX, vy;
        Vec2 expected;
    };
    // The sizes 8 and 5 stay as given and the signs alone change: x takes the hero's side of the
    // zone, y the opposite of the vertical velocity's sign. Zero counts as positive in both, so a
    // velocity of 0 gives -5 just as 4 does, while -3 gives +5.
    const Case cases[] = {
        {2, 0, 0, {8, -5}},    // right of the zone, standing: thrown right and down
        {-2, 0, 0, {-8, -5}},  // left of the zone
        {0, 0, 0, {8, -5}},    // level with the zone: the sign of 0 is +1
        {2, 0, -3, {8, 5}},    // falling: thrown up
        {2, 0, 4, {8, -5}},    // rising: thrown down
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerPush::Force({8, 5}, c.heroX, c.zoneX, c.vy), c.expected)
            << "hero x " << c.heroX << ", vertical velocity " << c.vy;
}

// The zone object also carries a Target, so damage turned back on the owner by a stomp can be told
// apart from damage to the hero.
class PlayerZone : public CombatWorld {
protected:
    PlayerZone() {
        Seconds(1);  // past the first rate gate, as in a level started from the menu
        // The trigger spans x -1 to 1 and y -0.5 to 0.5. A hero box is 2 high, so a hero centred
        // at y 1.2 still overlaps it, with its feet at 0.2.
        zoneObject = Block({0, 0}, {2, 1}, 0, true);
        zone = zoneObject->AddComponent<GiveDamageToPlayer>();
        self = zoneObject->AddComponent<Target>();
    }
    engine::Object* zoneObject = nullptr;
    GiveDamageToPlayer* zone = nullptr;
    Target* self = nullptr;
};

// The zone runs on its default damage and push here, so the expected 35 and the 8 by 5 push also
// pin those defaults.
TEST_F(PlayerZone, StandingInsideHurtsEveryRateAndPushesAwayAndDown) {
    FakeHero& hero = Hero({-0.5f, 0});
    Seconds(1);
    // Contacts come every 0.02 s; the 0.2 s gate lets through 5 hits per second.
    ASSERT_GE(hero.hits.size(), 4u);
    ASSERT_LE(hero.hits.size(), 6u);
    // A hit can land only on a contact, so a gap may miss 0.2 s by one contact step of 0.02 s; the
    // last 0.001 absorbs rounding.
    for (size_t i = 1; i < hero.hits.size(); ++i) EXPECT_NEAR(hero.hits[i].time - hero.hits[i - 1].time, 0.2f, 0.021f);
    for (const Hit& h : hero.hits) {
        EXPECT_EQ(h.damage, 35);
        EXPECT_EQ(h.instigator, zoneObject);
        // The damage call carries no force. The push travels separately through SetForce, which is
        // why it is checked in forces below.
        EXPECT_EQ(h.force, (Vec2{0, 0}));
        EXPECT_EQ(h.point, (Vec3{0, 0, 0}));
    }
    ASSERT_EQ(hero.forces.size(), hero.hits.size());
    // The hero at x -0.5 is left of the zone's centre and has no vertical velocity, so both signs
    // turn negative.
    EXPECT_EQ(hero.forces[0], (Vec2{-8, -5}));
    EXPECT_TRUE(self->hits.empty());
}

// A stomp needs canBeKillOnHead and a hero position strictly higher than the head point. With the
// head at y 0.5, a hero at 0.8 stomps, while heroes at 0.5 and 0.2 are hurt as by side contact.
TEST_F(PlayerZone, StompFromStrictlyAboveTheHeadBouncesAndHurtsTheOwnerInstead) {
    struct Case {
        const char* name;
        bool canBeKillOnHead;
        float heroAboveHead;
        bool stomped;
    };
    const Case cases[] = {
        {"above the head", true, 0.3f, true},
        {"exactly level with the head", true, 0, false},
        {"below the head", true, -0.3f, false},
        {"above, but the owner cannot be stomped", false, 0.3f, false},
    };
    // The head is a child of the zone, which sits at the origin, so local y 0.5 is also world y
    // 0.5, the top edge of the trigger.
    engine::Object* head = world.CreateObject("Head", &zoneObject->GetTransform());
    head->GetTransform().SetLocalPosition({0, 0.5f, 0});
    zone->headPoint = &head->GetTransform();
    zone->damageOnHead = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zone->canBeKillOnHead = c.canBeKillOnHead;
        // The zone and its Target live through all cases, so old hits must be dropped; the hero is
        // new in each case and starts with empty records.
        self->hits.clear();
        FakeHero& hero = Hero({0.2f, 0.5f + c.heroAboveHead});
        // Two frames last about 0.033 s: long enough for a contact step of 0.02 s, yet far inside
        // the 0.2 s gate, so exactly one reaction is possible.
        Frames(2);
        if (c.stomped) {
            ASSERT_EQ(hero.forces.size(), 1u);
            // The bounce goes straight up although the hero is 0.2 right of centre, so it does not
            // follow the sideways push rule.
            EXPECT_EQ(hero.forces[0], (Vec2{0, 6}));
            EXPECT_TRUE(hero.hits.empty());
            ASSERT_EQ(self->hits.size(), 1u);
            EXPECT_EQ(self->hits[0].damage, 7);
            EXPECT_EQ(self->hits[0].instigator, zoneObject);
        } else {
            EXPECT_EQ(hero.hits.size(), 1u);
            EXPECT_TRUE(self->hits.empty());
        }
        world.Destroy(&hero.GetObject());
        // Waiting 0.5 s outlasts the 0.2 s gate; otherwise the next case's first contact could be
        // swallowed by this case's reaction.
        Seconds(0.5f);
    }
}

TEST_F(PlayerZone, AStompAndAHitShareOneGate) {
    zone->canBeKillOnHead = true;
    // No headPoint is set here, and a hero at y 1.2 still counts as coming from above.
    FakeHero& hero = Hero({0, 1.2f});
    Frames(2);
    ASSERT_EQ(hero.forces.size(), 1u);  // the stomp
    // Moving the hero to the zone's own height turns the continuing contact from a stomp into an
    // ordinary hit.
    hero.GetObject().GetTransform().SetPosition({0, 0, 0});
    Frames(6);  // 0.1 s: still inside the 0.2 s gate
    EXPECT_TRUE(hero.hits.empty());
    // At most 20 frames, about 0.33 s, have now passed since the stomp: beyond one gate of 0.2 s
    // but short of two, so exactly one hit is due.
    Seconds(0.2f);
    EXPECT_EQ(hero.hits.size(), 1u);
}

TEST_F(PlayerZone, ZeroDamageAndAHeroNotPlayingAreLeftAlone) {
    // Zero damage suppresses the push as well as the hit, so a harmless zone does not shove the
    // hero about.
    zone->DamageToPlayer = 0;
    FakeHero& hero = Hero({0, 0});
    Seconds(0.5f);
    EXPECT_TRUE(hero.hits.empty());
    EXPECT_TRUE(hero.forces.empty());
    // Damage is restored first, so that the playing flag is the one thing left that can hold the
    // zone back.
    zone->DamageToPlayer = 35;
    hero.playing = false;
    Seconds(0.5f);
    EXPECT_TRUE(hero.hits.empty());
}

TEST_F(PlayerZone, AOneShotHazardGoesAfterItsHitAndLeavesItsEffect) {
    zone->isDestroyWhenHitPlayer = true;
    zone->DestroyFx = EffectTemplate("Poof");
    FakeHero& hero = Hero({0, 0});
    // Half a second would allow further hits at the 0.2 s rate, so a single hit shows that the
    // zone went away after the first.
    Seconds(0.5f);
    EXPECT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(CountNamed("Poof"), 1);
    // Hero() renames its own block, so the zone was the last object called Block.
    EXPECT_EQ(CountNamed("Block"), 0);
}

// --- GiveDamageToTarget ---------------------------------------------------------------------

class TargetZone : public CombatWorld {
protected:
    TargetZone() {
        zoneObject = Block({0, 0}, {4, 1}, 0, true);
        zone = zoneObject->AddComponent<GiveDamageToTarget>();
        zone->targetLayer = Mask({kPlayer, kEnemies});
        // One hit per 0.25 s makes the four hits that the table expects over one second.
        zone->damageRate = 0.25f;
    }
    engine::Object* zoneObject = nullptr;
    GiveDamageToTarget* zone = nullptr;
};

// In FallTo mode the zone consults the hero's vertical velocity whoever is standing in it, so a
// rising hero at 3 protects an enemy and a falling one at -3 does not.
TEST_F(TargetZone, WhoIsHurtHowOften) {
    struct Case {
        const char* name;
        int layer;
        bool repeat;
        GiveDamageToTarget::DEALDAMAGETOPLAYER mode;
        float heroVy;
        int damage;
        size_t minHits, maxHits;  // over one second
    };
    using Mode = GiveDamageToTarget::DEALDAMAGETOPLAYER;
    const Case cases[] = {
        {"an enemy, repeatedly", kEnemies, true, Mode::Contact, 0, 20, 4, 4},
        {"an enemy, once", kEnemies, false, Mode::Contact, 0, 20, 1, 1},
        {"a damageable object off the target layers", kGround, true, Mode::Contact, 0, 20, 0, 0},
        {"no damage to give", kEnemies, true, Mode::Contact, 0, 0, 0, 0},
        {"falling-only zone while the hero rises, even for an enemy", kEnemies, true, Mode::FallTo, 3, 20, 0, 0},
        {"falling-only zone while the hero falls", kEnemies, true, Mode::FallTo, -3, 20, 4, 4},
    };
    FakeHero& hero = Hero({10, 10});  // far away: only its vertical velocity matters
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zone->repeatDamage = c.repeat;
        zone->deadDamageToPlayer = c.mode;
        zone->Damage = c.damage;
        hero.vy = c.heroVy;
        // Switching the zone off and on arms it again, so no case inherits a spent single shot
        // from the one before.
        zoneObject->SetActive(false);
        zoneObject->SetActive(true);
        // The victim has a Target on any layer, so in the ground case it is the layer mask that
        // spares it, not a missing receiver.
        Target& enemy = Enemy({0.5f, 0}, c.layer);
        Seconds(1);
        EXPECT_GE(enemy.hits.size(), c.minHits);
        EXPECT_LE(enemy.hits.size(), c.maxHits);
        for (const Hit& h : enemy.hits) {
            EXPECT_EQ(h.damage, c.damage);
            EXPECT_EQ(h.instigator, zoneObject);
        }
        world.Destroy(&enemy.GetObject());
        // Destruction is deferred, so a frame must pass to clear the old enemy before another is
        // placed on the same spot.
        Frames(1);
    }
}

// The enemy never leaves the zone: reactivation alone is enough for a second hit, with no need to
// step out and back in.
TEST_F(TargetZone, ASingleShotIsArmedAgainByReactivation) {
    zone->repeatDamage = false;
    Target& enemy = Enemy({0, 0});
    Seconds(1);
    ASSERT_EQ(enemy.hits.size(), 1u);
    zoneObject->SetActive(false);
    zoneObject->SetActive(true);
    Seconds(1);
    EXPECT_EQ(enemy.hits.size(), 2u);
}

TEST_F(TargetZone, TheHeroIsPushedAndOthersAreNotAndTheOwnerIsNamed) {
    engine::Object* owner = world.CreateObject("Lava owner");
    // When Owner is set, victims see it as the instigator in place of the zone object.
    zone->Owner = owner;
    zone->pushTargetForce = {0, 8};
    // A single shot keeps the counts exact: one hit and one push, however long the hero stays.
    zone->repeatDamage = false;
    FakeHero& hero = Hero({1, 0});
    Seconds(0.5f);
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].instigator, owner);
    ASSERT_EQ(hero.forces.size(), 1u);
    EXPECT_EQ(hero.forces[0], (Vec2{0, -8}));  // standing: pushed down, as the convention says
}

// --- KillPlayerOnTouch ----------------------------------------------------------------------

class KillZone : public CombatWorld {
protected:
    KillZone() {
        pit = Block({0, 0}, {4, 1}, 0, true)->AddComponent<KillPlayerOnTouch>();
        // The components get their first frame before the state is set to Playing. The tests later
        // read a hero's death from the state leaving Playing.
        world.Step(kDt);
        game->State = GameManager::GameState::Playing;
    }
    KillPlayerOnTouch* pit = nullptr;
};

TEST_F(KillZone, TheHeroDiesUnlessGodModeLetsItThroughOrItIsNotPlaying) {
    struct Case {
        const char* name;
        bool passes, playing, dies;
    };
    const Case cases[] = {
        {"in play", false, true, true},
        {"god mode passing through", true, true, false},
        {"not playing", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A death in an earlier case has moved the state on, so it must be put back or the next
        // check would start out wrong.
        game->State = GameManager::GameState::Playing;
        // At x 5 the hero is clear of the pit, whose edge is at x 2, so its flags are in place
        // before the first touch.
        FakeHero& hero = Hero({5, 0});
        hero.passes = c.passes;
        hero.playing = c.playing;
        Frames(2);
        hero.GetObject().GetTransform().SetPosition({0, 0, 0});
        Frames(2);
        EXPECT_EQ(game->State != GameManager::GameState::Playing, c.dies);
        // The hero's object stays active even when it dies, unlike the enemies that the pit
        // switches off in the next test.
        EXPECT_TRUE(hero.GetObject().ActiveSelf());
        world.Destroy(&hero.GetObject());
        Frames(1);
    }
}

TEST_F(KillZone, EnemiesAreRemovedOnlyWhenAskedAndOnlyIfDamageable) {
    Target& first = Enemy({0, 0});
    Frames(2);
    EXPECT_TRUE(first.GetObject().ActiveSelf()) << "killEnemies is off";
    // The spared enemy is replaced by a new one, so the contact under test begins after
    // killEnemies is turned on.
    world.Destroy(&first.GetObject());
    pit->killEnemies = true;
    Target& enemy = Enemy({0, 0});
    // The rock is on the enemy layer but has no damage receiver, which is what keeps it from being
    // removed.
    engine::Object* rock = Block({0.5f, 0}, {0.5f, 0.5f}, kEnemies, true);
    rock->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    Frames(2);
    EXPECT_FALSE(enemy.GetObject().ActiveSelf());
    EXPECT_TRUE(enemy.hits.empty()) << "removed, not damaged";
    EXPECT_TRUE(rock->ActiveSelf());
    // killAnything lifts the demand for a damage receiver and for the enemy layer: the crate has
    // neither and still goes.
    pit->killAnything = true;
    engine::Object* crate = Block({-0.5f, 0}, {0.5f, 0.5f}, kGround, true);
    crate->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    Frames(2);
    EXPECT_FALSE(crate->ActiveSelf());
}

// --- SmartDamageObject ----------------------------------------------------------------------

TEST_F(CombatWorld, ABarrelShowsTwoHitsBreaksOnTheThirdAndIgnoresAFourth) {
    engine::Object* barrel = Block({0, 0}, {1, 1}, kInteractive);
    auto* breakable = barrel->AddComponent<SmartDamageObject>();
    breakable->HurtEffect = EffectTemplate("Splinters");
    breakable->DestroyEffect = EffectTemplate("Debris");
    // The frame lets the component start; its health is checked as 50 before any damage is dealt.
    Frames(1);
    ASSERT_EQ(breakable->currentHealth, 50);
    breakable->TakeDamage(20, {}, nullptr, {});
    breakable->TakeDamage(20, {}, nullptr, {});
    EXPECT_EQ(CountNamed("Splinters"), 2);
    EXPECT_FALSE(barrel->IsPendingDestroy());
    // Health runs 50, 30, 10, -10. The blow that crosses zero breaks the barrel, and the remainder
    // is not clamped to 0.
    breakable->TakeDamage(20, {}, nullptr, {});
    EXPECT_TRUE(breakable->isDead);
    EXPECT_TRUE(barrel->IsPendingDestroy());
    // The barrel is marked for removal but still exists until the world steps, so a late hit can
    // reach it. It must neither lower the health to -30 nor spawn a second effect.
    breakable->TakeDamage(20, {}, nullptr, {});  // before removal
    EXPECT_EQ(CountNamed("Debris"), 1);
    EXPECT_EQ(breakable->currentHealth, -10);
}

TEST_F(CombatWorld, ABreakableThatIsDisabledOrCannotBeHitTakesNothing) {
    auto* breakable = Block({0, 0}, {1, 1}, kInteractive)->AddComponent<SmartDamageObject>();
    Frames(1);
    breakable->canBeHit = false;
    // 60 exceeds the full health of 50, so a hit that got through would show at once as a death.
    breakable->TakeDamage(60, {}, nullptr, {});
    // Hits are allowed again so that the second call is refused for the disabled component alone;
    // a direct call still reaches a disabled component.
    breakable->canBeHit = true;
    breakable->SetEnabled(false);
    breakable->TakeDamage(60, {}, nullptr, {});
    EXPECT_FALSE(breakable->isDead);
    EXPECT_EQ(breakable->currentHealth, 50);
}

}  // namespace
}  // namespace combat_test
