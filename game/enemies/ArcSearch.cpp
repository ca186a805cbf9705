// The ballistic aim: a local search over sampled parabolas.
#include "enemies/ArcSearch.h"

#include <cmath>
#include <limits>

namespace arc_search {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180;
// A flight is followed at most this long, and a search takes at most this many steps: a shot
// that never comes down, or a target that every step brings a little closer, still ends.
constexpr float kLongestFlight = 10;
constexpr int kMostSteps = 720;
constexpr float kSmallestSample = 1e-4f;
}  // namespace

engine::Vec2 AngleToVector(float degrees) {
    const float r = degrees * kDegToRad;
    return {std::cos(r), std::sin(r)};
}

float VectorToAngle(engine::Vec2 d) {
    if (d.x == 0 && d.y == 0) return 0;
    return std::atan2(d.y, d.x) / kDegToRad;
}

float ClosestApproach(engine::Vec2 from, engine::Vec2 v, engine::Vec2 target, float sampleTime, float gravityY) {
    const float dt = std::isfinite(sampleTime) && sampleTime > kSmallestSample ? sampleTime : kSmallestSample;
    const int samples = static_cast<int>(kLongestFlight / dt);
    float best = std::numeric_limits<float>::max();
    float previousY = from.y;
    for (int i = 0; i <= samples; ++i) {
        const float t = static_cast<float>(i) * dt;
        const engine::Vec2 p{from.x + v.x * t, from.y + v.y * t + 0.5f * gravityY * t * t};
        const float d = std::hypot(target.x - p.x, target.y - p.y);
        if (d < best) best = d;
        if (i > 0 && p.y < previousY && p.y < target.y) break;
        previousY = p.y;
    }
    return best;
}

Answer Solve(const Question& q) {
    const bool byAngle = q.search == Search::Angle;
    const bool targetRight = q.target.x > q.from.x;
    // A fixed angle is taken towards the target's side: mirrored for a target on the left.
    const float fixedAngle = targetRight ? q.angle : 180 - q.angle;
    Answer current{byAngle ? VectorToAngle(q.target - q.from) : fixedAngle, byAngle ? q.force : 1, 0};
    const float step = byAngle ? (targetRight ? q.stepAngle : -q.stepAngle) : q.stepForce;
    Answer best{current.angle, current.force, std::numeric_limits<float>::max()};
    for (int n = 0; n < kMostSteps; ++n) {
        current.closest = ClosestApproach(q.from, AngleToVector(current.angle) * current.force, q.target,
                                          q.sampleTime, q.gravityY);
        if (!(current.closest < best.closest)) break;
        best = current;
        if (!std::isfinite(step) || step == 0) break;
        (byAngle ? current.angle : current.force) += step;
    }
    return best;
}

}  // namespace arc_search
