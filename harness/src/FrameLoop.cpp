// The frame loop with its frame-rate limiter.
#include "harness/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "harness/LaunchOptions.h"

namespace harness {
namespace {

class Steady final : public FrameClock {
public:
    double Now() override { return std::chrono::duration<double>(Clock::now() - start_).count(); }
    void WaitUntil(double seconds) override {
        std::this_thread::sleep_until(start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_ = Clock::now();
};

}  // namespace

FrameClock& SteadyClock() {
    static Steady clock;
    return clock;
}

void RunFrameLoop(engine::World& world, const LaunchOptions& options, const FrameHooks& hooks, FrameClock& clock) {
    const bool fixed = options.FixedFrames();
    double last = clock.Now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (engine::Device::QuitRequested()) break;
        if (hooks.before) hooks.before(frame);
        const double now = options.headless ? last : clock.Now();
        world.Step(fixed ? engine::kHeadlessFrameTime : static_cast<float>(now - last));
        last = now;
        if (hooks.after) hooks.after(frame);
        if (options.headless) continue;
        // Per-frame behaviours (fixed steps per frame) assume the target rate: hold it. Fixed
        // frames are held at their own rate, so a recorded run plays at its real speed.
        const int fps = fixed ? static_cast<int>(1 / engine::kHeadlessFrameTime + 0.5f) : engine::Device::TargetFrameRate();
        if (fps > 0) clock.WaitUntil(now + 1.0 / fps);
    }
}

}  // namespace harness
