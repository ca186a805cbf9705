// One ray hit kept by a collision controller beyond the frame it was cast in.
#pragma once

#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contacts2D.h"

/// A hit record that stays safe to read after its collider is destroyed (the collider reads null).
struct ControllerHit {
    engine::Vec2 point;
    engine::Vec2 normal;
    float distance = 0;
    engine::Ref<engine::Collider2D> collider;

    ControllerHit() = default;
    explicit ControllerHit(const engine::RaycastHit2D& hit)
        : point(hit.point), normal(hit.normal), distance(hit.distance), collider(hit.collider) {}

    /// True while the hit collider still exists.
    explicit operator bool() const { return static_cast<bool>(collider); }
};
