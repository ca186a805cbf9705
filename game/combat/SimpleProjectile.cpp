// Flight, radar, hits and the end sequence of darts and bullets.
#include "combat/SimpleProjectile.h"

#include "combat/Grenade.h"
#include "contracts/ICombatHero.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "gameflow/GameManager.h"

namespace {
// Runs a bullet from its activation until it is switched off again. Each Update spends lifetime,
// moves the bullet by radar search, homing or straight flight, and then calls CheckContacts, which
// leads to the collision hooks here. An expired lifetime, a contact or damage from outside all go
// to DestroyProjectile, where isDestroy lets the end sequence run once until OnEnable clears it.
// Search and homing work together through isDetect and target.
constexpr float kReachedDistance = 0.1f;
constexpr float kShakeTime = 0.1f, kShakeSpeed = 60, kShakeSize = 1.5f;
}  // namespace

// A pooled bullet comes back with the state of its last flight, so the end flag, the radar lock
// and the lifetime are reset on each activation.
void SimpleProjectile::OnEnable() {
    Projectile::OnEnable();
    isDestroy = false;
    isDetect = false;
    target = nullptr;
    timeLiveCounter = timeToLive;
}

void SimpleProjectile::Update() {
    const float dt = engine::Time::DeltaTime();
    timeLiveCounter -= dt;
    if (timeLiveCounter <= 0) {
        DestroyProjectile();
        return;
    }
    engine::Transform& t = GetTransform();
    const float step = Speed * dt;
    if (isUseRadar && !isDetect) {
        SearchTarget();
        const engine::Vec2 flight = (Direction + engine::Vec2{InitialVelocity.x, 0}) * step;
        t.Translate({flight.x, flight.y, 0});
    } else if (!HomeOnTarget(step)) {
        if (isDetect) {
            // The target vanished or was reached.
            ShowDestroyEffect(t.Position());
            GetObject().SetActive(false);
        }
        t.TranslateLocal({step, 0, 0});
    }
    CheckContacts();
}

void SimpleProjectile::SearchTarget() {
    // The circle is centred one radius ahead, so it reaches from the bullet forward: with
    // Direction (1, 0) and radius 3 it covers x from 0 to 6 ahead and nothing behind.
    const engine::Vec2 centre = Position2D() + Direction * radarRadius;
    const int platform = GetWorld().Layers().NameToLayer("Platform");
    for (const engine::RaycastHit2D& hit : GetWorld().GetSystem<engine::Physics2D>().OverlapCircleAll(
             centre, radarRadius, engine::QueryFilter(LayerCollision))) {
        engine::Object& found = *hit.object;
        // Platforms are passed over as targets even when LayerCollision includes them.
        if (found.Layer() == platform) continue;
        const auto* bullet = found.GetComponent<SimpleProjectile>();
        if (bullet && bullet->Owner == Owner.Get()) continue;
        // The first acceptable object in the query's order is taken; distances are not compared.
        isDetect = true;
        target = &found.GetTransform();
        return;
    }
}

bool SimpleProjectile::HomeOnTarget(float step) {
    engine::Transform* aim = target.Get();
    if (!aim || !aim->GetObject().ActiveInHierarchy()) return false;
    engine::Transform& t = GetTransform();
    const engine::Vec3 here = t.Position();
    const engine::Vec3 there = aim->Position();
    const engine::Vec2 next = engine::Mathf::MoveTowards(engine::Vec2{here.x, here.y}, {there.x, there.y}, step);
    t.SetPosition({next.x, next.y, here.z});
    t.SetEulerAngles({0, 0, engine::Mathf::Atan2Deg(there.y - here.y, there.x - here.x)});
    // Clearing the target makes the next call return false, which Update treats as arrival because
    // isDetect stays set. With 0.25 to go and a step of 0.2, 0.05 remains, so the target counts as
    // reached.
    if (engine::Vec2::Distance(next, {there.x, there.y}) < kReachedDistance) target = nullptr;
    return true;
}

void SimpleProjectile::OnCollideTakeDamage(const engine::RaycastHit2D& hit, ICanTakeDamage& takedamage) {
    // One cast can report several hits; once the first has ended the bullet, the others must not
    // deal damage.
    if (isDestroy) return;
    {
        // The receiver is given the owner as instigator, so only this scope lets DeliveredBy trace
        // the hit back to the bullet. It closes as soon as the call returns.
        HitScope delivering(*this, Owner.Get());
        takedamage.TakeDamage(Damage, {0, 0}, Owner.Get(), {hit.point.x, hit.point.y, 0});
    }
    if (Owner && Owner.Get() == ICombatHero::SceneHeroObject(GetWorld()))
        if (engine::Camera* camera = engine::Camera::Main()) camera->Shake(kShakeTime, kShakeSpeed, kShakeSize);
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    DestroyProjectile();
}

void SimpleProjectile::OnCollideOther(const engine::RaycastHit2D& /*hit*/) {
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile();
}

void SimpleProjectile::TakeDamage(int /*damage*/, engine::Vec2 /*force*/, engine::Object* instigator,
                                  engine::Vec3 /*hitPoint*/) {
    if (pointToGivePlayer != 0) {
        // Points need a projectile whose owner is a hero; damage that did not come from a
        // projectile gives null here and earns nothing.
        const Projectile* shot = DeliveredBy(instigator);
        if (shot && shot->Owner && ICombatHero::On(*shot->Owner))
            if (GameManager* game = GameManager::Instance.Get()) game->AddPoint(pointToGivePlayer);
    }
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile();
}

void SimpleProjectile::DestroyProjectile() {
    if (isDestroy) return;
    // Set before the burst: if the explosion damages this same bullet, TakeDamage comes back here
    // and stops at the check above instead of bursting again.
    isDestroy = true;
    const engine::Vec3 at = GetTransform().Position();
    ShowDestroyEffect(at);
    if (isPower && newBulletEffect) {
        engine::Object* burst = GetWorld().Instantiate(*newBulletEffect, at, engine::Quat::Identity());
        if (auto* grenade = burst->GetComponent<Grenade>()) {
            // The burst is this dart's doing: what it shoots down counts as shot by the dart.
            HitScope delivering(*this, burst);
            grenade->DoExplosion();
        }
    }
    GetObject().SetActive(false);
}

void SimpleProjectile::ShowDestroyEffect(engine::Vec3 at) {
    if (DestroyEffect)
        if (engine::Object* fx = GetWorld().Pool().Take(*DestroyEffect, true)) fx->GetTransform().SetPosition(at);
}

ENGINE_CLASS(SimpleProjectile, Projectile) {
    FIELD(DestroyEffect);
    FIELD(pointToGivePlayer);
    FIELD(timeToLive);
    FIELD(timeLiveCounter);
    FIELD(newBulletEffect);
    FIELD(soundHitEnemy);
    FIELD(soundHitEnemyVolume);
    FIELD(soundHitNothing);
    FIELD(soundHitNothingVolume);
    FIELD(rend);
    FIELD(isDestroy);
}
