// Game time, frame time and the time scale of the running world.
#pragma once

#include <cstdint>

namespace engine {

/// The clock the frame loop advances.
struct Clock {
    float time = 0;               ///< Game time in seconds, scaled, continuous across scene loads.
    float deltaTime = 0;          ///< This frame's scaled time; 0 while the time scale is 0.
    float unscaledDeltaTime = 0;  ///< This frame's real time, clamped to maxDeltaTime.
    float unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  ///< One physics step.
    float maxDeltaTime = 0.1f;     ///< Longer frames (a load, a stall) are clamped to this.
    int maxStepsPerFrame = 5;
    std::uint64_t frameCount = 0;
};

/// The frame time of runs without a window and of the tests: one frame at 60 Hz.
inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

/// Shortcuts to the current world's clock.
namespace Time {
float GameTime();
float DeltaTime();
float UnscaledDeltaTime();
float FixedDeltaTime();
float TimeScale();
/// Sets the time scale; 0 pauses the game (scaled waits and physics stop, updates go on).
void SetTimeScale(float scale);
std::uint64_t FrameCount();
}  // namespace Time

}  // namespace engine
