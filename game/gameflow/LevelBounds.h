// The part of the world a level map covers, for the camera limits.
#pragma once

#include <optional>

#include "engine/physics/Collider2D.h"

namespace engine {
class Object;
}

/// The world rectangle covered by the tile layers under `levelMap`; none when it has none.
std::optional<engine::Bounds2D> LevelBounds(engine::Object& levelMap);
