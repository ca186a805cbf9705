// A physics-driven arrow: gravity flies it, it sticks into walls and what it hits, kills any
// damageable thing it touches, and bursts when it goes.
#pragma once

#include "audio/SoundManager.h"
#include "combat/Projectile.h"
#include "engine/Routine.h"
#include "contracts/IArrowFlight.h"
#include "contracts/IListener.h"

namespace engine {
class Rigidbody2D;
}

class ArrowProjectile : public Projectile, public IListener, public IArrowFlight {
public:
    /// Become a child of a non-damageable object it hits, so it moves with it.
    bool parentToHitObject = true;
    /// End at once on contact instead of after the end delay.
    bool destroyWhenContact = false;
    /// Taken from the pool where the arrow ends.
    engine::Ref<engine::Object> DestroyEffect;
    SoundManager::Clip soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    SoundManager::Clip soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    /// A template carrying a Grenade, created where the arrow ends.
    engine::Ref<engine::Object> _grenade;
    int explosionDamage = 100;
    float explosionRadius = 1;
    engine::Ref<engine::Rigidbody2D> rig;

    /// Sets the body's gravity scale and velocity (the launcher calls it right after creating it).
    void Init(engine::Vec2 velocityForce, float gravityScale) override;
    /// Stops the arrow and ends it after `delay` seconds.
    void DestroyProjectile(float delay);

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

protected:
    void OnEnable() override;
    void Update() override;
    void OnCollideTakeDamage(const engine::RaycastHit2D& hit, ICanTakeDamage& takedamage) override;
    void OnCollideOther(const engine::RaycastHit2D& hit) override;

private:
    engine::Routine EndAfter(float delay);
    /// Stuck or hit: its end is on the way, so it stops testing contacts.
    bool ending_ = false;
};
