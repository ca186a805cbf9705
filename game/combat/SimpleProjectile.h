// A self-moving bullet or dart: straight along its facing or homing on what its radar finds;
// it has a lifetime, can be shot down, and a power dart bursts where it ends.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "combat/Projectile.h"

class SimpleProjectile : public Projectile, public ICanTakeDamage {
public:
    /// Taken from the pool where it ends; copied where a homing projectile loses its target.
    engine::Ref<engine::Object> DestroyEffect;
    /// Points for the hero when the hero's projectile shoots this one down.
    int pointToGivePlayer = 0;
    /// Lifetime per activation, seconds.
    float timeToLive = 2;
    float timeLiveCounter = 0;
    /// A power dart's burst: a template carrying a Grenade.
    engine::Ref<engine::Object> newBulletEffect;
    SoundManager::Clip soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    SoundManager::Clip soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    /// Not used by the behaviour.
    engine::Ref<engine::Object> rend;
    /// The end sequence ran this activation.
    bool isDestroy = false;

    /// Shot down by something else.
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;
    /// The end sequence: effect, a power dart's burst, back to the pool. Once per activation.
    void DestroyProjectile();

protected:
    void OnEnable() override;
    void Update() override;
    void OnCollideTakeDamage(const engine::RaycastHit2D& hit, ICanTakeDamage& takedamage) override;
    void OnCollideOther(const engine::RaycastHit2D& hit) override;

private:
    void SearchTarget();
    /// True when it homed this frame.
    bool HomeOnTarget(float step);
    /// The pooled end effect at `at` (none when the pool holds none).
    void ShowDestroyEffect(engine::Vec3 at);
};
