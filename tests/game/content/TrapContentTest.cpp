// The hazard templates as shipped: each loads, is placed and runs without a warning (a missing
// picture, clip, sound or a broken reference); no laser kills a full-health hero outright; every
// flame's burst ends by calling Stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/data/TemplateLibrary.h"
#include "support/ShippedAssets.h"
#include "traps/FlameFire.h"
#include "traps/LaserObstacle.h"

namespace {

const std::filesystem::path kTraps = std::filesystem::path(DARTFALL_ASSETS_DIR) / "resources" / "Traps";
/// The least health a hero starts a level with.
constexpr int kHeroHealth = 100;

class TrapAssets : public testing_support::ShippedAssets {};

TEST_F(TrapAssets, EveryTemplatePlacesAndRunsWithoutComplaint) {
    EXPECT_GE(PlaceEveryTemplateOf("Traps", 8, 20, 240), 10);
}

TEST_F(TrapAssets, LasersHurtWithoutKillingAFullHealthHeroAtOnce) {
    int lasers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kTraps)) {
        const std::string path = "Traps/" + entry.path().stem().string();
        const engine::Object* templ = engine::LoadTemplate(world, path);
        ASSERT_NE(templ, nullptr) << path;
        engine::Object* copy = world.InstantiateInactive(*templ);
        for (const LaserObstacle* laser : copy->GetComponentsInChildren<LaserObstacle>(true)) {
            ++lasers;
            EXPECT_GT(laser->damage, 0) << path;
            EXPECT_LT(laser->damage, kHeroHealth) << path << ": one frame in the beam kills";
        }
    }
    EXPECT_GE(lasers, 2);
}

TEST_F(TrapAssets, FlameBurstsEndByThemselves) {
    const engine::Object* templ = engine::LoadTemplate(world, "Traps/FlameJet");
    ASSERT_NE(templ, nullptr);
    engine::Object* jet = world.Instantiate(*templ, engine::Vec3{0, 0, 0}, engine::Quat{});
    auto* flame = jet->GetComponent<FlameFire>();
    ASSERT_NE(flame, nullptr);
    for (int i = 0; i < static_cast<int>((flame->fireRate + 0.1f) * 60); ++i) world.Step(1 / 60.0f);
    ASSERT_TRUE(flame->isFiring) << "no burst after fireRate";
    for (int i = 0; i < 150 && flame->isFiring; ++i) world.Step(1 / 60.0f);
    EXPECT_FALSE(flame->isFiring) << "the burst clip never called Stopped";
}

}  // namespace
