// One pooled bullet out of an emitter.
#include "combat/BulletVolley.h"

#include "combat/Projectile.h"
#include "engine/Mathf.h"
#include "engine/World.h"

namespace BulletVolley {

// Takes the instance inactive and writes its position, direction, damage and speed before
// SetActive(true), so whatever runs on activation already sees this launch's values. An empty
// template, or an instance without a Projectile, launches nothing.
void Fire(engine::Object& emitter, const engine::Ref<engine::Object>& bullet, float angleDeg, int damage, float speed) {
    if (!bullet) return;
    engine::Object* instance = emitter.GetWorld().Pool().Take(*bullet, false);
    auto* flight = instance ? instance->GetComponent<Projectile>() : nullptr;
    if (!flight) return;
    instance->GetTransform().SetPosition(emitter.GetTransform().Position());
    flight->Initialize(&emitter, engine::Mathf::AngleToVector2(angleDeg), {0, 0}, false, false, damage, speed);
    instance->SetActive(true);
}

}  // namespace BulletVolley
