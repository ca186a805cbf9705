// Base of everything that collides by short rays cast from the inset edges of its box collider.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contacts2D.h"

namespace engine {
class Physics2D;
}

class RaycastController : public engine::Behaviour {
public:
    /// The four corners of the collider, inset by the skin.
    struct RaycastOrigins {
        engine::Vec2 topLeft, topRight, bottomLeft, bottomRight;
    };

    engine::LayerMask collisionMask;
    /// When false, sideways collisions are skipped entirely.
    bool horizontalCollide = true;
    static constexpr float skinWidth = 0.015f;
    int horizontalRayCount = 4;
    int verticalRayCount = 4;
    float horizontalRaySpacing = 0;
    float verticalRaySpacing = 0;
    engine::Ref<engine::BoxCollider2D> boxcollider;
    RaycastOrigins raycastOrigins;

    /// Places the corner origins on the collider's current bounds, inset by the skin.
    void UpdateRaycastOrigins();
    /// Raises both ray counts to at least 2 and spreads them over the inset bounds.
    void CalculateRaySpacing();

protected:
    void Awake() override;
    void Start() override;

    /// Every hit along the ray against collisionMask, nearest first.
    std::vector<engine::RaycastHit2D> CastAll(engine::Vec2 origin, engine::Vec2 direction, float length) const;
    /// True for hits a controller never reacts to: empty ones and its own object's colliders.
    bool IsIgnored(const engine::RaycastHit2D& hit) const;
    /// True when a live box collider is there to cast from.
    bool HasCollider() const { return static_cast<bool>(boxcollider); }

private:
    /// The collider's world bounds shrunk by the skin on every side.
    engine::Bounds2D InsetBounds() const;

    engine::Physics2D* physics_ = nullptr;
};
