// The combat templates as shipped: each loads cleanly, the pooled ones are in the gameplay scene's
// pool, and the heroes carry a working sword and dart thrower.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "combat/MeleeAttack.h"
#include "combat/RangeAttack.h"
#include "combat/SimpleProjectile.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/Project.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/Sprite.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

using testing_support::LogCapture;

// Loads the shipped combat and hero templates into a world and checks that they are usable. One
// test places each combat template; the other reads the heroes' sword and dart components straight
// from their templates, without creating a hero.
const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;

class CombatAssets : public testing_support::ShippedAssets {};

TEST_F(CombatAssets, EveryCombatTemplateLoadsAndPlacesWithoutComplaint) {
    // The lower bound keeps the test from passing when few or no templates are found.
    EXPECT_GE(PlaceEveryTemplateOf("Combat", 50, 50, 1), 25);
}

TEST_F(CombatAssets, TheHeroesThrowRealDartsAndSwingARealSword) {
    for (const char* hero : {"Characters/Balanced", "Characters/Swift", "Characters/Heavy"}) {
        SCOPED_TRACE(hero);
        const engine::Object* templ = engine::LoadTemplate(world, hero);
        ASSERT_NE(templ, nullptr);
        const auto* sword = templ->GetComponent<MeleeAttack>();
        const auto* darts = templ->GetComponent<RangeAttack>();
        ASSERT_NE(sword, nullptr);
        ASSERT_NE(darts, nullptr);
        EXPECT_TRUE(sword->MeleePoint);
        EXPECT_GT(sword->damageToGive, 0);
        // Without this layer in its mask the sword would pass over interactive objects such as
        // bullets and fireballs.
        EXPECT_TRUE(sword->CollisionMask.Contains(world.Layers().NameToLayer("Interactive")));
        EXPECT_TRUE(darts->FirePoint);
        // These two stop the test if a dart is absent, because the lines below look inside both.
        ASSERT_TRUE(darts->Projectile);
        ASSERT_TRUE(darts->ProjectilePower);
        EXPECT_NE(darts->Projectile->GetComponent<SimpleProjectile>(), nullptr);
        // This is the burst a power dart leaves when it ends.
        EXPECT_TRUE(darts->ProjectilePower->GetComponent<SimpleProjectile>()->newBulletEffect);
    }
}

}  // namespace
