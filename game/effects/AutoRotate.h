// Spins its object about its own z axis (windmill sails, saws, darts in flight).
#pragma once

#include "engine/Component.h"

class AutoRotate : public engine::Behaviour {
public:
    /// Degrees per second, counter-clockwise.
    float speed = 100;

protected:
    void Update() override;
};
