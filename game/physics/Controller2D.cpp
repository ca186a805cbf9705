// Ray-cast collision of moving actors: walls, floors, slopes and one-way platforms.
#include "physics/Controller2D.h"

#include <cmath>
#include <optional>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/Physics2D.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRestProbeLength = 0.075f;
constexpr float kDropThroughTime = 0.1f;
constexpr const char* kOneWayTag = "Through";

constexpr engine::Vec2 kUp{0, 1};

/// +1 for zero and above, -1 below.
float Sign(float v) { return v >= 0 ? 1.f : -1.f; }

/// Angle in degrees between a unit surface normal and straight up.
float SlopeAngle(engine::Vec2 normal) {
    float c = engine::Vec2::Dot(normal, kUp);
    return std::acos(std::fmax(-1.f, std::fmin(1.f, c))) / kDegToRad;
}

}  // namespace

void Controller2D::CollisionInfo::Reset() {
    above = below = false;
    left = right = false;
    climbingSlope = descendingSlope = false;
    slopeAngleOld = slopeAngle;
    slopeAngle = 0;
}

void Controller2D::Start() {
    RaycastController::Start();
    collisions.faceDir = 1;
}

void Controller2D::Move(engine::Vec3 velocity, bool standingOnPlatform) {
    Move(velocity, engine::Vec2{0, 0}, standingOnPlatform);
}

void Controller2D::Move(engine::Vec3 velocity, engine::Vec2 input, bool standingOnPlatform) {
    UpdateRaycastOrigins();
    collisions.Reset();
    collisions.velocityOld = velocity;
    playerInput = input;

    if (velocity.x != 0) collisions.faceDir = static_cast<int>(Sign(velocity.x));
    if (HasCollider()) {
        if (velocity.y < 0) DescendSlope(velocity);
        if (HandlePhysic) {
            HorizontalCollisions(velocity);
            if (velocity.y != 0) VerticalCollisions(velocity);
        }
    }
    // A step that meets a wall moves no further sideways, not even across the gap left.
    if (collisions.left || collisions.right) velocity.x = 0;

    GetTransform().Translate(velocity);
    if (standingOnPlatform) collisions.below = true;
}

void Controller2D::HorizontalCollisions(engine::Vec3& velocity) {
    if (!horizontalCollide) return;
    // Cast the way the actor faces even at rest, so a wall beside it still shows.
    float directionX = static_cast<float>(collisions.faceDir);
    float rayLength = std::fabs(velocity.x) < skinWidth ? kRestProbeLength : std::fabs(velocity.x) + skinWidth;

    for (int i = 0; i < horizontalRayCount; ++i) {
        engine::Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
        origin += kUp * (horizontalRaySpacing * static_cast<float>(i));
        for (const engine::RaycastHit2D& hit : CastAll(origin, {directionX, 0}, rayLength)) {
            if (IsIgnored(hit) || hit.object->CompareTag(kOneWayTag)) continue;
            if (hit.distance == 0) {
                // The ray starts inside a solid: the actor's front is sunk in it (placed there, or
                // pushed in), so a step goes no deeper; it may still step back out.
                if (velocity.x != 0) {
                    collisions.left = directionX == -1;
                    collisions.right = directionX == 1;
                    collisions.ClosestHit = ControllerHit(hit);
                }
                continue;
            }
            // Hits come nearest first: one beyond a wall already met is behind or inside it.
            if (hit.distance > rayLength) break;
            float slopeAngle = SlopeAngle(hit.normal);

            if (i == 0 && slopeAngle <= maxClimbAngle) {
                if (collisions.descendingSlope) {
                    // A descent that runs into a rising slope is undone.
                    collisions.descendingSlope = false;
                    velocity = collisions.velocityOld;
                }
                float distanceToSlopeStart = 0;
                if (slopeAngle != collisions.slopeAngleOld) {
                    distanceToSlopeStart = hit.distance - skinWidth;
                    velocity.x -= distanceToSlopeStart * directionX;
                }
                ClimbSlope(velocity, slopeAngle);
                velocity.x += distanceToSlopeStart * directionX;
            }

            if (!collisions.climbingSlope || slopeAngle > maxClimbAngle) {
                velocity.x = (hit.distance - skinWidth) * directionX;
                rayLength = hit.distance;
                if (collisions.climbingSlope)
                    velocity.y = std::tan(collisions.slopeAngle * kDegToRad) * std::fabs(velocity.x);
                collisions.left = directionX == -1;
                collisions.right = directionX == 1;
                collisions.ClosestHit = ControllerHit(hit);
            }
        }
    }
}

void Controller2D::ClimbSlope(engine::Vec3& velocity, float slopeAngle) {
    float moveDistance = std::fabs(velocity.x);
    float climbY = std::sin(slopeAngle * kDegToRad) * moveDistance;
    // Jumping faster than the slope rises leaves the jump alone.
    if (velocity.y > climbY) return;
    velocity.y = climbY;
    velocity.x = std::cos(slopeAngle * kDegToRad) * moveDistance * Sign(velocity.x);
    collisions.below = true;
    collisions.climbingSlope = true;
    collisions.slopeAngle = slopeAngle;
}

