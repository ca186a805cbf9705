// World points and screen pixels through the main camera, for texts that follow the world.
#pragma once

#include <optional>

#include "engine/Vector.h"

namespace engine {

/// Screen pixels (top-left origin, y down) of a world point; none without a main camera.
std::optional<Vec2> WorldToScreenPoint(Vec3 world);
/// The world point (z = 0) under a screen pixel; none without a main camera.
std::optional<Vec3> ScreenToWorldPoint(Vec2 screen);
/// The world point under the pointer last seen by the interface; none without either.
std::optional<Vec3> PointerWorldPoint();

}  // namespace engine
