// The plain moving platform's travel.
#include "level/PlatformController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "physics/WaypointPath.h"

void PlatformController::Start() {
    PassengerCarrier::Start();
    // Resolved once, before any travel: the platform's position changes later, and the offsets are
    // relative to where it starts.
    globalWaypoints = waypoint_path::ToGlobal(localWaypoints, GetTransform().Position());
    if (globalWaypoints.size() < 2)
        engine::Log::Error(GetObject().Name() + ": PlatformController needs at least 2 waypoints and stays still",
                           &GetObject());
}

engine::Vec3 PlatformController::CalculatePlatformMovement() {
    // Waiting returns before Advance, so index and percent stand still during the pause.
    if (globalWaypoints.size() < 2 || engine::Time::GameTime() < nextMoveTime) return {};
    const waypoint_path::Leg leg = waypoint_path::Advance(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints,
                                                          speed, easeAmount, engine::Time::DeltaTime());
    if (leg.arrived) {
        // With waypoints A, B, C, arriving at index 2 reverses the list to C, B, A and restarts at
        // index 0. That is still C, so the platform turns without a jump.
        if (!cyclic && fromWaypointIndex >= static_cast<int>(globalWaypoints.size()) - 1) {
            fromWaypointIndex = 0;
            std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        }
        nextMoveTime = engine::Time::GameTime() + waitTime;
    }
    // The target is a world position; callers need the displacement that leads there from here.
    return leg.target - GetTransform().Position();
}

void PlatformController::Update() {
    // The origins are refreshed before the passengers are worked out, and both later calls get the
    // same velocity.
    UpdateRaycastOrigins();
    const engine::Vec3 velocity = CalculatePlatformMovement();
    CalculatePassengerMovement(velocity);
    CarryAndMove(velocity);
}

ENGINE_CLASS(PlatformController, PassengerCarrier) {
    FIELD(localWaypoints);
    FIELD(speed);
    FIELD(cyclic);
    FIELD(waitTime);
    FIELD(easeAmount);
    VALUE(fromWaypointIndex);
    VALUE(percentBetweenWaypoints);
    VALUE(nextMoveTime);
}
