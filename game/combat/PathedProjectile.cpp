// Flight to the destination and the shoot-down reward.
#include "combat/PathedProjectile.h"

#include "contracts/ICombatHero.h"
#include "combat/Projectile.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameflow/GameManager.h"

namespace {
// Moves a projectile towards its destination each frame and ends it on arrival or when it is shot
// down. Initalize supplies the target and speed; until then, or once the destination is gone, the
// projectile stays where it is. Compared with a squared distance, so 0.01 means within 0.1 units.
constexpr float kArrivedSqrDistance = 0.01f;
}

void PathedProjectile::Initalize(engine::Transform* destination, float speed) {
    _destination = destination;
    _speed = speed;
}

void PathedProjectile::Update() {
    const engine::Transform* to = _destination.Get();
    if (!to || GetObject().IsPendingDestroy()) return;
    engine::Transform& t = GetTransform();
    // MoveTowards stops at the target instead of passing it, so a large step in a slow frame still
    // counts as an arrival.
    const engine::Vec3 next = engine::Mathf::MoveTowards(t.Position(), to->Position(), _speed * engine::Time::DeltaTime());
    t.SetPosition(next);
    if ((to->Position() - next).SqrMagnitude() <= kArrivedSqrDistance) End();
}

void PathedProjectile::TakeDamage(int /*damage*/, engine::Vec2 /*force*/, engine::Object* instigator,
                                  engine::Vec3 /*hitPoint*/) {
    // The pending-destroy test keeps two hits in one frame from giving the points and the effect
    // twice.
    if (!canBeKill || GetObject().IsPendingDestroy()) return;
    End();
    SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
    if (pointToGivePlayer == 0) return;
    const Projectile* shot = Projectile::DeliveredBy(instigator);
    // Points need a projectile whose owner is the hero; a melee hit or another shooter's
    // projectile still destroys this one but gives none.
    if (shot && shot->Owner && ICombatHero::On(*shot->Owner))
        if (GameManager* game = GameManager::Instance.Get()) game->AddPoint(pointToGivePlayer);
}

void PathedProjectile::End() {
    if (DestroyEffect) GetWorld().Instantiate(*DestroyEffect, GetTransform().Position(), engine::Quat::Identity());
    GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(PathedProjectile, engine::Behaviour) {
    FIELD(_destination);
    FIELD(_speed);
    FIELD(canBeKill);
    FIELD(DestroyEffect);
    FIELD(pointToGivePlayer);
    FIELD(soundDestroy);
    FIELD(soundDestroyVolume);
}
