// The sword's spark as the gameplay scene's pool holds it: made switched off, then switched on for
// each hit, it switches itself off when its crescent has popped, every time, at a size of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/Sprite.h"
#include "support/LogCapture.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;

TEST(PooledSwordSpark, SwitchesItselfOffOnceItsPopHasPlayedEachTimeItIsUsed) {
    engine::Resources::SetRoot(kAssets / "resources");
    engine::Art::Clear();
    {
        engine::World world;
        testing_support::LogCapture log;
        const engine::Object* templ = engine::LoadTemplate(world, "Combat/SwordSpark");
        ASSERT_NE(templ, nullptr);
        engine::Object* spark = world.Instantiate(*templ, engine::Vec3{}, engine::Quat{});
        spark->SetActive(false);  // as the pool keeps it
        world.Step(1 / 60.0f);
        for (int use = 0; use < 3; ++use) {
            SCOPED_TRACE(use);
            spark->SetActive(true);
            for (int i = 0; i < 12; ++i) world.Step(1 / 60.0f);  // 0.2 s: the pop lasts 0.25 s
            EXPECT_TRUE(spark->ActiveSelf()) << "switched off before its pop was over";
            const float scale = spark->GetTransform().LocalScale().x;
            EXPECT_GE(scale, 0.85f);
            EXPECT_LE(scale, 1.15f);
            for (int i = 0; i < 6; ++i) world.Step(1 / 60.0f);
            EXPECT_FALSE(spark->ActiveSelf()) << "still on after its pop";
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
    }
    engine::Art::Clear();
    engine::Resources::SetRoot("assets/resources");
}

}  // namespace
