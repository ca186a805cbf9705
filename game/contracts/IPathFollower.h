// A path follower that hazards attach at run time (spears shooting out of their row).
#pragma once

#include <vector>

#include "engine/Vector.h"

namespace engine {
class Object;
}

class IPathFollower {
public:
    using Factory = IPathFollower* (*)(engine::Object& object);

    virtual ~IPathFollower() = default;
    /// Sets the delay, speed, waypoints (relative to the object) and looping; called right after
    /// the follower is attached, before it starts.
    virtual void Init(float delay, float speed, const std::vector<engine::Vec3>& localWaypoints, bool loop) = 0;

    /// Adds a follower to `object`; null when no follower kind is built into the game.
    static IPathFollower* AttachTo(engine::Object& object);
    /// Called once by the follower's own file so the hazards can attach it.
    static bool Provide(Factory factory);
};
