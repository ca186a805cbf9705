// Waypoint travel of the levels' moving platforms.
#include "level/PlatformControllerNEW.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "physics/WaypointPath.h"

void PlatformControllerNEW::Awake() {
    PassengerCarrier::Awake();
    // A follower starts on its target instead of closing the gap in its first frame, and has no
    // path worth drawing.
    if (followTarget) {
        GetTransform().SetPosition(followTarget->Position());
        drawLine = false;
    }
}

// Start calls this after the markers are read and before any travel, because the points are the
// local waypoints added to the platform's current position. An assigned renderer is used first,
// then one found on the object, and one is added only when both are absent.
void PlatformControllerNEW::BuildPathLine() {
    if (!lineRen) lineRen = GetComponent<engine::LineRenderer>();
    if (!lineRen) lineRen = GetObject().AddComponent<engine::LineRenderer>();
    const engine::Vec3 origin = GetTransform().Position() + GetTransform().Forward() * offsetLineZ;
    lineRen->useWorldSpace = true;
    lineRen->startWidth = lineRen->endWidth = lineWidth;
    lineRen->texture = lineMat;
    lineRen->textureMode = engine::LineTextureMode::Tile;
    lineRen->SetPositionCount(static_cast<int>(localWaypoints.size()));
    for (size_t i = 0; i < localWaypoints.size(); ++i)
        lineRen->SetPosition(static_cast<int>(i), localWaypoints[i] + origin);
}

// Inactive children are skipped, so switching a marker off takes it out of the path.
void PlatformControllerNEW::TakeWaypointsFromPaths() {
    objectLocalWaypoints.clear();
    for (engine::Transform* child : Paths->GetTransform().Children())
        if (child->GetObject().ActiveInHierarchy()) objectLocalWaypoints.emplace_back(child);
    // With fewer than two active markers, the waypoints set in localWaypoints stay in force.
    if (objectLocalWaypoints.size() < 2) return;
    localWaypoints.clear();
    // A marker's position relative to its parent serves as an offset from the platform's start, so
    // moving the container itself does not move the path.
    for (const auto& marker : objectLocalWaypoints)
        if (marker) localWaypoints.push_back(marker->LocalPosition());
}

void PlatformControllerNEW::Start() {
    PassengerCarrier::Start();
    // Overwrites whatever allowMoving was set to before Start.
    allowMoving_ = autoMove;
    // The markers under Paths are only all there and active once the platform starts.
    if (Paths) TakeWaypointsFromPaths();
    if (drawLine) BuildPathLine();
    globalWaypoints = waypoint_path::ToGlobal(localWaypoints, GetTransform().Position());
    // Receives the index where the zero-length leg begins. The message wraps the other end: in a
    // cyclic path of 3 waypoints, leg 2 is reported as 2 and 0.
    int leg = 0;
    if (!followTarget && globalWaypoints.size() < 2)
        engine::Log::Error(GetObject().Name() + ": PlatformControllerNEW needs at least 2 waypoints and stays still",
                           &GetObject());
    else if (!followTarget && waypoint_path::HasZeroLeg(globalWaypoints, cyclic, leg))
        engine::Log::Warning(GetObject().Name() + ": PlatformControllerNEW waypoints " + std::to_string(leg) +
                                 " and " + std::to_string((leg + 1) % static_cast<int>(globalWaypoints.size())) +
                                 " coincide; that leg is skipped",
                             &GetObject());
    // isStop starts out true, so the platform normally holds until this call. The text must match
    // the METHOD entry below.
    Invoke("Play", delayStart);
}

// The wait counts from here, not from Start: with delayStart 2 and waitTime 1, travel begins about
// 3 seconds after Start.
void PlatformControllerNEW::Play() {
    if (isManualControl) return;
    isStop = false;
    nextMoveTime = engine::Time::GameTime() + waitTime;
}

void PlatformControllerNEW::AllowLookAgain() { lookTempStop = false; }

engine::Vec3 PlatformControllerNEW::CalculatePlatformMovement() {
    const engine::Vec3 position = GetTransform().Position();
    // Closes the whole gap in one frame; speed, waits and easing do not apply to a follower.
    if (followTarget) return followTarget->Position() - position;
    if (globalWaypoints.size() < 2 || engine::Time::GameTime() < nextMoveTime) return {};
    const waypoint_path::Leg leg = waypoint_path::Advance(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints,
                                                          speed, easeAmount, engine::Time::DeltaTime());
    toWaypointIndex = leg.toWaypointIndex;
    if (leg.arrived) ArriveAtWaypoint();
    return leg.target - position;
}

