// The ballistic aim of the arc shooters: the launch angle or force whose simulated flight under
// gravity passes closest to a target.
#pragma once

#include "engine/Vector.h"

namespace arc_search {

enum class Search { Force = 0, Angle = 1 };

struct Question {
    engine::Vec2 from{};
    engine::Vec2 target{};
    /// Force: the angle is fixed (mirrored for a target on the left) and the force grows from 1. Angle: the force is fixed and the
    /// angle turns from the straight line to the target, up for a target on the right, down for one
    /// on the left.
    Search search = Search::Force;
    float angle = 45;
    float force = 20;
    float stepForce = 0.5f;
    float stepAngle = 1;
    /// Time between samples of the simulated flight, seconds.
    float sampleTime = 0.002f;
    /// Vertical acceleration of the shot (negative pulls it down).
    float gravityY = -9.81f;
};

struct Answer {
    float angle = 0;
    float force = 0;
    /// Closest approach of that flight to the target.
    float closest = 0;
};

/// The closest approach of one flight to the target: sampled until it falls below the target
/// while descending (a flight that never comes down is followed for a bounded time).
float ClosestApproach(engine::Vec2 from, engine::Vec2 velocity, engine::Vec2 target, float sampleTime, float gravityY);

/// Steps the searched value while the closest approach improves and answers the best value found;
/// always finite, however far or unreachable the target.
Answer Solve(const Question& q);

/// Launch direction of an angle in degrees (0 points right, 90 up).
engine::Vec2 AngleToVector(float degrees);
/// The angle of a direction in degrees, in (-180, 180]; 0 for a zero vector.
float VectorToAngle(engine::Vec2 direction);

}  // namespace arc_search
