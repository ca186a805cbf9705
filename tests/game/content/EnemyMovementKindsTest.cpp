// The shipped enemies that do not simply walk: the paratrooper floating down under its canopy,
// the flying gunner that ignores gravity and walls and shoots from the air, the swimmer kept
// inside its pool. Each against the shipped hero on a small floor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/EnemyMeleeAttack.h"
#include "enemies/SmartEnemyGrounded.h"
#include "engine/Handle.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"
#include "player/Player.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"

namespace {

class EnemyMovementKinds : public testing_support::ShippedAssets {
protected:
    EnemyMovementKinds() {
        testing_support::LogCapture quiet;
        const engine::LayerTable& layers = world.Layers();
        Block({0, -0.5f}, {60, 1});
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->playerLayer = layers.GetMask({"Player"});
        game->enemyLayer = layers.GetMask({"Enemies"});
        game->groundLayer = layers.GetMask({"Ground"});
        hero = world.Instantiate(*engine::LoadTemplate(world, "Characters/Balanced"), engine::Vec3{-25, 0.7f, 0},
                                 engine::Quat{})
                   ->GetComponent<Player>();
        Frames(2);
        game->State = GameManager::GameState::Playing;
        hero->IPlay();
    }

    void Block(engine::Vec2 centre, engine::Vec2 size) {
        engine::Object* o = world.CreateObject("Block");
        o->SetLayer(world.Layers().NameToLayer("Ground"));
        o->GetTransform().SetPosition(centre);
        o->AddComponent<engine::BoxCollider2D>()->size = size;
    }
    SmartEnemyGrounded& Place(const std::string& path, engine::Vec3 at) {
        engine::Object* o = world.Instantiate(*engine::LoadTemplate(world, path), at, engine::Quat{});
        return *o->GetComponent<SmartEnemyGrounded>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1 / 60.0f);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
    void PutHero(float x, float feet) { hero->GetTransform().SetPosition(engine::Vec3{x, feet + 0.7f, 0}); }
    float X(const engine::Component& c) const { return c.GetTransform().Position().x; }
    float Y(const engine::Component& c) const { return c.GetTransform().Position().y; }

    GameManager* game = nullptr;
    Player* hero = nullptr;
};

TEST_F(EnemyMovementKinds, TheParatrooperFloatsDownUnderItsCanopyAndPacksItOnLanding) {
    SmartEnemyGrounded& trooper = Place("Enemies/Paratrooper", {0, 6, 0});
    ASSERT_TRUE(trooper.parachuteObj);
    Frames(1);
    EXPECT_TRUE(trooper.isParachute);
    EXPECT_TRUE(trooper.parachuteObj->ActiveSelf()) << "the canopy is not shown";
    Seconds(1);
    // A free fall drops 17 units in a second; the canopy holds it to a couple.
    const float fallen = 6 - Y(trooper);
    EXPECT_GT(fallen, 1.0f) << "it hangs in the air";
    EXPECT_LT(fallen, 3.0f) << "the canopy does not slow it";
    Seconds(3);
    EXPECT_NEAR(Y(trooper), 0, 0.05f) << "not on the floor";
    EXPECT_FALSE(trooper.isParachute);
    EXPECT_FALSE(trooper.parachuteObj->ActiveSelf()) << "the canopy stays out after landing";
    const float landedAt = X(trooper);
    Seconds(1.5f);
    EXPECT_NE(X(trooper), landedAt) << "it does not patrol once down";
}

TEST_F(EnemyMovementKinds, TheParatrooperTurnsToTheHeroOnTheWayDown) {
    PutHero(-4, 0);
    SmartEnemyGrounded& trooper = Place("Enemies/Paratrooper", {0, 6, 0});
    Frames(2);
    EXPECT_FALSE(trooper.isFacingRight()) << "it faces away from the hero on its left";
}

TEST_F(EnemyMovementKinds, TheFlyingGunnerKeepsItsHeightAndFliesThroughWalls) {
    // A wall across its patrol, to the right of where it starts facing right.
    Block({1.5f, 3}, {0.5f, 8});
    SmartEnemyGrounded& gunner = Place("Enemies/HoverGunner", {0, 3, 0});
    EXPECT_EQ(gunner.enemyType, ENEMYTYPE::FLY);
    Seconds(2);
    EXPECT_NEAR(Y(gunner), 3, 0.01f) << "it falls";
    EXPECT_GT(X(gunner), 1.8f) << "the wall stopped it";
}

TEST_F(EnemyMovementKinds, TheFlyingGunnerSpotsTheHeroBelowAndShootsItFromTheAir) {
    // As the gameplay scene preloads them.
    world.Pool().Preload(*engine::LoadTemplate(world, "Combat/EnemyBullet"), 5);
    Seconds(2);  // its gun is ready
    SmartEnemyGrounded& gunner = Place("Enemies/HoverGunner", {0, 3.5f, 0});
    PutHero(3, 0);
    Seconds(3);
    ASSERT_TRUE(gunner.isPlayerDetected()) << "it never saw the hero below it";
    EXPECT_NEAR(Y(gunner), 3.5f, 0.5f) << "it came down to the floor";
    EXPECT_LT(hero->Health, hero->maxHealth) << "its zaps never hit";
}

TEST_F(EnemyMovementKinds, ASwimmerOutsideAPoolSaysWhichOne) {
    testing_support::LogCapture log;
    SmartEnemyGrounded& fish = Place("Enemies/Swimmer", {0, 2, 0});
    fish.GetObject().SetName("Pike by the bridge");
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "YOU NEED PLACE THIS: Pike by the bridge TO A WATER ZONE"));
}

TEST_F(EnemyMovementKinds, ASwimmerNeverLeavesItsPoolAfterAHeroOnTheBank) {
    // A pool dug into the floor: its bed 2 below the floor top, the water's top level with it.
    Block({-6, 0}, {4, 1});
    world.Instantiate(*engine::LoadTemplate(world, "LevelMap/WaterPool"), engine::Vec3{0, 0, 0}, engine::Quat{});
    SmartEnemyGrounded& fish = Place("Enemies/Swimmer", {0, -1.4f, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(fish.waterLimitUp, -1) << "a tile below the surface";
    // The hero on the bank just beyond the pool's edge: in sight, out of the water.
    PutHero(2.8f, 0);
    Seconds(4);
    ASSERT_TRUE(fish.isPlayerDetected());
    EXPECT_LE(Y(fish), fish.waterLimitUp + 0.05f) << "it rose out of the water";
    EXPECT_EQ(hero->Health, hero->maxHealth) << "it bit the hero from under the water";
}

TEST_F(EnemyMovementKinds, ASwimmerBitesAHeroWadingThroughItsPool) {
    world.Instantiate(*engine::LoadTemplate(world, "LevelMap/WaterPool"), engine::Vec3{0, 2, 0}, engine::Quat{});
    SmartEnemyGrounded& fish = Place("Enemies/Swimmer", {-1, 0.6f, 0});
    PutHero(1.2f, 0);
    Seconds(3);
    ASSERT_TRUE(fish.isPlayerDetected());
    EXPECT_LT(hero->Health, hero->maxHealth) << "its jaws never closed on the hero";
}

}  // namespace
