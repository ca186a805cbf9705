// The shipped enemies turned half a turn about the vertical axis, as they face left: the points
// they shoot, swing and look from go to the side they face, and their one-sided sensors see a
// hero in front of them, not one behind.
#include <gtest/gtest.h>

#include <string>

#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/SmartEnemyGrounded.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"

namespace {

class TurnedEnemy : public testing_support::ShippedAssets, public testing::WithParamInterface<const char*> {
protected:
    TurnedEnemy() {
        testing_support::LogCapture quiet;
        const engine::LayerTable& layers = world.Layers();
        engine::Object* floor = world.CreateObject("Floor");
        floor->SetLayer(layers.NameToLayer("Ground"));
        floor->GetTransform().SetPosition(engine::Vec2{0, -0.5f});
        floor->AddComponent<engine::BoxCollider2D>()->size = {60, 1};
        world.CreateObject("GameManager")->AddComponent<GameManager>();
        world.Instantiate(*engine::LoadTemplate(world, "LevelMap/WaterPool"), engine::Vec3{0, 1.5f, 0}, engine::Quat{});
        enemy = world.Instantiate(*engine::LoadTemplate(world, GetParam()), engine::Vec3{0, 0.3f, 0},
                                  engine::Quat::Euler({0, 180, 0}))
                    ->GetComponent<SmartEnemyGrounded>();
        world.Step(1 / 60.0f);
    }
    /// A hero-sized body on "Player", its feet at the enemy's feet, `dx` from it.
    engine::Object* HeroAt(float dx) {
        engine::Object* hero = world.CreateObject("Hero");
        hero->SetLayer(world.Layers().NameToLayer("Player"));
        hero->GetTransform().SetPosition(engine::Vec3{dx, 1.0f, 0});
        auto* box = hero->AddComponent<engine::BoxCollider2D>();
        box->size = {0.7f, 1.4f};
        box->isTrigger = true;
        world.Step(1 / 60.0f);
        return hero;
    }
    /// Where a child point of the enemy is, across from the enemy's own x.
    float Ahead(const engine::Transform* point) const {
        return point->Position().x - enemy->GetTransform().Position().x;
    }

    SmartEnemyGrounded* enemy = nullptr;
};

TEST_P(TurnedEnemy, ItsPointsGoToTheSideItFaces) {
    ASSERT_NE(enemy, nullptr);
    EXPECT_FALSE(enemy->isFacingRight());
    if (auto* range = enemy->GetComponent<EnemyRangeAttack>()) {
        ASSERT_TRUE(range->firePoint);
        EXPECT_LT(Ahead(range->firePoint.Get()), 0) << "the muzzle stays on the right";
    }
    if (auto* melee = enemy->GetComponent<EnemyMeleeAttack>()) {
        ASSERT_TRUE(melee->meleePoint);
        EXPECT_LT(Ahead(melee->meleePoint.Get()), 0) << "the blade strikes behind it";
    }
    if (auto* sensor = enemy->GetComponent<CheckTargetHelper>())
        if (sensor->checkPoint && sensor->checkPoint.Get() != &enemy->GetTransform())
            EXPECT_LE(Ahead(sensor->checkPoint.Get()), 0) << "it looks out of the back of its head";
}

// The enemies whose sensor looks ahead (a fan of rays or a box); the circles see all round.
using TurnedLookingEnemy = TurnedEnemy;

TEST_P(TurnedLookingEnemy, ItsSensorSeesTheHeroInFrontNotBehind) {
    ASSERT_NE(enemy, nullptr);
    auto* sensor = enemy->GetComponent<CheckTargetHelper>();
    ASSERT_NE(sensor, nullptr);
    ASSERT_NE(sensor->checkTargetType, CheckTargetHelper::CheckTargetType::Circle);
    engine::Object* behind = HeroAt(1.6f);
    EXPECT_EQ(sensor->CheckTarget(-1), nullptr) << "it sees the hero behind it";
    world.Destroy(behind);
    engine::Object* front = HeroAt(-1.6f);
    EXPECT_EQ(sensor->CheckTarget(-1), front) << "it misses the hero in front of it";
}

std::string TemplateName(const testing::TestParamInfo<const char*>& info) { return std::string(info.param).substr(8); }

INSTANTIATE_TEST_SUITE_P(Shipped, TurnedEnemy,
                         testing::Values("Enemies/Swordsman", "Enemies/Archer", "Enemies/Grenadier", "Enemies/Imp",
                                         "Enemies/Paratrooper", "Enemies/HoverGunner", "Enemies/Swimmer",
                                         "Enemies/Sentry", "Enemies/Summoner"),
                         TemplateName);
INSTANTIATE_TEST_SUITE_P(Shipped, TurnedLookingEnemy,
                         testing::Values("Enemies/Swordsman", "Enemies/Archer", "Enemies/Grenadier", "Enemies/Imp",
                                         "Enemies/Paratrooper"),
                         TemplateName);

}  // namespace
