// Passenger rays of moving platforms: pushed first, carried after.
#include "physics/PassengerCarrier.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"

namespace {

// Passenger rays lie at most this far apart, closer than the narrowest solid actor that rides
// (0.6 wide; the hero is 0.7), so a rising platform always meets whoever stands on it.
constexpr float kMaxPassengerRayGap = 0.5f;

// A span cut into n gaps needs n + 1 rays: a length of 2.2 gives ceil(4.4) + 1 = 6. A larger
// configured count is kept.
int RaysAcross(float length, int atLeast) {
    return std::max(atLeast, static_cast<int>(std::ceil(length / kMaxPassengerRayGap)) + 1);
}

// The index fills the high half and the generation the low half, so ids that share an index but
// differ in generation get separate entries.
std::uint64_t KeyOf(const engine::Ref<engine::Transform>& transform) {
    const engine::Id id = transform.GetId();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

}  // namespace

// Skips the platform's own object, which a ray starting inside its box may meet. Finding nothing
// gives an empty hit, which Take turns down.
engine::RaycastHit2D PassengerCarrier::FirstHit(engine::Vec2 origin, engine::Vec2 direction, float length) const {
    auto& physics = GetWorld().GetSystem<engine::Physics2D>();
    for (const engine::RaycastHit2D& hit :
         physics.RaycastAll(origin, direction, length, engine::QueryFilter(passengerMask, false)))
        if (!IsIgnored(hit)) return hit;
    return {};
}

// The three passes share `moved`, so the first pass to find an object decides its push, and later
// rays on it add nothing. Callers work out the push before knowing whether the ray hit; for an
// empty hit it is dropped here.
bool PassengerCarrier::Take(const engine::RaycastHit2D& hit, engine::Vec3 push, bool standing, bool before,
                            std::vector<const engine::Object*>& moved) {
    if (!hit || hit.distance == 0) return false;
    if (std::find(moved.begin(), moved.end(), hit.object) != moved.end()) return false;
    moved.push_back(hit.object);
    isStanding = true;
    passengerMovement.emplace_back(engine::Ref<engine::Transform>(&hit.object->GetTransform()), push, standing, before);
    return true;
}

// The counts are raised before the base Start because that derives the ray spacing from them.
void PassengerCarrier::Start() {
    if (const engine::BoxCollider2D* box = boxcollider.Get()) {
        const engine::Vec2 size = box->Bounds().Size();
        verticalRayCount = RaysAcross(size.x, verticalRayCount);
        horizontalRayCount = RaysAcross(size.y, horizontalRayCount);
    }
    RaycastController::Start();
}

// Needs raycastOrigins to be current. The order of the passes matters: an actor met both
// vertically and sideways gets the vertical push alone.
bool PassengerCarrier::CalculatePassengerMovement(engine::Vec3 velocity) {
    passengerMovement.clear();
    std::vector<const engine::Object*> moved;
    const float directionX = engine::Mathf::Sign(velocity.x);
    const float directionY = engine::Mathf::Sign(velocity.y);
    isStanding = false;
    const engine::Vec2 right{1, 0};
    const engine::Vec2 up{0, 1};

    if (velocity.y != 0) {
        const float rayLength = std::abs(velocity.y) + skinWidth;
        for (int i = 0; i < verticalRayCount; ++i) {
            engine::Vec2 origin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
            origin += right * (verticalRaySpacing * static_cast<float>(i));
            const engine::RaycastHit2D hit = FirstHit(origin, up * directionY, rayLength);
            // The gap in front of the passenger is taken off its push. With a skin of 0.02, a rise
            // of 0.3 and a hit at 0.12, the gap is 0.1 and the push 0.2. Only a rising platform
            // also passes on its sideways motion, since the actor is then on top.
            const engine::Vec3 push{directionY == 1 ? velocity.x : 0, velocity.y - (hit.distance - skinWidth) * directionY,
                                    0};
            Take(hit, push, directionY == 1, true, moved);
        }
    }
    if (velocity.x != 0) {
        const float rayLength = std::abs(velocity.x) + skinWidth;
        for (int i = 0; i < horizontalRayCount; ++i) {
            engine::Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
            origin += up * (horizontalRaySpacing * static_cast<float>(i));
            const engine::RaycastHit2D hit = FirstHit(origin, right * directionX, rayLength);
            // The small downward part makes Controller2D::Move run its vertical pass, which it
            // skips at zero, so a pushed actor standing on a floor still registers it.
            const engine::Vec3 push{velocity.x - (hit.distance - skinWidth) * directionX, -skinWidth, 0};
            Take(hit, push, false, true, moved);
        }
    }
    // Riders of a rising platform were already taken by the vertical pass, so they are left out
    // here.
    if (directionY == -1 || (velocity.y == 0 && velocity.x != 0)) {
        // The rays start one skin inside the top edge, so two skins reach one skin above it.
        const float rayLength = skinWidth * 2;
        for (int i = 0; i < verticalRayCount; ++i) {
            const engine::Vec2 origin = raycastOrigins.topLeft + right * (verticalRaySpacing * static_cast<float>(i));
            Take(FirstHit(origin, up, rayLength), {velocity.x, velocity.y, 0}, true, false, moved);
        }
    }
    return isStanding;
}

// A failed lookup is cached as well, so the warning appears once per passenger and a controller
// added later is not picked up.
Controller2D* PassengerCarrier::ControllerOf(engine::Transform& passenger) {
    const engine::Ref<engine::Transform> ref(&passenger);
    auto [entry, added] = passengerDictionary.try_emplace(KeyOf(ref));
    if (added) {
        entry->second = passenger.GetObject().GetComponent<Controller2D>();
        if (!entry->second)
            engine::Log::Warning(GetObject().Name() + ": passenger " + passenger.GetObject().Name() +
                                     " has no Controller2D and is not carried",
                                 &GetObject());
    }
    return entry->second.Get();
}

void PassengerCarrier::MovePassengers(bool beforeMovePlatform) {
    for (const PassengerMovement& move : passengerMovement) {
        engine::Transform* passenger = move.transform.Get();
        // The passenger may have been destroyed since its move was recorded.
        if (!passenger) continue;
        Controller2D* controller = ControllerOf(*passenger);
        if (!controller || move.moveBeforePlatform != beforeMovePlatform) continue;
        // Only riders are limited to one carry a frame; pushes from several platforms each apply.
        if (!beforeMovePlatform) {
            // A rider across two platforms goes with the first that carries it this frame.
            const std::uint64_t frame = engine::Time::FrameCount() + 1;
            if (controller->carriedInFrame == frame) continue;
            controller->carriedInFrame = frame;
        }
        controller->Move(move.velocity, move.standingOnPlatform);
    }
}

// Pushed actors move first to clear the platform's path. Riders follow it, since a descending
// platform still beneath them could block their own step down. The list must have been calculated
// for this same velocity.
void PassengerCarrier::CarryAndMove(engine::Vec3 velocity) {
    MovePassengers(true);
    GetTransform().Translate(velocity);
    MovePassengers(false);
}

// The origins are refreshed first because the rays start from the platform's present position,
// which may have changed since the last call.
void PassengerCarrier::MoveWithPassengers(engine::Vec3 displacement) {
    UpdateRaycastOrigins();
    CalculatePassengerMovement(displacement);
    CarryAndMove(displacement);
}

ENGINE_CLASS(PassengerCarrier, RaycastController) { FIELD(passengerMask); VALUE(isStanding); }
