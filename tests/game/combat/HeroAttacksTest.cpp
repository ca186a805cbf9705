// The hero's sword and darts, driven through the hero as the keys and buttons drive it.
#include <gtest/gtest.h>

#include "CombatWorld.h"
#include "combat/MeleeAttack.h"
#include "combat/RangeAttack.h"
#include "combat/SimpleProjectile.h"
#include "engine/animation/Animator.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GlobalValue.h"
#include "physics/Controller2D.h"
#include "player/Player.h"
#include "support/HeroAnimator.h"

namespace combat_test {
namespace {

// Throws darts and swings the sword with a real Player, then checks shots, hits, animator values
// and remaining stock. The constructor assembles the hero on a floor, lets its components start
// and puts it into play. Tests then go through Player, or call the attack components directly to
// isolate one rule. Dart stocks are static values in GlobalValue, so tests set them before
// throwing, and shots are found by scanning active objects by name.
class HeroAttacks : public CombatWorld {
protected:
    HeroAttacks() {
        Block({0, -0.5f}, {40, 1});
        dart = world.CreateTemplate("Dart");
        dart->AddComponent<SimpleProjectile>()->LayerCollision = Mask({kEnemies, kGround});
        power = world.CreateTemplate("Power dart");
        power->AddComponent<SimpleProjectile>()->LayerCollision = Mask({kEnemies, kGround});
        // Six copies of each dart cover the largest volley in these tests, a power throw of five.
        world.Pool().Preload(*dart, 6);
        world.Pool().Preload(*power, 6);

        engine::Object* o = world.CreateObject("Hero");
        o->SetLayer(kPlayer);
        // The hero's box is 2 high and the floor's top is at y 0, so a centre at y 1 stands
        // exactly on the ground.
        o->GetTransform().SetPosition({0, 1, 0});
        o->AddComponent<engine::BoxCollider2D>()->size = {1, 2};
        o->AddComponent<Controller2D>()->collisionMask = Mask({kGround});
        auto machine = testing_support::HeroAnimatorController();
        // The tests read range_attack and combo_ back from the animator, so both parameters are
        // added before the controller is handed over.
        for (const char* t : {"range_attack"}) machine->parameters.push_back({t, engine::AnimatorParameterType::Trigger, 0});
        machine->parameters.push_back({"combo_", engine::AnimatorParameterType::Int, 0});
        o->AddComponent<engine::Animator>()->SetController(machine);
        engine::Object* point = world.CreateObject("MeleePoint", &o->GetTransform());
        // The sword reaches 0.6 around this point, which lies near (0.8, 1) in the world; the
        // sweep test places its targets by that.
        point->GetTransform().SetLocalPosition({0.8f, 0, 0});
        sword = o->AddComponent<MeleeAttack>();
        sword->CollisionMask = Mask({kEnemies});
        sword->MeleePoint = &point->GetTransform();
        sword->areaSize = 0.6f;
        sword->damageToGive = 30;
        darts = o->AddComponent<RangeAttack>();
        darts->Projectile = dart;
        darts->ProjectilePower = power;
        darts->fireRate = 0.3f;
        player = o->AddComponent<Player>();
        player->allowMeleeAttack = true;
        player->allowRangeAttack = true;
        player->maxHealth = 100;
        Frames(2);
        // The components have had two frames to start before play begins. The second that follows
        // carries the clock well past the 0.3 s fire rate.
        player->IPlay();
        Seconds(1);
    }
    // Matches the template's name plus at most 8 further characters, so suffixed copies count. The
    // prefix is case-sensitive, so "Power dart" is not taken for "Dart", and idle pool copies are
    // skipped as inactive.
    std::vector<SimpleProjectile*> Flying(const engine::Object& templ) const {
        std::vector<SimpleProjectile*> out;
        for (engine::Object* o : world.AllObjects())
            if (o->Name().starts_with(templ.Name()) && o->ActiveSelf() && o->Name().size() <= templ.Name().size() + 8)
                if (auto* p = o->GetComponent<SimpleProjectile>()) out.push_back(p);
        return out;
    }

