// The ring volley, fired each time the emitter is switched on.
#include "combat/SpreadBullet.h"

#include "combat/BulletVolley.h"
#include "engine/Object.h"

void SpreadBullet::OnEnable() {
    for (int i = 0; i < numberBullet; ++i)
        BulletVolley::Fire(GetObject(), projectile, static_cast<float>(i) * 360.f / static_cast<float>(numberBullet),
                           damagePerBullet, bulletSpeed);
    GetObject().SetActive(false);
}

ENGINE_CLASS(SpreadBullet, engine::Behaviour) {
    FIELD(numberBullet);
    FIELD(damagePerBullet);
    FIELD(projectile);
    FIELD(bulletSpeed);
}
