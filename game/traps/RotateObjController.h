// A gear switch: every hit turns its target (a bridge, a gate wheel) on by one angle step.
#pragma once

#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"

class RotateObjController : public engine::Behaviour, public ICanTakeDamage {
public:
    engine::Ref<engine::Animator> anim;
    float angleStep = 45;  ///< Degrees, counter-clockwise, per hit.
    engine::Ref<engine::Transform> target;
    float speedRotate = 10;  ///< Share of the step turned per second.
    bool isRotating = false;

    /// Hits while the target still turns are ignored.
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;

protected:
    void Awake() override;

private:
    engine::Routine Turn();
};
