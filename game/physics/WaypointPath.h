// The eased walk from waypoint to waypoint shared by moving platforms and path followers.
#pragma once

#include <vector>

#include "engine/Vector.h"

namespace waypoint_path {

/// x^a / (x^a + (1 - x)^a) with a = easeAmount + 1: 0 is linear, larger values ease out of and
/// into every waypoint.
float Ease(float x, float easeAmount);

/// Each local waypoint offset by `origin`.
std::vector<engine::Vec3> ToGlobal(const std::vector<engine::Vec3>& local, engine::Vec3 origin);

/// Where this frame's step along a path ends.
struct Leg {
    engine::Vec3 target;  ///< The eased point on the current leg.
    int toWaypointIndex = 0;
    bool arrived = false;  ///< The leg ended this frame: `percent` went back to 0, `from` moved on.
};

/// Advances `percent` along the leg from `fromWaypointIndex` (wrapped into the waypoints) to the
/// next one by `speed` x `deltaTime`. A leg of zero length (bad level data) ends at once rather
/// than dividing by zero. Needs at least 2 waypoints.
Leg Advance(const std::vector<engine::Vec3>& globalWaypoints, int& fromWaypointIndex, float& percent, float speed,
            float easeAmount, float deltaTime);

/// True when two consecutive waypoints of `waypoints` (cyclic: also the last and the first)
/// coincide; `index` receives the first of them.
bool HasZeroLeg(const std::vector<engine::Vec3>& waypoints, bool cyclic, int& index);

}  // namespace waypoint_path
