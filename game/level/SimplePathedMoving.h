// A light path follower without passengers, for moving decor and hazards. It can be added and
// configured at run time (Init) before its start; it removes itself when `use` is false or at
// the end of a path that does not loop.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "contracts/IPathFollower.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector.h"

class SimplePathedMoving : public engine::Behaviour, public IPathFollower {
public:
    bool use = true;
    /// Wait for Play before moving.
    bool manualControl = false;
    bool _manualControl = false;
    float delayOnStart = 0;
    SoundManager::Clip soundWhenMoveNextTarget;  ///< Played on arriving at a waypoint, near the hero.
    float playSoundWhenPlayerInRange = 8;
    std::vector<engine::Vec3> localWaypoints;
    std::vector<engine::Vec3> globalWaypoints;
    float speed = 1;
    bool cyclic = false;
    /// At the end of a path that is not cyclic: true turns back, false stops and removes this.
    bool loop = false;
    float waitTime = 0.5f;
    float easeAmount = 0;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float nextMoveTime = 0;
    bool isPlaying = false;

    /// Sets the delay, speed, waypoints and looping of a follower added at run time.
    void Init(float delay, float speed, const std::vector<engine::Vec3>& localWaypoints, bool loop) override;
    /// Releases a follower waiting for manual start.
    void Play() { _manualControl = false; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine StartMoving();
    void ArriveAtWaypoint();
};
