// A plain moving platform: ping-pong or cyclic travel along its own waypoints, always moving,
// carrying and pushing its passengers.
#pragma once

#include <vector>

#include "engine/Vector.h"
#include "physics/PassengerCarrier.h"

class PlatformController : public PassengerCarrier {
public:
    std::vector<engine::Vec3> localWaypoints;  ///< Relative to the platform's start position.
    std::vector<engine::Vec3> globalWaypoints;
    float speed = 0;
    bool cyclic = false;
    float waitTime = 0;
    float easeAmount = 0;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float nextMoveTime = 0;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vec3 CalculatePlatformMovement();
};
