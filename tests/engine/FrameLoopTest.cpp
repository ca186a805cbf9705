// The headless frame loop: fixed frame times, the frame budget, quitting and the frame hooks.
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "harness/FrameLoop.h"
#include "harness/LaunchOptions.h"
#include "engine/World.h"

namespace {

// Thirty frames of 1/60 s make 0.5 s of game time, however long the run really takes. The
// tolerance absorbs the rounding of thirty float additions.
TEST(FrameLoop, HeadlessRunsExactlyTheFramesAskedAtFixedTime) {
    engine::Device::Reset();
    engine::World world;
    harness::LaunchOptions options;
    options.headless = true;
    options.frames = 30;
    harness::RunFrameLoop(world, options);
    EXPECT_EQ(world.GetClock().frameCount, 30u);
    EXPECT_NEAR(world.GetClock().time, 0.5f, 1e-4f);
}

// The request is made during the Update of frame 1. That frame still completes and is counted, and
// no second one begins, hence a count of 1.
TEST(FrameLoop, QuitRequestEndsTheLoop) {
    struct Quitter : engine::Behaviour {
        void Update() override { engine::Device::RequestQuit(); }
    };
    engine::Device::Reset();
    engine::World world;
    world.CreateObject()->AddComponent<Quitter>();
    harness::LaunchOptions options;
    options.headless = true;
    harness::RunFrameLoop(world, options);  // unlimited frames: only the quit ends it
    EXPECT_EQ(world.GetClock().frameCount, 1u);
    // The quit flag belongs to Device and not to the world, so it would outlast this test and
    // could end the next loop early.
    engine::Device::Reset();
}

// Hooks receive a frame index starting at 0, while the clock counts finished steps. So for index 1
// the first hook sees a count of 1 and the second sees 2: the step lies between them.
TEST(FrameLoop, HooksRunAroundEachFrame) {
    engine::Device::Reset();
    engine::World world;
    harness::LaunchOptions options;
    options.headless = true;
    options.frames = 3;
    std::vector<std::string> calls;
    harness::RunFrameLoop(world, options,
                         {[&](int f) { calls.push_back("before" + std::to_string(f) + "@" +
                                                       std::to_string(world.GetClock().frameCount)); },
                          [&](int f) { calls.push_back("after" + std::to_string(f) + "@" +
                                                       std::to_string(world.GetClock().frameCount)); }});
    EXPECT_EQ(calls, (std::vector<std::string>{"before0@0", "after0@1", "before1@1", "after1@2", "before2@2", "after2@3"}));
}

}  // namespace
