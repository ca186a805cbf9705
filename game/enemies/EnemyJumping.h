// A hopper: an enemy that only hops, left and right, turning back at walls; the hop leaves the
// ground on its animation's event.
#pragma once

#include "audio/SoundManager.h"
#include "enemies/Enemy.h"
#include "engine/Routine.h"

class EnemyJumping : public Enemy {
public:
    engine::Vec2 jumpForce{6, 8};
    bool moveRightFirst = true;
    SoundManager::Clip jumpSound;
    engine::Vec2 direction{1, 0};
    /// Seconds on the ground between hops.
    float waitMin = 1;
    float waitMax = 2;

    /// Animation event of the hop: leaves the ground (turning back first at a wall).
    void AnimJump();
    void Die() override;
    bool IsGrounded() const;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine Hop();
    bool wallTouched_ = false;
};
