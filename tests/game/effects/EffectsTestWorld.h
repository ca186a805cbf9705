// Stepping a test world by whole frames of exactly 1/60 s.
#pragma once

#include "engine/World.h"

namespace effects_test {

inline constexpr float kFrame = 1 / 60.0f;

inline void Frames(engine::World& world, int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
}

inline void Seconds(engine::World& world, float seconds) { Frames(world, static_cast<int>(seconds * 60 + 0.5f)); }

}  // namespace effects_test
