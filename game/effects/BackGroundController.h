// Parallax by scrolling: up to three layers slide their pictures with the camera's travel, each
// by its own factor, while the layers themselves stay with the camera.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/SpriteRenderer.h"

class BackGroundController : public engine::Behaviour {
public:
    /// Each layer's picture moves by (travel x factor) of its width; unset layers are skipped.
    engine::Ref<engine::SpriteRenderer> Background;
    float speedBG = 0;
    engine::Ref<engine::SpriteRenderer> Midground;
    float speedMG = 0;
    engine::Ref<engine::SpriteRenderer> Forceground;
    float speedFG = 0;
    /// The main camera when unset.
    engine::Ref<engine::Transform> target;
    /// The target's x when it started.
    float startPosX = 0;

protected:
    void Start() override;
    void Update() override;
};
