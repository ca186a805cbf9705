// Shortcuts from game code to the current world's clock.
#include "engine/Time.h"

#include "engine/World.h"

namespace engine::Time {

// The world is looked up on each call, so these follow a change of current world without anything
// to refresh.
float GameTime() { return World::Current().GetClock().time; }
float DeltaTime() { return World::Current().GetClock().deltaTime; }
float UnscaledDeltaTime() { return World::Current().GetClock().unscaledDeltaTime; }
float FixedDeltaTime() { return World::Current().GetClock().fixedDeltaTime; }
float TimeScale() { return World::Current().GetClock().timeScale; }
// Negative scales become 0, so -0.5 stops scaled time instead of running it backwards.
void SetTimeScale(float scale) { World::Current().GetClock().timeScale = scale < 0 ? 0 : scale; }
std::uint64_t FrameCount() { return World::Current().GetClock().frameCount; }

}  // namespace engine::Time
