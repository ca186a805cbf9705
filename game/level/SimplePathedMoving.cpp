// Moving decor along waypoints.
#include "level/SimplePathedMoving.h"

#include <algorithm>

#include "contracts/ICombatHero.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "physics/WaypointPath.h"

// Carries an object along waypoints in two stages. Start launches a routine that waits out the
// manual hold and the delay, converts the waypoints to world space and sets `isPlaying`; until
// then LateUpdate does nothing. After that, LateUpdate advances the leg and its percentage each
// frame, and ArriveAtWaypoint deals with the sound, the end of the path and the pause.
void SimplePathedMoving::Init(float delay, float newSpeed, const std::vector<engine::Vec3>& waypoints, bool newLoop) {
    delayOnStart = delay;
    speed = newSpeed;
    localWaypoints = waypoints;
    loop = newLoop;
}

void SimplePathedMoving::Start() {
    if (!use) {
        GetWorld().Destroy(this);
        return;
    }
    StartRoutine(StartMoving());
}

engine::Routine SimplePathedMoving::StartMoving() {
    // Play clears this working copy, so the configured `manualControl` keeps its value.
    _manualControl = manualControl;
    while (_manualControl) co_await engine::Wait(0.1f);
    if (delayOnStart > 0) co_await engine::Wait(delayOnStart);
    // A single point makes no leg to travel, so the follower stays idle and `isPlaying` is never
    // set.
    if (localWaypoints.size() < 2) co_return;
    isPlaying = true;
    // The path is anchored where the object stands after the waits, not where it stood at Start.
    globalWaypoints = waypoint_path::ToGlobal(localWaypoints, GetTransform().Position());
}

void SimplePathedMoving::LateUpdate() {
    if (!isPlaying || IsPendingDestroy() || engine::Time::GameTime() < nextMoveTime) return;
    const waypoint_path::Leg leg = waypoint_path::Advance(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints,
                                                          speed, easeAmount, engine::Time::DeltaTime());
    GetTransform().Translate(leg.target - GetTransform().Position());
    if (leg.arrived) ArriveAtWaypoint();
}

void SimplePathedMoving::ArriveAtWaypoint() {
    if (const engine::Object* hero = ICombatHero::SceneHeroObject(GetWorld())) {
        const engine::Vec2 here = GetTransform().Position().XY();
        if (engine::Vec2::Distance(here, hero->GetTransform().Position().XY()) < playSoundWhenPlayerInRange)
            SoundManager::PlaySfx(soundWhenMoveNextTarget);
    }
    // With four points, index 3 is the end. Reversing the list and restarting at 0 lets the way
    // back use the same forward-counting code.
    if (!cyclic && fromWaypointIndex >= static_cast<int>(globalWaypoints.size()) - 1) {
        std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        fromWaypointIndex = 0;
        if (!loop) {
            isPlaying = false;
            GetWorld().Destroy(this);
        }
    }
    // LateUpdate returns early until game time reaches this moment, which makes the stop at each
    // waypoint.
    nextMoveTime = engine::Time::GameTime() + waitTime;
}

namespace {
// Registers a factory during static initialisation, so code that knows only IPathFollower can add
// this follower. The bool exists just to run that call.
[[maybe_unused]] const bool provided =
    IPathFollower::Provide([](engine::Object& object) -> IPathFollower* { return object.AddComponent<SimplePathedMoving>(); });
}

ENGINE_CLASS(SimplePathedMoving, engine::Behaviour) {
    builder.ExecutionOrder(100);
    FIELD(use);
    FIELD(manualControl);
    FIELD(delayOnStart);
    FIELD(soundWhenMoveNextTarget);
    FIELD(playSoundWhenPlayerInRange);
    FIELD(localWaypoints);
    FIELD(speed);
    FIELD(cyclic);
    FIELD(loop);
    FIELD(waitTime);
    FIELD(easeAmount);
    METHOD(Play);
    VALUE(isPlaying);
    VALUE(fromWaypointIndex);
    VALUE(percentBetweenWaypoints);
}
