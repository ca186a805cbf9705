// Scalar and vector helpers of game code: clamping, interpolation, angles in degrees, smoothing.
#pragma once

#include <limits>

#include "engine/Vector.h"

namespace engine::Mathf {

inline constexpr float Pi = 3.14159265f;
inline constexpr float Deg2Rad = 0.017453292f;
inline constexpr float Rad2Deg = 57.2958f;  ///< Rounded to six digits on purpose.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// +1 for zero, negative zero and positive values, -1 for negative values.
float Sign(float x);
/// `value` limited to [min, max] (tested against min first, then max).
float Clamp(float value, float min, float max);
/// `value` limited to [min, max] (tested against min first, then max).
int Clamp(int value, int min, int max);
/// `value` limited to [0, 1].
float Clamp01(float value);

/// Linear interpolation from a to b with t limited to [0, 1].
float Lerp(float a, float b, float t);
/// Linear interpolation from a to b with t limited to [0, 1].
Vec2 Lerp(Vec2 a, Vec2 b, float t);
/// Linear interpolation from a to b with t limited to [0, 1].
Vec3 Lerp(Vec3 a, Vec3 b, float t);
/// Linear interpolation of every channel from a to b with t limited to [0, 1].
Color Lerp(Color a, Color b, float t);
/// a + (b - a) * t, extrapolating outside [0, 1].
float LerpUnclamped(float a, float b, float t);
/// a + (b - a) * t, extrapolating outside [0, 1].
Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t);
/// a + (b - a) * t, extrapolating outside [0, 1].
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);
/// Where `value` lies between a and b, limited to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

/// Steps current toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
/// Steps current toward target by at most maxDistance, never past it (widened to Vec3: depth 0).
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance);
/// Steps current toward target by at most maxDistance, never past it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);

/// Critically damped approach to target that reaches it in about smoothTime seconds.
/// `velocity` carries the motion between calls; a zero deltaTime (paused) changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
/// Critically damped approach to target; see the float form.
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = Infinity);
/// Critically damped approach to target; see the float form.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = Infinity);

/// t wrapped into [0, length), also for negative t.
float Repeat(float t, float length);
/// Shortest turn in degrees from current to target, in (-180, 180].
float DeltaAngle(float current, float target);

/// True when a and b differ by less than 0.00001 (or one millionth of the larger, for big values).
bool Approximately(float a, float b);
/// True when a and b lie closer than 0.00001 to each other.
bool Approximately(Vec2 a, Vec2 b);
/// True when a and b lie closer than 0.00001 to each other.
bool Approximately(Vec3 a, Vec3 b);

/// Sine of an angle in degrees.
float SinDeg(float deg);
/// Cosine of an angle in degrees.
float CosDeg(float deg);
/// Direction angle of (x, y) in degrees: 0 is right, 90 is up, in [-180, 180].
float Atan2Deg(float y, float x);
/// Unit vector pointing at `deg` degrees (0 right, 90 up).
Vec2 AngleToVector2(float deg);
/// Unsigned angle in degrees between two directions, in [0, 180]; 0 if either is zero.
float Angle(Vec2 from, Vec2 to);
/// Angle from `from` to `to` in degrees, positive counter-clockwise, in [-180, 180].
float SignedAngle(Vec2 from, Vec2 to);
/// v mirrored about the line with the given normal: v - 2 dot(v, n) n (n is not normalised).
Vec2 Reflect(Vec2 v, Vec2 normal);
/// v mirrored about the plane with the given normal: v - 2 dot(v, n) n (n is not normalised).
Vec3 Reflect(Vec3 v, Vec3 normal);

/// Largest integer not above x. Conversions to int saturate at the int range; NaN gives 0.
int FloorToInt(float x);
/// Smallest integer not below x.
int CeilToInt(float x);
/// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundToInt(float x);
/// x without its fraction (toward zero).
int TruncToInt(float x);

}  // namespace engine::Mathf
