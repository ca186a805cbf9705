// The aiming angle of enemy shooters.
#include "contracts/AimHelperEnemy.h"

#include "engine/Mathf.h"
#include "engine/Transform.h"

// Computes the angle from a shooter to a height-shifted target, with the shift and the last result
// shared by all shooters.
float AimHelperEnemy::offsetTargetY = 0;
float AimHelperEnemy::shootAngle = 0;

float AimHelperEnemy::Aim(const engine::Transform& fromPos, const engine::Transform& toPos, bool /*isFacingRight*/) {
    const engine::Vec3 to = toPos.Position() + engine::Vec3{0, offsetTargetY, 0};
    const engine::Vec3 d = (to - fromPos.Position()).Normalized();
    // A target 3 right and 3 up gives 45.
    shootAngle = engine::Mathf::Atan2Deg(d.y, d.x);
    return shootAngle;
}
