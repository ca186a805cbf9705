// Ray origins and spacing shared by actors and moving platforms.
#include "physics/RaycastController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"

// Prepares a box collider for evenly spaced rays and casts them against collisionMask. Awake finds
// the physics system and the collider, so it must run before any cast; Start then fixes the ray
// counts and spacing. The origins are world positions and go stale as the object moves, so they
// need UpdateRaycastOrigins before each round of casts.
void RaycastController::Awake() {
    physics_ = &GetWorld().GetSystem<engine::Physics2D>();
    if (!boxcollider) boxcollider = GetComponent<engine::BoxCollider2D>();
}

void RaycastController::Start() {
    if (!boxcollider)
        engine::Log::Error(GetObject().Name() + ": RaycastController has no BoxCollider2D and casts no rays",
                           &GetObject());
    CalculateRaySpacing();
}

// Reads the collider unchecked, so callers test HasCollider first. Starting rays one skin inside
// the box means a surface touching its edge is hit at distance skinWidth, not 0.
engine::Bounds2D RaycastController::InsetBounds() const {
    engine::Bounds2D bounds = boxcollider->Bounds();
    bounds.min += {skinWidth, skinWidth};
    bounds.max -= {skinWidth, skinWidth};
    return bounds;
}

void RaycastController::UpdateRaycastOrigins() {
    if (!HasCollider()) return;
    engine::Bounds2D bounds = InsetBounds();
    raycastOrigins.bottomLeft = bounds.min;
    raycastOrigins.bottomRight = {bounds.max.x, bounds.min.y};
    raycastOrigins.topLeft = {bounds.min.x, bounds.max.y};
    raycastOrigins.topRight = bounds.max;
}

void RaycastController::CalculateRaySpacing() {
    // Two rays are the least that reach both corners, and the minimum keeps the divisions below
    // from dividing by zero. Four rays over an inset height of 1.2 lie 0.4 apart.
    horizontalRayCount = std::max(horizontalRayCount, 2);
    verticalRayCount = std::max(verticalRayCount, 2);
    if (!HasCollider()) return;
    engine::Vec2 size = InsetBounds().Size();
    horizontalRaySpacing = size.y / static_cast<float>(horizontalRayCount - 1);
    verticalRaySpacing = size.x / static_cast<float>(verticalRayCount - 1);
}

std::vector<engine::RaycastHit2D> RaycastController::CastAll(engine::Vec2 origin, engine::Vec2 direction,
                                                             float length) const {
    return physics_->RaycastAll(origin, direction, length, engine::QueryFilter(collisionMask));
}

bool RaycastController::IsIgnored(const engine::RaycastHit2D& hit) const {
    // Compares objects, not colliders, so every collider on this object is skipped.
    return !hit || hit.object == &GetObject();
}

ENGINE_CLASS(RaycastController, engine::Behaviour) {
    FIELD(collisionMask);
    FIELD(horizontalCollide);
    FIELD(horizontalRayCount);
    FIELD(verticalRayCount);
    FIELD(boxcollider);
}
