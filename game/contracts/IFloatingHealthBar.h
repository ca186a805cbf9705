// The small health bar that floats over an enemy or a boss, as its owner drives it.
#pragma once

#include "engine/Vector.h"

namespace engine {
class Transform;
}

class IFloatingHealthBar {
public:
    virtual ~IFloatingHealthBar() = default;
    /// Follows `follow` at `offsetFromTarget`.
    virtual void Init(engine::Transform& follow, engine::Vec3 offsetFromTarget) = 0;
    /// Shows the bar at `fraction` of full; at 0 the bar goes.
    virtual void UpdateValue(float fraction) = 0;
};
