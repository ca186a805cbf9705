// The loop that drives a world frame by frame.
#pragma once

#include <functional>

namespace engine {
class World;
}

namespace harness {

struct LaunchOptions;

/// Called with the frame number (from 0) just before and just after each frame.
struct FrameHooks {
    std::function<void(int frame)> before;
    std::function<void(int frame)> after;
};

/// Real time for runs that measure it: the loop reads it and waits on it to hold the frame rate.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    /// Seconds since some fixed moment.
    virtual double Now() = 0;
    /// Returns at `seconds` on the Now() scale (at once when that moment has passed).
    virtual void WaitUntil(double seconds) = 0;
};

/// The machine's steady clock.
FrameClock& SteadyClock();

/// Runs frames until the frame budget is spent or a quit is requested. Runs with fixed frames
/// (LaunchOptions::FixedFrames) step each frame by 1/60 s, windowed ones then wait for the next
/// 60th of a second; other windowed runs step by the real time measured and hold the target
/// frame rate.
void RunFrameLoop(engine::World& world, const LaunchOptions& options, const FrameHooks& hooks = {},
                  FrameClock& clock = SteadyClock());

}  // namespace harness
