// An endless pulse between two scales (pulsing arrows, glowing pick-ups).
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

class AutoScale : public engine::Behaviour {
public:
    engine::Vec3 scaleA{1, 1, 1};
    engine::Vec3 scaleB{1.2f, 1.2f, 1.2f};
    /// Rate of the way from A to B (1 = one second), and of the way back.
    float speedAB = 1;
    float speedBA = 2;
    /// The scaled transform; its own when unset.
    engine::Ref<engine::Transform> target;
    /// How far along the current way, 0..1.
    float percent = 0;
    /// Going from A to B.
    bool isAB = true;

protected:
    void Start() override;
    void Update() override;
};
