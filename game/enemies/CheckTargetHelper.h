// An enemy's sensor: a fan of rays ahead, a circle or a box, mirrored to the side it looks to.
#pragma once

#include "contracts/ITargetSensor.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Vector.h"

class CheckTargetHelper : public engine::Behaviour, public ITargetSensor {
public:
    enum class CheckTargetType { LookAHead = 0, Circle = 1, Box = 2 };

    CheckTargetType checkTargetType = CheckTargetType::LookAHead;
    engine::LayerMask targetLayer;
    /// Sensor origin; the own transform when unset.
    engine::Ref<engine::Transform> checkPoint;
    float detectDistance = 5;
    /// Height of the fan's far edge.
    float width = 5;
    /// The fan has numberLineCheck + 1 rays.
    int numberLineCheck = 5;
    float radius = 3;
    engine::Vec2 circleOffset{0, 0};
    engine::Vec2 size{5, 2};
    engine::Vec2 boxOffset{0, 0};
    int dir = 1;
    engine::Vec3 limitUp{};

    /// The detected object, or null: `direction` 1 looks right, anything else left.
    engine::Object* CheckTarget(int direction) override;
};
