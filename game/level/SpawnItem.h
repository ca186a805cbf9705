// A small physics drop (sparkle bits, a lava bubble): flies off at a random speed and goes.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/physics/Rigidbody2D.h"

class SpawnItem : public engine::Behaviour {
public:
    float timeToLive = 5;
    /// Per-axis range of the launch velocity.
    engine::Vec2 minForce{};
    engine::Vec2 maxForce{};

    engine::Ref<engine::Rigidbody2D> rig;

protected:
    void Start() override;
};
