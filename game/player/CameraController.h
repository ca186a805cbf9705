// A plain camera that glides after a target, for scenes without the gameplay camera.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

class CameraController : public engine::Behaviour {
public:
    /// Followed object; the scene object named "Character" when unset.
    engine::Ref<engine::Transform> target;
    float trackingSpeed = 2;

protected:
    void Start() override;
    void Update() override;
};
