// The command line and the headless frame loop.
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/FrameLoop.h"
#include "engine/World.h"

namespace {

struct ArgsCase {
    const char* name;
    std::vector<std::string> args;
    bool ok;
    const char* errorPart;  // for refused command lines
};

class LaunchArgs : public testing::TestWithParam<ArgsCase> {};

TEST_P(LaunchArgs, ParseOrExplain) {
    std::string error;
    auto options = engine::ParseLaunchOptions(GetParam().args, error);
    EXPECT_EQ(options.has_value(), GetParam().ok);
    if (!GetParam().ok) {
        EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchArgs,
                         testing::Values(ArgsCase{"Empty", {}, true, ""},
                                         ArgsCase{"Full", {"--headless", "--frames", "10", "--prefs", "p.db"}, true, ""},
                                         ArgsCase{"MissingValue", {"--frames"}, false, "needs a value"},
                                         ArgsCase{"NegativeFrames", {"--frames", "-3"}, false, "whole number"},
                                         ArgsCase{"TrailingJunk", {"--frames", "3x"}, false, "whole number"},
                                         ArgsCase{"Unknown", {"--fly"}, false, "--fly"},
                                         ArgsCase{"Screenshot", {"--headless", "--screenshot", "shot.png"}, true, ""},
                                         ArgsCase{"ScreenshotNotPng", {"--screenshot", "shot.jpg"}, false, ".png"},
                                         ArgsCase{"ScreenshotMissing", {"--screenshot"}, false, "needs a value"},
                                         ArgsCase{"ExportTypes", {"--export-tiled-types", "t.tiled-project"}, true, ""},
                                         ArgsCase{"ExportTypesMissing", {"--export-tiled-types"}, false, "needs a value"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameLoop, HeadlessRunsExactlyTheFramesAskedAtFixedTime) {
    engine::Device::Reset();
    engine::World world;
    engine::LaunchOptions options;
    options.headless = true;
    options.frames = 30;
    engine::RunFrameLoop(world, options);
    EXPECT_EQ(world.GetClock().frameCount, 30u);
    EXPECT_NEAR(world.GetClock().time, 0.5f, 1e-4f);
}

TEST(FrameLoop, QuitRequestEndsTheLoop) {
    struct Quitter : engine::Behaviour {
        void Update() override { engine::Device::RequestQuit(); }
    };
    engine::Device::Reset();
    engine::World world;
    world.CreateObject()->AddComponent<Quitter>();
    engine::LaunchOptions options;
    options.headless = true;
    engine::RunFrameLoop(world, options);  // unlimited frames: only the quit ends it
    EXPECT_EQ(world.GetClock().frameCount, 1u);
    engine::Device::Reset();
}

}  // namespace
