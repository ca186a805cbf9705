// The enemy's gun.
#include "enemies/EnemyRangeAttack.h"

#include <cmath>

#include "contracts/AimHelperEnemy.h"
#include "contracts/ICombatHero.h"
#include "contracts/ILaunchedProjectile.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

// Fires one pooled bullet per Shoot call and spreads a burst over several calls. AllowAction
// records the time as soon as it agrees, so ask it only when ready to shoot. ShootCo counts the
// shots and, between those of a burst, shortens the cooldown by resetting the time that
// AllowAction compares.
bool EnemyRangeAttack::AllowAction() {
    if (engine::Time::GameTime() - lastShoot <= shootingRate) return false;
    lastShoot = engine::Time::GameTime();
    return true;
}

void EnemyRangeAttack::Shoot(bool isFacingRight) { StartRoutine(ShootCo(isFacingRight)); }

engine::Routine EnemyRangeAttack::ShootCo(bool isFacingRight) {
    float angle = isFacingRight ? 0.0f : 180.0f;
    if (allowAimPlayer)
        if (engine::Object* hero = ICombatHero::SceneHeroObject(GetWorld()))
            angle = AimHelperEnemy::Aim(GetTransform(), hero->GetTransform(), isFacingRight);
    const engine::Transform& muzzle = firePoint ? *firePoint : GetTransform();
    if (bullet)
        if (engine::Object* shot = GetWorld().Pool().Take(*bullet, false)) {
            shot->GetTransform().SetPosition(muzzle.Position());
            // The sprite's turn and the flight direction come from the same angle: 180 gives a
            // direction of about (-1, 0).
            shot->GetTransform().SetEulerAngles({0, 0, angle});
            const float rad = angle * engine::Mathf::Deg2Rad;
            if (auto* projectile = shot->GetComponent<ILaunchedProjectile>())
                projectile->Initialize(&GetObject(), {std::cos(rad), std::sin(rad)}, {1, 1}, false, false, damage,
                                       bulletSpeed);
            // Activated last, once position, angle and launch data are in place.
            shot->SetActive(true);
            SoundManager::PlaySfx(soundAttack);
        }
    ++multiShootCounter;
    if (multiShootCounter < multiShoot) {
        co_await engine::Wait(multiShootRate);
        // With multiShoot 3, shots one and two end here, and AllowAction agrees again once game
        // time exceeds shootingRate; shot three resets the counter and keeps the full cooldown.
        lastShoot = 0;
    } else {
        multiShootCounter = 0;
    }
}

ENGINE_CLASS(EnemyRangeAttack, engine::Behaviour) {
    FIELD(allowAimPlayer);
    FIELD(firePoint);
    FIELD(bulletSpeed);
    FIELD(damage);
    FIELD(bullet);
    FIELD(shootingRate);
    FIELD(multiShoot);
    FIELD(multiShootRate);
    FIELD(soundAttack);
    VALUE(lastShoot);
    VALUE(multiShootCounter);
}
