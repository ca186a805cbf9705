// Breakables: lose health per hit, show it, break at 0.
#include "combat/SmartDamageObject.h"

#include "engine/World.h"

// Takes each accepted hit off the health and picks one of two outcomes: hurt sound and effect
// while health remains, or death sound, destroy effect and removal of the object. Hits are ignored
// while the component is disabled, canBeHit is off or the object is already broken.
void SmartDamageObject::TakeDamage(int damage, engine::Vec2 /*force*/, engine::Object* /*instigator*/,
                                   engine::Vec3 /*hitPoint*/) {
    if (!Enabled() || isDead || !canBeHit) return;
    currentHealth -= static_cast<float>(damage);
    // From health 50, a hit of 30 leaves 20 and a second gives -10, which breaks it.
    if (currentHealth > 0) {
        HitEvent();
        return;
    }
    // Set first, so a hit arriving during the removal cannot break it twice.
    isDead = true;
    Destroy();
}

void SmartDamageObject::HitEvent() {
    SoundManager::PlaySfx(hurtSound);
    CreateAtSelf(HurtEffect);
}

void SmartDamageObject::Destroy() {
    SoundManager::PlaySfx(deadSound);
    CreateAtSelf(DestroyEffect);
    GetWorld().Destroy(&GetObject());
}

void SmartDamageObject::CreateAtSelf(const engine::Ref<engine::Object>& effect) {
    if (!effect) return;
    const engine::Transform& t = GetTransform();
    GetWorld().Instantiate(*effect, t.Position(), t.Rotation());
}

ENGINE_CLASS(SmartDamageObject, engine::Behaviour) {
    FIELD(canBeHit);
    FIELD(HurtEffect);
    FIELD(DestroyEffect);
    FIELD(health);
    FIELD(currentHealth);
    FIELD(hurtSound);
    FIELD(deadSound);
    FIELD(isDead);
}