// Advance has already moved fromWaypointIndex on to the waypoint just reached. The one-way test
// comes first, so with isLoop off a cyclic path also ends at its last waypoint.
void PlatformControllerNEW::ArriveAtWaypoint() {
    const int last = static_cast<int>(globalWaypoints.size()) - 1;
    if (!isLoop && fromWaypointIndex >= last) {
        isFinishedWays_ = true;
        // The LateUpdate in progress still runs to its end, so the final step onto the waypoint
        // can be carried out.
        SetEnabled(false);
    } else if (!cyclic && fromWaypointIndex >= last) {
        if (ASource) ASource->PlayOneShot(soundEndPoint.Get(), 1);
        fromWaypointIndex = 0;
        std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        // Set before this frame's LateUpdate reaches Face, where toWaypointIndex still counts in
        // the order before the reversal.
        lookTempStop = true;
        isReverseMoving = !isReverseMoving;
        Invoke("AllowLookAgain", 0.1f);
    }
    // The pause follows each arrival, at waypoints in the middle of the path as well as at its
    // ends.
    nextMoveTime = engine::Time::GameTime() + waitTime;
}

void PlatformControllerNEW::LateUpdate() {
    if (!allowMoving_) return;
    UpdateRaycastOrigins();
    // The calculation advances the percent before it is known whether the platform may move. If it
    // goes from 0.40 to 0.42 on a held frame, 0.40 is put back; otherwise progress would pile up
    // and the platform would jump when released.
    oldPercent = percentBetweenWaypoints;
    const engine::Vec3 velocity = CalculatePlatformMovement();
    // Runs on held frames too, because the test of isStanding comes after it.
    CalculatePassengerMovement(velocity);
    if ((!moveWhenPlayer || isStanding) && !isStop) CarryAndMove(velocity);
    else percentBetweenWaypoints = oldPercent;
    if (lookAtNextPoint) Face();
}

void PlatformControllerNEW::Face() {
    const int count = static_cast<int>(globalWaypoints.size());
    if (lookTempStop || fromWaypointIndex < 0 || fromWaypointIndex >= count || toWaypointIndex < 0 ||
        toWaypointIndex >= count)
        return;
    const engine::Vec3 from = globalWaypoints[static_cast<size_t>(fromWaypointIndex)];
    const engine::Vec3 to = globalWaypoints[static_cast<size_t>(toWaypointIndex)];
    // Equal points give no direction. Both indices start at 0, so this also keeps the original
    // rotation until a first leg has been computed.
    if (from == to) return;
    const engine::Vec3 direction = (to - from).Normalized();
    const float angle = std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg;
    const engine::Vec3 euler = GetTransform().EulerAngles();
    const float z = engine::Mathf::Lerp(euler.z, angle, speedLook);
    // The half turn cancels the reversed direction of a return trip: going right gives 0 degrees,
    // going back left gives 180 + 180 = 360, so the platform backs up instead of turning upside
    // down.
    GetTransform().SetEulerAngles({euler.x, euler.y, z + (isReverseMoving ? 180.f : 0.f) + lookAtOffset});
}

ENGINE_CLASS(PlatformControllerNEW, PassengerCarrier) {
    builder.ExecutionOrder(100);  // after the actors it carries have moved themselves
    FIELD(moveWhenPlayer);
    FIELD(autoMove);
    FIELD(isLoop);
    FIELD(lookAtNextPoint);
    FIELD(lookAtOffset);
    FIELD(speedLook);
    FIELD(followTarget);
    FIELD(delayStart);
    FIELD(Paths);
    FIELD(objectLocalWaypoints);
    FIELD(localWaypoints);
    FIELD(speed);
    FIELD(cyclic);
    FIELD(waitTime);
    FIELD(easeAmount);
    FIELD(soundEndPoint);
    FIELD(ASource);
    FIELD(drawLine);
    FIELD(lineWidth);
    FIELD(lineMat);
    FIELD(offsetLineZ);
    FIELD(lineRen);
    FIELD(isStop);
    FIELD(isManualControl);
    METHOD(Play);
    METHOD(AllowLookAgain);
    VALUE(isReverseMoving);
    VALUE(fromWaypointIndex);
    VALUE(toWaypointIndex);
    VALUE(percentBetweenWaypoints);
    VALUE(nextMoveTime);
    VALUE(isFinishedWays, [](const PlatformControllerNEW& p) { return p.isFinishedWays(); });
    VALUE(allowMoving, [](const PlatformControllerNEW& p) { return p.allowMoving(); });
    VALUE(lookTempStop);
    VALUE(passengers, [](const PlatformControllerNEW& p) { return static_cast<int>(p.passengerMovement.size()); });
}
