// Quaternion and matrix arithmetic behind the transform.
#include "engine/Vector.h"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float deg) {
    float wrapped = std::fmod(deg, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod of a tiny negative value plus 360 can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Vec2 Vec2::Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vec2{};
}

Vec3 Vec3::Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vec3{};
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    Vec3 n = axis.Normalized();
    if (n == Vec3{}) return Identity();  // no axis, no turn
    float half = deg * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): rotation matrix entries of qy * qx * qz.
    float m12 = 2 * (y * z - w * x);  // row 1, column 2
    float sinX = std::clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::abs(sinX) > 0.99999f) {
        // Gimbal lock: fold z into y.
        ex = std::asin(sinX);
        ey = std::atan2(-(2 * (x * z - w * y)), 1 - 2 * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

Quat Quat::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Mat34 Mat34::TRS(Vec3 position, Quat rotation, Vec3 scale) {
    Mat34 m;
    m.c0 = rotation * Vec3{scale.x, 0, 0};
    m.c1 = rotation * Vec3{0, scale.y, 0};
    m.c2 = rotation * Vec3{0, 0, scale.z};
    m.t = position;
    return m;
}

Mat34 Mat34::operator*(const Mat34& o) const {
    Mat34 m;
    m.c0 = MultiplyVector(o.c0);
    m.c1 = MultiplyVector(o.c1);
    m.c2 = MultiplyVector(o.c2);
    m.t = MultiplyPoint(o.t);
    return m;
}

Mat34 Mat34::Inverse() const {
    // Rows of the inverse of [c0 c1 c2] are the cross products divided by the determinant.
    Vec3 r0 = Vec3::Cross(c1, c2), r1 = Vec3::Cross(c2, c0), r2 = Vec3::Cross(c0, c1);
    float det = Vec3::Dot(c0, r0);
    if (std::abs(det) < 1e-12f) return {};
    float inv = 1.0f / det;
    r0 *= inv; r1 *= inv; r2 *= inv;
    Mat34 m;
    m.c0 = {r0.x, r1.x, r2.x};
    m.c1 = {r0.y, r1.y, r2.y};
    m.c2 = {r0.z, r1.z, r2.z};
    m.t = -m.MultiplyVector(t);
    return m;
}

}  // namespace engine
