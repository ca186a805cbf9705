// The arrow's contacts, sticking and end.
#include "combat/ArrowProjectile.h"

#include <limits>

#include "combat/Grenade.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

// Takes the arrow from flight to its end: Update checks contacts while it flies, and the two
// collision handlers deal damage or stick, then both call DestroyProjectile. That sets ending_,
// which blocks further checks and hits, and starts EndAfter to freeze the arrow, wait, leave its
// effects and deactivate it. OnEnable resets the flag and the body type, so the same object can
// fly again.
void ArrowProjectile::OnEnable() {
    Projectile::OnEnable();
    ending_ = false;
    if (!rig) rig = GetComponent<engine::Rigidbody2D>();
    if (engine::Rigidbody2D* body = rig.Get()) body->bodyType = engine::RigidbodyType2D::Dynamic;
}

void ArrowProjectile::Init(engine::Vec2 velocityForce, float gravityScale) {
    rig = GetComponent<engine::Rigidbody2D>();
    engine::Rigidbody2D* body = rig.Get();
    if (!body) return;
    body->gravityScale = gravityScale;
    body->SetVelocity(velocityForce);
}

void ArrowProjectile::Update() {
    if (!ending_) CheckContacts();
}

void ArrowProjectile::OnCollideTakeDamage(const engine::RaycastHit2D& hit, ICanTakeDamage& takedamage) {
    // Limits the arrow to one result if several contacts are reported before the next Update.
    if (ending_) return;
    {
        // The block ends the scope as soon as the damage is delivered, before the sound and the
        // ending.
        HitScope delivering(*this, Owner.Get());
        // The amount is the largest int, not a damage value set on the arrow.
        takedamage.TakeDamage(std::numeric_limits<int>::max(), {0, 0}, Owner.Get(), {hit.point.x, hit.point.y, 0});
    }
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    DestroyProjectile(0);
}

void ArrowProjectile::OnCollideOther(const engine::RaycastHit2D& hit) {
    if (ending_) return;
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile(3);
    // As a child of what it hit, the arrow moves along with it during the 3 s wait.
    if (parentToHitObject) GetTransform().SetParent(&hit.object->GetTransform(), true);
}

void ArrowProjectile::DestroyProjectile(float delay) {
    ending_ = true;
    StartRoutine(EndAfter(delay));
}

engine::Routine ArrowProjectile::EndAfter(float delay) {
    if (engine::Rigidbody2D* body = rig.Get()) {
        // Stopped and made kinematic so that gravity does not pull a stuck arrow down during the
        // wait.
        body->SetVelocity({0, 0});
        body->bodyType = engine::RigidbodyType2D::Kinematic;
    }
    // With destroyWhenContact set the delay is ignored, so the arrow ends at once on any surface.
    if (!destroyWhenContact) co_await engine::Wait(delay);
    // Read after the wait, so the effect and the blast appear where a carried arrow is now.
    const engine::Vec3 at = GetTransform().Position();
    if (DestroyEffect)
        if (engine::Object* fx = GetWorld().Pool().Take(*DestroyEffect, true)) fx->GetTransform().SetPosition(at);
    if (_grenade) {
        engine::Object* blast = GetWorld().Instantiate(*_grenade, at, engine::Quat::Identity());
        if (auto* grenade = blast->GetComponent<Grenade>()) {
            // The scope names the blast here, where a direct hit names the owner.
            HitScope delivering(*this, blast);
            grenade->Init(0, explosionDamage, explosionRadius, true);
        }
    }
    // Deactivated, not destroyed, which leaves it ready for the next OnEnable.
    GetObject().SetActive(false);
}

ENGINE_CLASS(ArrowProjectile, Projectile) {
    FIELD(parentToHitObject);
    FIELD(destroyWhenContact);
    FIELD(DestroyEffect);
    FIELD(soundHitEnemy);
    FIELD(soundHitEnemyVolume);
    FIELD(soundHitNothing);
    FIELD(soundHitNothingVolume);
    FIELD(_grenade);
    FIELD(explosionDamage);
    FIELD(explosionRadius);
}