    engine::Object* dart = nullptr;
    engine::Object* power = nullptr;
    MeleeAttack* sword = nullptr;
    RangeAttack* darts = nullptr;
    Player* player = nullptr;
};

TEST_F(HeroAttacks, NormalThrowsSpendTheStockUnlessDartsAreFree) {
    struct Case {
        const char* name;
        int stock;
        bool unlimited, hideGUI;
        bool fired;
        int left;
    };
    // A throw costs one dart, 6 to 5. With the interface hidden or darts unlimited, an empty stock
    // still throws and stays at 0 instead of going negative.
    const Case cases[] = {
        {"no darts", 0, false, false, false, 0},
        {"the last dart", 1, false, false, true, 0},
        {"a full holder", 6, false, false, true, 5},
        {"no darts, but the interface is hidden", 0, false, true, true, 0},
        {"unlimited darts", 0, true, false, true, 0},
    };
    DefaultValue* defaults = world.CreateObject("Defaults")->AddComponent<DefaultValue>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->defaultBulletMax = c.unlimited;
        game->hideGUI = c.hideGUI;
        GlobalValue::Bullets(c.stock);
        Seconds(0.5f);
        // Clearing the next allowed time takes the rate limit out of play, leaving the stock rules
        // to decide.
        darts->nextFire = 0;
        player->RangeAttack(false);
        // The trigger is read before any frame runs, because an animator update may use it up.
        EXPECT_EQ(player->anim->GetBool("range_attack"), c.fired);
        EXPECT_EQ(GlobalValue::Bullets(), c.left);
        Frames(2);
        EXPECT_EQ(Flying(*dart).size(), c.fired ? 1u : 0u);
        for (SimpleProjectile* p : Flying(*dart)) p->GetObject().SetActive(false);
        // A trigger that no transition used would stay set and make a later case look as if it had
        // fired.
        player->anim->ResetTrigger("range_attack");
    }
}

TEST_F(HeroAttacks, TheRateLimitAndTheLastDart) {
    GlobalValue::Bullets(1);
    EXPECT_TRUE(darts->Fire(false));
    EXPECT_EQ(GlobalValue::Bullets(), 0);
    // 0.5 s is longer than the 0.3 s rate, so the refusal that follows can come only from the
    // empty stock.
    Seconds(0.5f);
    EXPECT_FALSE(darts->Fire(false)) << "the stock is empty";
    GlobalValue::Bullets(3);
    EXPECT_TRUE(darts->Fire(false));
    Seconds(0.1f);
    EXPECT_FALSE(darts->Fire(false)) << "inside the 0.3 s rate";
    // The stock went from 3 to 2 with the successful throw; the refused one cost nothing.
    EXPECT_EQ(GlobalValue::Bullets(), 2);
}

TEST_F(HeroAttacks, APowerThrowFansFiveDartsForOneAndTheTriplePickUpThreeForOne) {
    struct Case {
        const char* name;
        bool power, triple;
        std::vector<float> ys;
    };
    // The loop never undoes the triple pick-up, so a case added after that one would start with it
    // on. The values are the vertical parts of the directions, fanned in steps of 0.1 around
    // level.
    const Case cases[] = {
        {"a power throw", true, false, {0, 0.1f, -0.1f, 0.2f, -0.2f}},
        {"a normal throw after the triple pick-up", false, true, {0, 0.1f, -0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalValue::powerBullet(2);
        GlobalValue::Bullets(4);
        if (c.triple) player->SetTripleDarts();
        // Lets the 0.3 s rate expire after the previous case's throw.
        Seconds(0.5f);
        player->RangeAttack(c.power);
        Frames(1);
        const std::vector<SimpleProjectile*> thrown = Flying(c.power ? *power : *dart);
        ASSERT_EQ(thrown.size(), c.ys.size());
        std::vector<float> ys;
        for (SimpleProjectile* p : thrown) {
            ys.push_back(p->Direction.y);
            EXPECT_EQ(p->Owner.Get(), &player->GetObject());
            EXPECT_EQ(p->isPower, c.power);
            EXPECT_EQ(p->Damage, 30);
        }
        // The scan follows the world's object order, which need not be the throwing order, so both
        // lists are sorted before they are compared.
        std::sort(ys.begin(), ys.end());
        std::vector<float> expected = c.ys;
        std::sort(expected.begin(), expected.end());
        for (size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], expected[i], 1e-5f);
        // A volley costs one unit of one stock: a power throw takes power from 2 to 1 and leaves
        // the 4 darts, a triple throw takes darts from 4 to 3 and leaves the power.
        EXPECT_EQ(GlobalValue::powerBullet(), c.power ? 1 : 2);
        EXPECT_EQ(GlobalValue::Bullets(), c.power ? 4 : 3);
        for (SimpleProjectile* p : thrown) p->GetObject().SetActive(false);
    }
}

TEST_F(HeroAttacks, TheComboChainsTwoHitsAndRefusesAThirdUntilItEnds) {
    // The third press comes before the combo has ended, so the counter stays at 2 instead of
    // reaching 3 or starting over.
    const int expected[] = {1, 2, 2};
    for (int combo : expected) {
        player->MeleeAttack();
        EXPECT_EQ(sword->currentCombo, combo);
        EXPECT_EQ(player->anim->GetInteger("combo_"), combo);
    }
    // Ending the combo clears the counter and its animator copy together; after that a press
    // starts again at 1.
    sword->ComboEnd();
    EXPECT_EQ(sword->currentCombo, 0);
    EXPECT_EQ(player->anim->GetInteger("combo_"), 0);
    player->MeleeAttack();
    EXPECT_EQ(sword->currentCombo, 1);
}

TEST_F(HeroAttacks, TheSweepHurtsTheNearestOrEveryoneAndKnocksBulletsBack) {
    // Measured from the sword point, the centres are about 0.2 and 0.54 away. Both are within
    // reach, so distance decides which one a single-target sweep hurts.
    Target& near = Enemy({1, 1});
    Target& far = Enemy({1.3f, 1.2f});
    sword->pushObject = {3, 1};
    sword->Check4Hit();
    ASSERT_EQ(near.hits.size(), 1u);
    EXPECT_TRUE(far.hits.empty());
    EXPECT_EQ(near.hits[0].damage, 30);
    EXPECT_EQ(near.hits[0].force, (Vec2{3, 1}));
    EXPECT_EQ(near.hits[0].instigator, &player->GetObject());
    EXPECT_EQ(near.hits[0].point, (Vec3{0, 0, 0}));
    // With multiDamage on, the nearest target is hurt again along with the far one, hence 2 hits
    // against 1.
    sword->multiDamage = true;
    sword->Check4Hit();
    EXPECT_EQ(near.hits.size(), 2u);
    EXPECT_EQ(far.hits.size(), 1u);

    // The bullet lies on the enemy layer inside the sweep and has no Target. multiDamage is still
    // on, so the enemies nearby do not keep the sweep from reaching it.
    engine::Object* bulletObj = Block({0.8f, 0.6f}, {0.2f, 0.2f}, kEnemies, true);
    auto* bullet = bulletObj->AddComponent<SimpleProjectile>();
    bullet->LayerCollision = Mask({kPlayer});
    sword->Check4Hit();
    // A negative speed sends the bullet back along its own direction, and its mask gains the enemy
    // layer, so it can now strike the side it came from.
    EXPECT_EQ(bullet->Speed, -10);
    EXPECT_TRUE(bullet->LayerCollision.Contains(kEnemies));
    EXPECT_TRUE(bulletObj->ActiveSelf());
}

TEST_F(HeroAttacks, UpgradesAddTheWholePartOfTheirPower) {
    // The powers are stored before the new components get their first frame. The fixture's hero
    // has already started, so a second object is needed to see them picked up.
    GlobalValue::UpgradeItemPower("sword", 2.7f);
    GlobalValue::UpgradeItemPower("dart", 1.2f);
    engine::Object* o = world.CreateObject("Other hero");
    auto* other = o->AddComponent<MeleeAttack>();
    auto* otherDarts = o->AddComponent<RangeAttack>();
    Frames(1);
    // The fraction is cut off, not rounded: 2.7 adds 2, not 3, and 1.2 adds 1.
    EXPECT_EQ(other->extraDamage, 2);
    EXPECT_EQ(otherDarts->extraDamage, 1);
}

}  // namespace
}  // namespace combat_test
