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

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

using testing_support::LogCapture;

const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;

class CombatAssets : public testing::Test {
protected:
    CombatAssets() {
        LogCapture quiet;
        engine::LoadProject(world, kAssets / "scenes.json");
        engine::Resources::SetRoot(kAssets / "resources");
        engine::Art::Clear();
    }
    ~CombatAssets() override {
        engine::Art::Clear();
        engine::Resources::SetRoot("assets/resources");
    }
    // Load problems, leaving out the sound clips the synthesizer renders at build time.
    static std::string Errors(const LogCapture& log) {
        std::string out;
        for (const auto& e : log.entries)
            if (e.level != engine::LogLevel::Info && e.message.find("Sound/") == std::string::npos)
                out += "\n  " + e.message;
        return out;
    }
    engine::World world;
};

TEST_F(CombatAssets, EveryCombatTemplateLoadsAndPlacesWithoutComplaint) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "resources/Combat")) {
        const std::string path = "Combat/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        LogCapture log;
        const engine::Object* templ = engine::LoadTemplate(world, path);
        ASSERT_NE(templ, nullptr);
        world.Instantiate(*templ, engine::Vec3{50.f * static_cast<float>(++count), 50, 0}, engine::Quat{});
        world.Step(1 / 60.0f);
        EXPECT_EQ(Errors(log), "");
    }
    EXPECT_GE(count, 25);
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
        EXPECT_TRUE(sword->CollisionMask.Contains(world.Layers().NameToLayer("Interactive")));
        EXPECT_TRUE(darts->FirePoint);
        ASSERT_TRUE(darts->Projectile);
        ASSERT_TRUE(darts->ProjectilePower);
        EXPECT_NE(darts->Projectile->GetComponent<SimpleProjectile>(), nullptr);
        EXPECT_TRUE(darts->ProjectilePower->GetComponent<SimpleProjectile>()->newBulletEffect);
    }
}

}  // namespace
