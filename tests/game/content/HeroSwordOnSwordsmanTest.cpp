// The shipped hero's sword against the shipped swordsman, face to face on flat ground: the hero
// presses the sword key as a player does, and the swordsman answers with its own blade.
#include <gtest/gtest.h>

#include <filesystem>

#include "combat/MeleeAttack.h"
#include "enemies/SmartEnemyGrounded.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/Project.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "gameflow/GameManager.h"
#include "player/Player.h"
#include "support/LogCapture.h"
#include "support/SceneTest.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

using testing_support::FramesIn;

const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;
// A player's pace on the sword key: a press every 12 frames.
constexpr int kFramesBetweenPresses = 12;

class HeroSwordOnSwordsman : public testing_support::SceneTest {
protected:
    HeroSwordOnSwordsman() {
        testing_support::LogCapture quiet;
        engine::LoadProject(world, kAssets / "scenes.json");
        engine::Resources::SetRoot(kAssets / "resources");
        engine::Art::Clear();
        const engine::LayerTable& layers = world.Layers();
        engine::Object* floor = world.CreateObject("Floor");
        floor->SetLayer(layers.NameToLayer("Ground"));
        floor->GetTransform().SetPosition(engine::Vec2{0, -0.5f});
        floor->AddComponent<engine::BoxCollider2D>()->size = {60, 1};
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->playerLayer = layers.GetMask({"Player"});
        game->enemyLayer = layers.GetMask({"Enemies"});
        game->groundLayer = layers.GetMask({"Ground"});

        // Where the hero stood in level 6 when the sword was seen to do nothing.
        engine::Object* heroObject =
            world.Instantiate(*engine::LoadTemplate(world, "Characters/Balanced"), engine::Vec3{8.62f, 0.7f, 0}, engine::Quat{});
        hero = heroObject->GetComponent<Player>();
        sword = heroObject->GetComponent<MeleeAttack>();
        // Turned about to face the hero, as it walks up from the right.
        engine::Object* swordsmanObject = world.Instantiate(*engine::LoadTemplate(world, "Enemies/Swordsman"),
                                                            engine::Vec3{9.81f, 0, 0}, engine::Quat::Euler({0, 180, 0}));
        swordsman = swordsmanObject->GetComponent<SmartEnemyGrounded>();
        Frames(2);
        game->State = GameManager::GameState::Playing;
        hero->IPlay();
    }
    ~HeroSwordOnSwordsman() override {
        engine::Art::Clear();
        engine::Resources::SetRoot("assets/resources");
    }

    /// Presses the sword key at a player's pace for `seconds`; true once the swordsman was seen
    /// dead (it is cleared away a while after).
    bool KeepSwinging(float seconds) {
        bool died = false;
        for (int frame = 0; frame < FramesIn(seconds); ++frame) {
            if (frame % kFramesBetweenPresses == 0) hero->MeleeAttack();
            Frames(1);
            if (!swordsman || swordsman->enemyState == ENEMYSTATE::DEATH) died = true;
        }
        return died;
    }

    GameManager* game = nullptr;
    Player* hero = nullptr;
    MeleeAttack* sword = nullptr;
    engine::Ref<SmartEnemyGrounded> swordsman;
};

TEST_F(HeroSwordOnSwordsman, TheTemplatesFaceEachOtherWithinTheSwordsReach) {
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(sword, nullptr);
    ASSERT_TRUE(swordsman);
    EXPECT_FALSE(swordsman->isFacingRight());
    EXPECT_EQ(swordsman->currentHealth, 100);
}

// The swordsman's blade landing between the press and the sword's hit frame cut the swing, its
// clip never ended the combo, and every later press was refused: the hero stood still while the
// swordsman cut it down.
TEST_F(HeroSwordOnSwordsman, ASwingCutByAHurtLeavesTheSwordReady) {
    ASSERT_TRUE(swordsman);
    hero->MeleeAttack();
    Frames(3);
    hero->TakeDamage(20, {0, 0}, &swordsman->GetObject(), {0, 0, 0});
    Frames(1);
    EXPECT_EQ(sword->CurrentCombo(), 0) << "the cut swing left the combo running";
    // The player keeps pressing through the hurt.
    Frames(5);
    hero->MeleeAttack();
    Frames(FramesIn(0.6f));
    KeepSwinging(0.5f);
    EXPECT_LT(swordsman->currentHealth, 100) << "the sword swings no more after a hurt";
}

TEST_F(HeroSwordOnSwordsman, TheSwordCutsTheSwordsmanDownBeforeItsBladeFinishesTheHero) {
    ASSERT_TRUE(swordsman);
    EXPECT_TRUE(KeepSwinging(4)) << "the swordsman still stands";
    EXPECT_GT(hero->Health, 0);
}

// Presses during the recoil counted the combo up to its last hit with no swing to play it: the
// recoil led back to the idle pose, which only started a swing on the first hit, so no swing and
// no end of combo came, and every press was refused until the next hurt. With the swordsman's
// blade landing about once a second, the hero's sword seldom swung at all.
TEST_F(HeroSwordOnSwordsman, PressesDuringTheRecoilStillSwingTheSwordOnceItEnds) {
    ASSERT_TRUE(swordsman);
    hero->TakeDamage(20, {0, 0}, &swordsman->GetObject(), {0, 0, 0});
    // Two presses well inside the 0.35 s recoil.
    Frames(3);
    hero->MeleeAttack();
    Frames(9);
    hero->MeleeAttack();
    EXPECT_EQ(sword->CurrentCombo(), 2);
    Frames(FramesIn(1.2f));
    EXPECT_LT(swordsman->currentHealth, 100) << "the presses during the recoil swung no sword";
    EXPECT_EQ(sword->CurrentCombo(), 0) << "the combo stayed counted with no swing to end it";
}

}  // namespace
