// Pooled bullets, aimed at the player or straight ahead, in bursts: one bullet per "shoot" clip.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

class EnemyRangeAttack : public engine::Behaviour {
public:
    bool allowAimPlayer = true;
    engine::Ref<engine::Transform> firePoint;
    float bulletSpeed = 10;
    int damage = 30;
    /// A projectile template from the pool.
    engine::Ref<engine::Object> bullet;
    float shootingRate = 2;
    int multiShoot = 1;
    float multiShootRate = 0.2f;
    SoundManager::Clip soundAttack;
    float lastShoot = 0;
    int multiShootCounter = 0;

    /// True (and the rate restarts) when a burst may start.
    bool AllowAction();
    void Shoot(bool isFacingRight);

private:
    engine::Routine ShootCo(bool isFacingRight);
};
