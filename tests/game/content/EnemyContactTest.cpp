// Every shipped grounded enemy against the shipped hero, body to body: walking into one hurts
// and throws the hero back, coming down on its head stomps it unharmed, and a dead one is
// harmless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "combat/GiveDamageToPlayer.h"
#include "enemies/SmartEnemyGrounded.h"
#include "engine/Handle.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"
#include "player/Player.h"
#include "support/LogCapture.h"
#include "support/Paths.h"
#include "support/ShippedAssets.h"

namespace {

/// The templates of the configurable grounded enemy, as resource paths.
std::vector<std::string> GroundedEnemyTemplates() {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::AssetsDir() / "resources/Enemies")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("\"SmartEnemyGrounded\"") != std::string::npos)
            out.push_back("Enemies/" + entry.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

class EnemyContact : public testing_support::ShippedAssets, public testing::WithParamInterface<std::string> {
protected:
    EnemyContact() {
        testing_support::LogCapture quiet;
        const engine::LayerTable& layers = world.Layers();
        engine::Object* floor = world.CreateObject("Floor");
        floor->SetLayer(layers.NameToLayer("Ground"));
        floor->GetTransform().SetPosition(engine::Vec2{0, -0.5f});
        floor->AddComponent<engine::BoxCollider2D>()->size = {60, 1};
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->playerLayer = layers.GetMask({"Player"});
        game->enemyLayer = layers.GetMask({"Enemies"});
        game->groundLayer = layers.GetMask({"Ground"});
        // Far away until a test puts it somewhere.
        hero = world.Instantiate(*engine::LoadTemplate(world, "Characters/Balanced"), engine::Vec3{-20, 0.7f, 0},
                                 engine::Quat{})
                   ->GetComponent<Player>();
        // Walkers drop to the floor; flyers and swimmers stay in the air or the pool.
        world.Instantiate(*engine::LoadTemplate(world, "LevelMap/WaterPool"), engine::Vec3{0, 2.6f, 0}, engine::Quat{});
        const engine::Object* templ = engine::LoadTemplate(world, GetParam());
        if (templ) enemy = world.Instantiate(*templ, engine::Vec3{0, 1.5f, 0}, engine::Quat{})->GetComponent<SmartEnemyGrounded>();
        if (enemy) contact = enemy->GetComponent<GiveDamageToPlayer>();
        Frames(2);
        game->State = GameManager::GameState::Playing;
        hero->IPlay();
        // The contact's rate counts from game time 0.
        Frames(60);
    }

    void Frames(int n) {
        testing_support::LogCapture quiet;
        for (int i = 0; i < n; ++i) world.Step(1 / 60.0f);
    }
    engine::Bounds2D Body() const { return enemy->GetComponent<engine::BoxCollider2D>()->Bounds(); }
    /// Puts the hero's centre `dx` beside the enemy's, at height `y`.
    void PutHero(float dx, float y) {
        hero->GetTransform().SetPosition(engine::Vec3{enemy->GetTransform().Position().x + dx, y, 0});
        hero->velocity = {};
    }

    GameManager* game = nullptr;
    Player* hero = nullptr;
    engine::Ref<SmartEnemyGrounded> enemy;
    GiveDamageToPlayer* contact = nullptr;
};

TEST_P(EnemyContact, WalkingIntoTheBodyHurtsAndThrowsTheHeroBack) {
    ASSERT_TRUE(enemy);
    ASSERT_NE(contact, nullptr) << "the body does not hurt on contact";
    ASSERT_GT(contact->DamageToPlayer, 0);
    const int before = hero->Health;
    // Just left of its centre, level with it (or standing on the floor): the bodies overlap.
    PutHero(-0.4f, std::max((Body().min.y + Body().max.y) / 2, 0.7f));
    Frames(3);
    EXPECT_EQ(hero->Health, before - contact->DamageToPlayer);
    Frames(10);
    EXPECT_LT(hero->GetTransform().Position().x - enemy->GetTransform().Position().x, -0.6f)
        << "not thrown away from the body";
    EXPECT_EQ(enemy->currentHealth, enemy->health) << "walking into it is no stomp";
}

TEST_P(EnemyContact, ComingDownOnTheHeadStompsItUnharmed) {
    ASSERT_TRUE(enemy);
    ASSERT_NE(contact, nullptr);
    ASSERT_TRUE(contact->canBeKillOnHead);
    ASSERT_TRUE(contact->headPoint) << "no head point: a hero beside it would count as on top";
    const int before = hero->Health;
    // The hero's feet just inside the top of the body, its centre above the head point.
    PutHero(0, Body().max.y - 0.1f + 0.7f);
    ASSERT_GT(hero->GetTransform().Position().y, contact->headPoint->Position().y);
    Frames(2);
    EXPECT_EQ(hero->Health, before) << "a stomp hurt the hero";
    EXPECT_EQ(enemy->currentHealth, std::max(0, enemy->health - contact->damageOnHead));
    EXPECT_GT(hero->velocity.y, 0) << "the stomp did not bounce the hero up";
}

TEST_P(EnemyContact, ADeadBodyIsHarmless) {
    ASSERT_TRUE(enemy);
    enemy->TakeDamage(10000, {0, 0}, nullptr, {0, 0, 0});
    Frames(1);
    const int before = hero->Health;
    PutHero(-0.4f, std::max((Body().min.y + Body().max.y) / 2, 0.7f));
    Frames(10);
    EXPECT_EQ(hero->Health, before);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EnemyContact, testing::ValuesIn(GroundedEnemyTemplates()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(info.param.find('/') + 1);
                         });

}  // namespace
