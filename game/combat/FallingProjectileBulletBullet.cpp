// The falling bullet's flight and contacts.
#include "combat/FallingProjectileBulletBullet.h"

#include "contracts/ICombatHero.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"

// Holds a bullet still and harmless until its row calls Action, then flies it until a contact or a
// hit ends it. The allowMoving flag gates movement, contacts and damage alike, so nothing can end
// the bullet before release. Both ways of ending go through End, which leaves the effect and
// destroys the object.
void FallingProjectileBulletBullet::Action(engine::Vec2 dir, float flightSpeed, engine::Object* owner) {
    speed = flightSpeed;
    direction = dir;
    Owner = owner;
    // Turns the local x axis along dir, because Update moves only along local x; with {0, -1} that
    // means straight down.
    GetTransform().SetRight({dir.x, dir.y, 0});
    allowMoving = true;
}

void FallingProjectileBulletBullet::Update() {
    if (allowMoving) GetTransform().TranslateLocal({speed * engine::Time::DeltaTime(), 0, 0});
}

void FallingProjectileBulletBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    // Without the pending-destroy test, a second contact after End would deal damage and create
    // the effect again.
    if (!allowMoving || GetObject().IsPendingDestroy()) return;
    engine::Object& hit = other.GetObject();
    if (!targetLayer.Contains(hit.Layer())) return;
    // Bullets released by the same row pass through each other; one with a different owner still
    // counts as a hit.
    if (const auto* sibling = hit.GetComponent<FallingProjectileBulletBullet>(); sibling && sibling->Owner == Owner.Get())
        return;
    SoundManager::PlaySfx(soundExplosion);
    if (auto* target = hit.GetComponent<ICanTakeDamage>())
        target->TakeDamage(damageToGive, {0, 0}, ICombatHero::SceneHeroObject(GetWorld()), {0, 0, 0});
    End();
}

void FallingProjectileBulletBullet::TakeDamage(int /*damage*/, engine::Vec2 /*force*/, engine::Object* /*instigator*/,
                                               engine::Vec3 /*hitPoint*/) {
    if (allowMoving && !GetObject().IsPendingDestroy()) End();
}

void FallingProjectileBulletBullet::End() {
    if (ExplosionFX) GetWorld().Instantiate(*ExplosionFX, GetTransform().Position(), engine::Quat::Identity());
    GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(FallingProjectileBulletBullet, engine::Behaviour) {
    FIELD(targetLayer);
    FIELD(speed);
    FIELD(ExplosionFX);
    FIELD(soundExplosion);
    FIELD(damageToGive);
    FIELD(direction);
    FIELD(Owner);
    FIELD(allowMoving);
}
