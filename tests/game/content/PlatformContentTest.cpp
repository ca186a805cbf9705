// The platform templates as shipped: each loads, is placed and runs a second without a warning
// (a missing picture, clip, sound or a broken reference), and the moving ones really move.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/data/Project.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/Sprite.h"
#include "level/PlatformControllerNEW.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

using testing_support::LogCapture;

// A table of template paths drives one test per platform. Each template is loaded, placed at (10,
// 20) and stepped while the log is captured; one without a platform controller is finished at that
// point. For the others the drawn line is compared with the waypoints, and the distance from the
// first waypoint tells whether the platform set off as its table entry says.
const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;

struct PlatformCase {
    const char* path;
    bool moves;  ///< A platform that sets off by itself.
};

// GoogleTest finds this by its name and uses it to show the parameter by its path instead of as
// raw bytes.
void PrintTo(const PlatformCase& c, std::ostream* out) { *out << c.path; }

const PlatformCase kPlatforms[] = {
    {"Platforms/MovingPlatform", true},  {"Platforms/CrumblingPlatform", false}, {"Platforms/BridgePlank", false},
    {"Platforms/BridgePlankTimed", false}, {"Platforms/Spring", false},         {"Platforms/BlinkingLedges", false},
    {"Platforms/LeverPlatform", false},  {"Platforms/PushBox", false},
};

class PlatformAssets : public testing_support::ShippedAssets, public testing::WithParamInterface<PlatformCase> {};

TEST_P(PlatformAssets, LoadsPlacesAndRunsWithoutComplaint) {
    const PlatformCase& c = GetParam();
    // Opened before the load, so warnings from loading and placing count as well as those from
    // running.
    LogCapture log;
    const engine::Object* templ = engine::LoadTemplate(world, c.path);
    ASSERT_NE(templ, nullptr);
    engine::Object* placed = world.Instantiate(*templ, engine::Vec3{10, 20, 0}, engine::Quat{});
    ASSERT_NE(placed, nullptr);
    // 150 steps of 1/60 s make 2.5 s of game time.
    for (int i = 0; i < 150; ++i) world.Step(1 / 60.0f);
    EXPECT_EQ(Problems(log), "");

    const auto* platform = placed->GetComponentInChildren<PlatformControllerNEW>();
    if (!platform) return;
    EXPECT_GE(platform->globalWaypoints.size(), 2u) << "the platform found no markers under its Paths";
    const engine::Vec3 start = platform->globalWaypoints.front();
    // The chain is drawn from marker to marker where the platform was placed.
    const auto* chain = platform->GetObject().GetComponent<engine::LineRenderer>();
    ASSERT_NE(chain, nullptr) << "the platform draws no path line";
    // Fatal, because the loop below uses the line's point count to index the waypoints.
    ASSERT_EQ(chain->PositionCount(), static_cast<int>(platform->globalWaypoints.size()));
    for (int i = 0; i < chain->PositionCount(); ++i) {
        EXPECT_NEAR(chain->GetPosition(i).x, platform->globalWaypoints[static_cast<size_t>(i)].x, 1e-4f) << "point " << i;
        EXPECT_NEAR(chain->GetPosition(i).y, platform->globalWaypoints[static_cast<size_t>(i)].y, 1e-4f) << "point " << i;
    }
    // Straight-line distance from the first waypoint, not the length of the way covered.
    const float travelled = (platform->GetTransform().Position() - start).Magnitude();
    if (c.moves)
        EXPECT_GT(travelled, 0.5f) << "the platform did not set off";
    else
        EXPECT_LT(travelled, 0.01f) << "the platform set off before its lever was hit";
}

INSTANTIATE_TEST_SUITE_P(Content, PlatformAssets, testing::ValuesIn(kPlatforms),
                         [](const testing::TestParamInfo<PlatformCase>& info) {
                             // Test names may not hold a slash, so "Platforms/PushBox" becomes
                             // "PushBox". Two paths with the same last part would clash.
                             return std::filesystem::path(info.param.path).filename().string();
                         });

}  // namespace
