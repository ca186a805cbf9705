// The boss templates as shipped: each loads and runs without complaint, and the final boss, set
// loose on a stand-in hero in a flat arena, goes through its whole attack order with its real
// clips: every attack kind is drawn, the clips' hooks fire the shots, and no attack stays stuck
// however often the boss is hit.
#include <gtest/gtest.h>

#include <set>

#include "bosses/BOSS_1.h"
#include "bosses/Boss1AttackOrder.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/bosses/BossWorld.h"
#include "gameflow/GameManager.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"

namespace {

using testing_support::LogCapture;

class BossTemplates : public testing_support::ShippedAssets {
protected:
    BossTemplates() {
        engine::Random::Seed(3);
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->playerLayer.bits = 1u << world.Layers().NameToLayer("Player");
        game->groundLayer.bits = 1u << world.Layers().NameToLayer("Ground");
        game->State = GameManager::GameState::Playing;
    }
    engine::Object* Box(engine::Vec2 centre, engine::Vec2 size, const char* layer, bool trigger) {
        engine::Object* o = world.CreateObject(layer);
        o->SetLayer(world.Layers().NameToLayer(layer));
        o->GetTransform().SetPosition({centre.x, centre.y, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        box->Refresh();
        return o;
    }
    /// Copies made of the template `name`, switched off or not.
    int Count(const std::string& name) const {
        int n = 0;
        for (engine::Object* o : world.AllObjects())
            if (o->Name() == name && !o->IsTemplate()) ++n;
        return n;
    }
    GameManager* game = nullptr;
};

TEST_F(BossTemplates, EachLoadsAndRunsWithoutComplaint) {
    Box({0, -0.5f}, {2000, 1}, "Ground", false);
    EXPECT_GE(PlaceEveryTemplateOf("Bosses", 40, 0, 30), 10);
}

TEST_F(BossTemplates, TheFinalBossGoesThroughEveryAttackWithItsRealClipsAndNeverSticks) {
    Box({0, -0.5f}, {60, 1}, "Ground", false);
    engine::Object* heroObject = Box({4, 0.7f}, {0.7f, 1.4f}, "Player", true);
    heroObject->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* hero = heroObject->AddComponent<boss_test::StandInHero>();
    const engine::Object* templ = engine::LoadTemplate(world, "Bosses/Warlord");
    ASSERT_NE(templ, nullptr);
    engine::Object* bossObject = world.Instantiate(*templ, engine::Vec3{0, 0, 0}, engine::Quat{});
    auto* boss = bossObject->GetComponent<BOSS_1>();
    auto* order = bossObject->GetComponent<Boss1AttackOrder>();
    ASSERT_TRUE(boss && order);
    EXPECT_EQ(boss->flyPoints.size(), 4u);
    EXPECT_EQ(boss->disappearPoints.size(), 3u);
    boss->health = boss->currentHealth = 1000000;
    boss->Play();
    std::set<Attacks> drawn;
    std::set<std::string> shots;
    int step = order->current, laps = 0;
    for (int frame = 0; frame < 60 * 240 && laps < 6; ++frame) {
        world.Step(1 / 60.0f);
        if (frame % 40 == 0) boss->TakeDamage(5, {0, 0}, heroObject, {0, 0, 0});
        // The hero keeps its place beside the boss and out of the punch.
        const engine::Vec3 at = bossObject->GetTransform().Position();
        heroObject->GetTransform().SetPosition({at.x + 4, 0.7f, 0});
        if (order->current != step) {
            drawn.insert(order->lastAttack);
            if (order->current == 0) ++laps;
            step = order->current;
        }
        for (const char* name : {"BossStone", "GroundFlame", "FallingRow", "TornadoEmitter", "Boomerang"})
            if (Count(name) > 0) shots.insert(name);
    }
    EXPECT_EQ(laps, 6) << "the order went round six times";
    for (Attacks a : {Attacks::ThrowStone, Attacks::SpeedAttack, Attacks::FallingObjAttack, Attacks::Disappear,
                      Attacks::FlyingAttack, Attacks::SuperAttack, Attacks::TornadoAttack, Attacks::FlyingThrow,
                      Attacks::FlyingSpreadBullet, Attacks::Boomerang, Attacks::None})
        EXPECT_TRUE(drawn.count(a)) << "attack " << static_cast<int>(a) << " never drawn";
    EXPECT_EQ(shots.size(), 5u) << "each attack's clip released its shot; seen: " << testing::PrintToString(shots);
    EXPECT_FALSE(boss->isDoingOtherAttacking());
    EXPECT_FALSE(hero->hits.empty()) << "the attacks reach the hero";
}

}  // namespace
