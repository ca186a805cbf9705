// The orthographic camera's mapping between world and screen, and the render-time shake.
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {
// Converts between world units and screen pixels, and computes a fading shake offset. Both
// conversions share one scale and centre and flip y, because screen y grows downwards; neither
// includes the shake. Shake stores the settings, LateUpdate advances the clock and ShakeOffset
// derives the offset from them.
constexpr float kShakeUnit = 0.1f;  // world units per unit of shake size

float PixelsPerUnit(float orthographicSize) {
    // The size is half the visible height: 5 on a 720-pixel screen gives 72 pixels per unit. The
    // lower bound avoids dividing by zero.
    return static_cast<float>(Device::ScreenHeight()) / (2 * std::max(orthographicSize, 1e-4f));
}
}  // namespace

ENGINE_CLASS(Camera, engine::Component) {
    FIELD(orthographicSize);
    FIELD(backgroundColor);
}

Camera* Camera::Main() {
    World* world = World::CurrentOrNull();
    RenderModule* module = world ? world->FindSystem<RenderModule>() : nullptr;
    return module ? module->MainCamera() : nullptr;
}

void Camera::OnEnable() { GetWorld().GetSystem<RenderModule>().AddCamera(*this); }

void Camera::OnDisable() {
    if (auto* module = GetWorld().FindSystem<RenderModule>()) module->RemoveCamera(*this);
}

float Camera::HalfWidth() const {
    // Half height times aspect ratio: size 5 at 1280x720 gives about 8.9.
    return orthographicSize * static_cast<float>(Device::ScreenWidth()) / static_cast<float>(Device::ScreenHeight());
}

Vec2 Camera::ViewCenter() const { return GetTransform().Position().XY(); }

Vec2 Camera::WorldToScreen(Vec3 world) const {
    const float ppu = PixelsPerUnit(orthographicSize);
    const Vec2 c = ViewCenter();
    return {Device::ScreenWidth() * 0.5f + (world.x - c.x) * ppu, Device::ScreenHeight() * 0.5f - (world.y - c.y) * ppu};
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    const float ppu = PixelsPerUnit(orthographicSize);
    const Vec2 c = ViewCenter();
    return {c.x + (screen.x - Device::ScreenWidth() * 0.5f) / ppu, c.y - (screen.y - Device::ScreenHeight() * 0.5f) / ppu, 0};
}

namespace {
// Shared by all cameras, and tested only when a shake starts.
bool shakesAllowed = true;
}  // namespace

void Camera::AllowShakes(bool allowed) { shakesAllowed = allowed; }
bool Camera::ShakesAllowed() { return shakesAllowed; }

void Camera::Shake(float duration, float speed, float size) {
    if (!shakesAllowed) return;
    // A new shake replaces the running one; a negative duration becomes zero, which ends it.
    shakeDuration_ = std::max(duration, 0.0f);
    shakeElapsed_ = 0;
    shakeSpeed_ = speed;
    shakeSize_ = size;
}

Vec2 Camera::ShakeOffset() const {
    // Also keeps a zero duration out of the division below.
    if (shakeElapsed_ >= shakeDuration_) return {};
    // Fades linearly: size 2 starts at 0.2 units and is down to 0.1 halfway through.
    const float amplitude = shakeSize_ * kShakeUnit * (1 - shakeElapsed_ / shakeDuration_);
    const float phase = shakeElapsed_ * shakeSpeed_;
    // The differing rates keep the path from tracing a plain circle.
    return {amplitude * std::sin(phase), amplitude * std::cos(phase * 1.3f)};
}

void Camera::LateUpdate() {
    if (shakeElapsed_ < shakeDuration_) shakeElapsed_ = std::min(shakeElapsed_ + Time::DeltaTime(), shakeDuration_);
}

}  // namespace engine
