// Recordings: a run recorded in a window replays headless frame for frame, and a recording
// that cannot be written stops the run instead of being lost.
#include <gtest/gtest.h>

#include <string>

#include "engine/World.h"
#include "engine/cli/CliScene.h"
#include "harness/Session.h"
#include "support/TempDir.h"

namespace {

// Real time as a busy machine shows it: uneven frames, and no waiting.
class UnevenClock final : public harness::FrameClock {
public:
    double Now() override {
        static constexpr double kFrames[] = {0.023, 0.009, 0.031, 0.016, 0.012};
        now_ += kFrames[calls_++ % 5];
        return now_;
    }
    void WaitUntil(double) override {}

private:
    double now_ = 0;
    int calls_ = 0;
};

constexpr const char* kTrace = "CliWalker.transform.position,CliWalker.verticalSpeed,CliWalker.jitter";

class Recording : public cli_test::CliRun {
protected:
    // Runs the test scene with these options and returns the trace, or "error: ...".
    static std::string RunWith(const harness::LaunchOptions& options, harness::FrameClock& clock) {
        engine::Random::Seed(options.seed);
        engine::World world;
        BuildScene(world);
        std::ostringstream out;
        std::string error;
        auto session = harness::Session::Prepare(world, options, out, error);
        if (!session) return "error: " + error;
        session->Run(clock);
        return out.str();
    }
    testing_support::TempDir dir;
};

TEST_F(Recording, AWindowedRecordingReplaysHeadlessFrameForFrame) {
    // The player walks and jumps in a window; the pump hears the keys as a device would send them.
    harness::LaunchOptions played;
    played.frames = 60;
    played.trace = kTrace;
    played.inputPath = dir.Write("played.txt", "3 down Right\n15 tap Space\n40 up Right\n").string();
    played.recordPath = (dir.Path() / "bug.txt").string();
    UnevenClock clock;
    const std::string original = RunWith(played, clock);
    ASSERT_EQ(original.rfind("error: ", 0), std::string::npos) << original;

    harness::LaunchOptions replay;
    replay.headless = true;
    replay.frames = 60;
    replay.trace = kTrace;
    replay.inputPath = played.recordPath;
    EXPECT_EQ(RunWith(replay, harness::SteadyClock()), original);
}

TEST_F(Recording, AFullDiskStopsTheRunBeforeFrameZero) {
    harness::LaunchOptions options;
    options.headless = true;
    options.frames = 5;
    options.recordPath = "/dev/full";
    EXPECT_EQ(RunWith(options, harness::SteadyClock()), "error: cannot write the recording /dev/full");
}

}  // namespace
