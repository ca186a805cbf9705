// Keeps its object on a target's position (x and y), at an offset.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

class FollowObject : public engine::Behaviour {
public:
    /// The main camera when unset at start.
    engine::Ref<engine::Transform> target;
    engine::Vec2 offset;
    bool followX = true;
    bool followY = true;

    /// Follows `newTarget` from now on.
    void Init(engine::Ref<engine::Transform> newTarget);

protected:
    void Start() override;
    void Update() override;
};
