// The orthographic camera: what part of the world the screen shows, and its shake.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

/// An orthographic camera looking down the z axis from its object's position. Screen
/// coordinates are pixels of the game's screen (the letterboxed area), from its top-left corner,
/// y down.
class Camera : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    /// The camera that draws: the first enabled camera tagged "MainCamera", else the first
    /// enabled one; null when there is none.
    static Camera* Main();

    /// Half the visible width in world units (size times the screen's aspect).
    float HalfWidth() const;
    /// Screen pixels of a world point (shake not included).
    Vec2 WorldToScreen(Vec3 world) const;
    /// The world point under a screen pixel, at z = 0.
    Vec3 ScreenToWorld(Vec2 screen) const;

    /// Shakes the view for `duration` seconds of game time: `speed` is the wobble's angular
    /// speed in radians per second, `size` its starting amplitude in tenths of a world unit; it
    /// fades to nothing. Only the drawing moves, never the camera's transform.
    void Shake(float duration, float speed, float size);
    /// The current shake displacement in world units (zero when not shaking).
    Vec2 ShakeOffset() const;
    /// Whether Shake moves any camera (the player's screen shake setting); on by default.
    static void AllowShakes(bool allowed);
    static bool ShakesAllowed();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Vec2 ViewCenter() const;

    float shakeDuration_ = 0;
    float shakeElapsed_ = 0;
    float shakeSpeed_ = 0;
    float shakeSize_ = 0;
};

}  // namespace engine
