// Turns a target by fixed steps with a pause after each (a clock's hand, a gear that ticks).
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

class AutoRotateStep : public engine::Behaviour {
public:
    float delayOnStart = 0;
    /// Pause after each step, in seconds.
    float rate = 1;
    /// Degrees per step, counter-clockwise.
    float angleStep = 45;
    /// The turned transform; its own when unset.
    engine::Ref<engine::Transform> target;
    /// Steps per second: each step takes 1 / speedRotate seconds.
    float speedRotate = 10;

protected:
    void Start() override;

private:
    engine::Routine Turn();
};