bool Controller2D::PassesThrough(const engine::RaycastHit2D& hit, float directionY) {
    if (directionY == 1 || hit.distance == 0 || collisions.fallingThroughPlatform) return true;
    if (playerInput.y != -1) return false;
    collisions.fallingThroughPlatform = true;
    Invoke("ResetFallingThroughPlatform", kDropThroughTime);
    return true;
}

void Controller2D::VerticalCollisions(engine::Vec3& velocity) {
    float directionY = Sign(velocity.y);
    float rayLength = std::fabs(velocity.y) + skinWidth;
    const auto stopAt = [&](const engine::RaycastHit2D& hit) {
        velocity.y = (hit.distance - skinWidth) * directionY;
        rayLength = hit.distance;
        if (collisions.climbingSlope)
            velocity.x = velocity.y / std::tan(collisions.slopeAngle * kDegToRad) * Sign(velocity.x);
        collisions.below = directionY == -1;
        collisions.above = directionY == 1;
        collisions.ClosestHit = ControllerHit(hit);
    };
    // A ray that starts inside a solid (an actor overlapping a wall) shows no surface: the other
    // rays decide, and only an actor sunk in along its whole width is eased out a skin a step.
    std::optional<engine::RaycastHit2D> sunkIn;
    int sunkRays = 0;

    for (int i = 0; i < verticalRayCount; ++i) {
        engine::Vec2 origin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
        origin.x += verticalRaySpacing * static_cast<float>(i) + velocity.x;
        for (const engine::RaycastHit2D& hit : CastAll(origin, {0, directionY}, rayLength)) {
            if (IsIgnored(hit)) continue;
            // Hits come nearest first: one beyond the surface already met would sink the actor.
            if (hit.distance > rayLength) break;
            if (hit.object->CompareTag(kOneWayTag) && PassesThrough(hit, directionY)) continue;
            if (hit.distance == 0) {
                sunkIn = hit;
                ++sunkRays;
                break;
            }
            stopAt(hit);
        }
    }
    if (sunkRays == verticalRayCount) stopAt(*sunkIn);
    if (collisions.climbingSlope) ClipAtSlopeChange(velocity);
}

void Controller2D::ClipAtSlopeChange(engine::Vec3& velocity) {
    float directionX = Sign(velocity.x);
    engine::Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    origin += kUp * velocity.y;
    float rayLength = std::fabs(velocity.x) + skinWidth;
    for (const engine::RaycastHit2D& hit : CastAll(origin, {directionX, 0}, rayLength)) {
        if (IsIgnored(hit)) continue;
        float slopeAngle = SlopeAngle(hit.normal);
        if (slopeAngle == collisions.slopeAngle) continue;
        velocity.x = (hit.distance - skinWidth) * directionX;
        collisions.slopeAngle = slopeAngle;
        // The nearest new slope is where this step ends; farther ones lie behind it.
        break;
    }
}

void Controller2D::DescendSlope(engine::Vec3& velocity) {
    float directionX = Sign(velocity.x);
    engine::Vec2 origin = directionX == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    for (const engine::RaycastHit2D& hit : CastAll(origin, -kUp, engine::Physics2D::kUnlimited)) {
        if (IsIgnored(hit)) continue;
        float slopeAngle = SlopeAngle(hit.normal);
        if (slopeAngle == 0 || slopeAngle > maxDescendAngle) continue;
        if (Sign(hit.normal.x) != directionX) continue;
        if (hit.distance - skinWidth > std::tan(slopeAngle * kDegToRad) * std::fabs(velocity.x)) continue;

        float moveDistance = std::fabs(velocity.x);
        velocity.x = std::cos(slopeAngle * kDegToRad) * moveDistance * Sign(velocity.x);
        velocity.y -= std::sin(slopeAngle * kDegToRad) * moveDistance;
        collisions.slopeAngle = slopeAngle;
        collisions.descendingSlope = true;
        collisions.below = true;
        // Two slope pieces meeting under the corner must not bend the step twice.
        break;
    }
}

bool Controller2D::isGrounedAhead(bool isFacingRight) const {
    if (!HasCollider()) return false;
    engine::Vec2 origin = isFacingRight ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    for (const engine::RaycastHit2D& hit : CastAll(origin, -kUp, checkGroundAheadLength))
        if (!IsIgnored(hit)) return true;
    return false;
}

void Controller2D::ResetFallingThroughPlatform() { collisions.fallingThroughPlatform = false; }

ENGINE_CLASS(Controller2D, RaycastController) {
    FIELD(maxClimbAngle);
    FIELD(maxDescendAngle);
    FIELD(checkGroundAheadLength);
    FIELD(HandlePhysic);
    METHOD(ResetFallingThroughPlatform);
}
