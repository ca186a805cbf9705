// The hero's gravity and jump speeds, derived from how high and how fast a jump should go.
#pragma once

#include <cmath>

struct PlayerJumpPhysics {
    float gravity = 0;
    float maxJumpVelocity = 0;
    float minJumpVelocity = 0;

    /// A full jump rises `maxJumpHeight` in `timeToJumpApex` seconds; a cut one `minJumpHeight`.
    static PlayerJumpPhysics From(float maxJumpHeight, float minJumpHeight, float timeToJumpApex) {
        PlayerJumpPhysics p;
        p.gravity = -(2 * maxJumpHeight) / (timeToJumpApex * timeToJumpApex);
        p.maxJumpVelocity = std::abs(p.gravity) * timeToJumpApex;
        p.minJumpVelocity = std::sqrt(2 * std::abs(p.gravity) * minJumpHeight);
        return p;
    }
};

/// Blink cycles of 0.2 s that fit in half of `seconds`, counted in single precision on purpose:
/// 0.6 s gives 3, 0.5 s gives 2, 1.5 s gives 7.
inline int BlinkCycles(float seconds) {
    const float cycles = seconds * 0.5f / 0.1f;
    return static_cast<int>(cycles);
}
