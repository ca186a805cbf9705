// Easing and leg stepping for anything that travels along waypoints.
#include "physics/WaypointPath.h"

#include <cmath>

#include "engine/Mathf.h"

namespace waypoint_path {

// Moves a traveller along straight legs between waypoints. Advance keeps progress as a plain 0 to
// 1 fraction held by the caller and sends it through Ease only to place the point, so easing
// shapes the speed within a leg but not the moment it ends. With easeAmount 1, a quarter of the
// way in x gives 0.0625 / (0.0625 + 0.5625) = 0.1.
float Ease(float x, float easeAmount) {
    const float a = easeAmount + 1;
    const float xa = std::pow(x, a);
    return xa / (xa + std::pow(1 - x, a));
}

std::vector<engine::Vec3> ToGlobal(const std::vector<engine::Vec3>& local, engine::Vec3 origin) {
    std::vector<engine::Vec3> global;
    global.reserve(local.size());
    for (const engine::Vec3& point : local) global.push_back(point + origin);
    return global;
}

Leg Advance(const std::vector<engine::Vec3>& globalWaypoints, int& fromWaypointIndex, float& percent, float speed,
            float easeAmount, float deltaTime) {
    const int count = static_cast<int>(globalWaypoints.size());
    Leg leg;
    // The last leg leaves the index equal to count; this brings it back, so with 3 waypoints 3
    // becomes 0.
    fromWaypointIndex %= count;
    leg.toWaypointIndex = (fromWaypointIndex + 1) % count;
    const engine::Vec3 from = globalWaypoints[static_cast<size_t>(fromWaypointIndex)];
    const engine::Vec3 to = globalWaypoints[static_cast<size_t>(leg.toWaypointIndex)];
    const float distance = engine::Vec3::Distance(from, to);
    // Speed 2 on a leg of length 4 adds 0.25 in half a second. The clamp drops any overshoot, so
    // one call never runs into the next leg.
    percent = distance > 0 ? engine::Mathf::Clamp01(percent + deltaTime * speed / distance) : 1.f;
    leg.target = engine::Mathf::Lerp(from, to, Ease(percent, easeAmount));
    if (percent >= 1) {
        percent = 0;
        ++fromWaypointIndex;
        leg.arrived = true;
    }
    return leg;
}

bool HasZeroLeg(const std::vector<engine::Vec3>& waypoints, bool cyclic, int& index) {
    const size_t count = waypoints.size();
    if (count < 2) return false;
    // Four open points have 3 legs; cyclic adds a fourth, from the last point to the first.
    const size_t legs = cyclic ? count : count - 1;
    for (size_t i = 0; i < legs; ++i) {
        if (waypoints[i] == waypoints[(i + 1) % count]) {
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

}  // namespace waypoint_path
