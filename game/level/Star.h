// Homing: moves its object straight toward the hero every frame (the magnet adds it to coins).
#pragma once

#include "engine/Component.h"

class Star : public engine::Behaviour {
public:
    /// Units per second.
    float speed = 2;

protected:
    void Update() override;
};
