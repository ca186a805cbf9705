// A sensor that looks for the hero to one side of its owner (rays, a circle or a box).
#pragma once

namespace engine {
class Object;
}

class ITargetSensor {
public:
    virtual ~ITargetSensor() = default;
    /// The detected object, or null: `direction` 1 looks right, anything else left.
    virtual engine::Object* CheckTarget(int direction) = 0;
};
