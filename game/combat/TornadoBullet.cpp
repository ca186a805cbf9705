// The tornado volley, fired each time the emitter is switched on.
#include "combat/TornadoBullet.h"

#include "combat/BulletVolley.h"
#include "engine/Object.h"

// Fires a bullet at 0 degrees, and another at 180 when both directions are wanted, each time the
// emitter is activated. Init has to come before the activation, because OnEnable fires at once
// with the stored values.
void TornadoBullet::Init(bool twoDirection, int damage, float speed) {
    TA_twoDirection = twoDirection;
    damagePerBullet = damage;
    bulletSpeed = speed;
}

void TornadoBullet::OnEnable() {
    SoundManager::PlaySfx(sound);
    BulletVolley::Fire(GetObject(), projectile, 0, damagePerBullet, bulletSpeed);
    if (TA_twoDirection) BulletVolley::Fire(GetObject(), projectile, 180, damagePerBullet, bulletSpeed);
    // Switched off so that the next activation fires again.
    GetObject().SetActive(false);
}

ENGINE_CLASS(TornadoBullet, engine::Behaviour) {
    FIELD(TA_twoDirection);
    FIELD(damagePerBullet);
    FIELD(projectile);
    FIELD(bulletSpeed);
    FIELD(sound);
}
