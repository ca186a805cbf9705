// A world for scene tests, stepped at the headless frame time, with the test's log lines kept.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Time.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "support/LogCapture.h"

namespace testing_support {

/// The frames of the fixed frame time in `seconds`, to the nearest frame.
inline int FramesIn(float seconds) { return static_cast<int>(std::lround(seconds / engine::kHeadlessFrameTime)); }

/// Runs `n` frames of the fixed frame time.
inline void RunFrames(engine::World& world, int n) {
    for (int i = 0; i < n; ++i) world.Step(engine::kHeadlessFrameTime);
}

class SceneTest : public testing::Test {
protected:
    /// Runs `n` frames of 1/60 s.
    void Frames(int n) { RunFrames(world, n); }
    /// Runs the frames of `seconds`, to the nearest frame.
    void Seconds(float seconds) { Frames(FramesIn(seconds)); }
    /// Loads the scene at once and runs its first frame; false when it does not load.
    bool Load(const std::string& scene) {
        if (!world.Scenes().LoadNow(scene)) return false;
        Frames(1);
        return true;
    }

    /// The warnings and errors the test logged, one an indented line, for failure messages.
    static std::string Problems(const LogCapture& capture) {
        std::string out;
        for (const auto& e : capture.entries)
            if (e.level != engine::LogLevel::Info) out += "\n  " + e.message;
        return out;
    }

    /// A failed test shows the warnings and errors it logged.
    void TearDown() override {
        if (HasFailure() && !Problems(log).empty()) std::fprintf(stderr, "Logged:%s\n", Problems(log).c_str());
    }

    engine::World world;
    /// Every log line of the test; a capture made inside a test takes the lines while it lives.
    LogCapture log;
};

}  // namespace testing_support
