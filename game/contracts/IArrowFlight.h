// A physics-flown shot as the arc shooters see it: given its launch velocity after creation.
#pragma once

#include "engine/Vector.h"

class IArrowFlight {
public:
    virtual ~IArrowFlight() = default;
    /// Sets the body's gravity scale and velocity (called right after the shot is created).
    virtual void Init(engine::Vec2 velocityForce, float gravityScale) = 0;
};
