// Scalar and vector helpers of game code.
#include "engine/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine::Mathf {
namespace {

// Blends, smooths, clamps and compares floats, vectors and colours, and converts between angles,
// vectors and whole numbers. Nothing is remembered between calls: SmoothDamp carries its speed
// from one frame to the next in the velocity reference that the caller keeps. Its three overloads
// share the template SmoothDampOf, where overload resolution picks the scalar or the vector form
// of ClampLength and Overshot. The rounding functions end in SaturatingInt, and angles are in
// degrees.
constexpr float kTolerance = 0.00001f;

float ClampLength(float v, float maxLength) { return Clamp(v, -maxLength, maxLength); }
template <class V>
V ClampLength(V v, float maxLength) {
    // Comparing squares saves a root and normalizes only vectors longer than the limit, so a zero
    // vector is returned as it is. With v (3, 4) and limit 2, 25 > 4 gives (1.2, 1.6).
    return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
}

// Did this step carry the value past the target? The scalar test is the usual one, which also
// snaps a value sitting on its target unless it is moving up.
bool Overshot(float start, float target, float output) {
    // From 0 to 10 with output 11 both sides are true, an overshoot. From 10 to 0 with output 3
    // the left is false and the right true, so the value is still on its way.
    return (target - start > 0) == (output > target);
}
template <class V>
bool Overshot(V start, V target, V output) {
    // Positive only when the output lies beyond the target along the direction of travel. With
    // start equal to target the product is 0, so unlike the scalar form this one does not snap.
    return V::Dot(target - start, output - target) > 0;
}

template <class V>
V SmoothDampOf(V current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // A paused frame has nothing to integrate; the overshoot fix-up below would divide by it.
    if (!(deltaTime > 0)) return current;
    // The floor keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    // Polynomial fit of exp(-x), good over the frame times a game sees.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the gap limits the speed: maxSpeed 10 with smoothTime 0.5 allows a gap of 5. The
    // goal then moves nearer to match, while the overshoot test still uses the real target.
    V change = ClampLength(current - target, maxSpeed * smoothTime);
    V goal = current - change;
    // This must read the old velocity before the next line replaces it. From 0 to 10 at rest, with
    // smoothTime 0.5 and deltaTime 0.1, omega is 4, change -10, temp -4 and decay about 0.67, so
    // output is about 0.62.
    V temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    V output = goal + (change + temp) * decay;
    if (Overshot(current, target, output)) {
        output = target;
        // Speed left over here would push the value past the target on the next call.
        velocity = V{};
    }
    return output;
}

int SaturatingInt(float x) {
    // NaN fails both limit tests below and would reach the cast, which is undefined for it.
    if (std::isnan(x)) return 0;
    // 2^31 is exact in float; anything at or past it does not fit.
    constexpr float kLimit = 2147483648.0f;
    if (x >= kLimit) return std::numeric_limits<int>::max();
    // The comparison is strict because -2^31 itself fits in an int.
    if (x < -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

}  // namespace

// Zero counts as positive, so SignedAngle gives +180 rather than 0 for exactly opposite vectors.
float Sign(float x) { return x >= 0 ? 1.0f : -1.0f; }

float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Color Lerp(Color a, Color b, float t) { return a + (b - a) * Clamp01(t); }

// The ends may be in falling order: a 10, b 0 and value 2.5 give -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
    return MoveTowards(Vec3(current), Vec3(target), maxDistance).XY();
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 toTarget = target - current;
    float distance = toTarget.Magnitude();
    // The zero test matters when maxDistance is negative, since the first test then fails and the
    // step would divide by zero.
    if (distance <= maxDistance || distance == 0) return target;
    return current + toTarget / distance * maxDistance;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    return SmoothDampOf(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    return SmoothDampOf(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    return SmoothDampOf(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float Repeat(float t, float length) {
    // fmod keeps the sign of t, so -30 with length 360 stays -30 and the next line lifts it to
    // 330.
    float r = std::fmod(t, length);
    if (r < 0) r += length;
    // A tiny negative t plus length rounds up to length itself.
    return r >= length ? 0.0f : r;
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Picks the shorter way round: 350 to 10 gives 20, and 10 to 350 gives 340, hence -20. A half
    // turn stays +180.
    return delta > 180.0f ? delta - 360.0f : delta;
}

bool Approximately(float a, float b) {
    // The relative part takes over once a magnitude passes 10; at 1000 the tolerance is about
    // 0.001.
    return std::abs(b - a) < std::max(kTolerance, 1e-6f * std::max(std::abs(a), std::abs(b)));
}
bool Approximately(Vec2 a, Vec2 b) { return (a - b).SqrMagnitude() < kTolerance * kTolerance; }
bool Approximately(Vec3 a, Vec3 b) { return (a - b).SqrMagnitude() < kTolerance * kTolerance; }

float SinDeg(float deg) { return std::sin(deg * Deg2Rad); }
float CosDeg(float deg) { return std::cos(deg * Deg2Rad); }
float Atan2Deg(float y, float x) { return std::atan2(y, x) * Rad2Deg; }
Vec2 AngleToVector2(float deg) { return {CosDeg(deg), SinDeg(deg)}; }

float Angle(Vec2 from, Vec2 to) {
    float lengths = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (lengths < 1e-15f) return 0;
    // Rounding can push the ratio slightly past 1, where acos would return NaN.
    return std::acos(Clamp(Vec2::Dot(from, to) / lengths, -1.0f, 1.0f)) * Rad2Deg;
}

float SignedAngle(Vec2 from, Vec2 to) { return Angle(from, to) * Sign(from.x * to.y - from.y * to.x); }

// The normal must have unit length. For v (1, -1) and normal (0, 1) the dot product is -1, giving
// (1, 1).
Vec2 Reflect(Vec2 v, Vec2 normal) { return v - normal * (2 * Vec2::Dot(v, normal)); }
Vec3 Reflect(Vec3 v, Vec3 normal) { return v - normal * (2 * Vec3::Dot(v, normal)); }

int FloorToInt(float x) { return SaturatingInt(std::floor(x)); }
int CeilToInt(float x) { return SaturatingInt(std::ceil(x)); }
// nearbyint follows the default rounding mode, round-half-to-even.
int RoundToInt(float x) { return SaturatingInt(std::nearbyint(x)); }
int TruncToInt(float x) { return SaturatingInt(x); }

}  // namespace engine::Mathf
