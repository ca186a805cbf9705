// How enemy shooters aim: the angle from a shooter to its target.
#pragma once

namespace engine {
class Transform;
}

class AimHelperEnemy {
public:
    /// Height added to the target before aiming.
    static float offsetTargetY;
    /// The last angle Aim computed, degrees.
    static float shootAngle;

    /// Degrees from `fromPos` to `toPos` raised by offsetTargetY: 0 right, 90 up. The facing is
    /// not used.
    static float Aim(const engine::Transform& fromPos, const engine::Transform& toPos, bool isFacingRight);
};
