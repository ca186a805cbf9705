// The finish flag: the hero's touch wins the level once; other objects do nothing.
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameflow/GameManager.h"
#include "level/GameFinishFlag.h"
#include "player/Player.h"
#include "support/SceneTest.h"

namespace {

// Builds a flag with a trigger area and a running game, then moves bodies onto it to see who can
// finish the level. The constructor runs one frame before it starts the game through
// GameManager::Instance. Mover makes either a crate or a hero, which differ only in name and in
// the Player component, so that component decides the outcome.
struct FinishFlagLevel : testing_support::SceneTest {
    engine::Object* flag = nullptr;

    FinishFlagLevel() {
        flag = world.CreateObject("Flag");
        flag->GetTransform().SetPosition({10, 0, 0});
        auto* area = flag->AddComponent<engine::BoxCollider2D>();
        area->size = {1, 2};
        area->isTrigger = true;
        flag->AddComponent<GameFinishFlag>();
        world.CreateObject("GameManager")->AddComponent<GameManager>();
        Frames(1);
        GameManager::Instance->StartGame();
    }

    // A body moved by its transform, as the hero and the enemies are.
    engine::Object* Mover(bool isHero) {
        engine::Object* o = world.CreateObject(isHero ? "Hero" : "Crate");
        o->AddComponent<engine::BoxCollider2D>();
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        if (isHero) o->AddComponent<Player>();
        return o;
    }
};

TEST_F(FinishFlagLevel, OnlyTheHeroFinishesTheLevelAndOnlyOnce) {
    // The crate has to be tried first: once the hero has finished the level, the state could no
    // longer show that the crate did nothing.
    engine::Object* crate = Mover(false);
    crate->GetTransform().SetPosition({10, 0, 0});
    Frames(3);
    EXPECT_EQ(GameManager::Instance->State, GameManager::GameState::Playing);
    // The component must still be there after the crate; its later removal is then due to the
    // hero.
    ASSERT_NE(flag->GetComponent<GameFinishFlag>(), nullptr);

    engine::Object* hero = Mover(true);
    hero->GetTransform().SetPosition({10, 0, 0});
    Frames(3);
    EXPECT_EQ(GameManager::Instance->State, GameManager::GameState::Finish);
    EXPECT_EQ(flag->GetComponent<GameFinishFlag>(), nullptr);  // removed; the flag object stays
    EXPECT_NE(world.Find("Flag"), nullptr);
}

}  // namespace
