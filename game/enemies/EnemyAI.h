// The older self-contained enemy base of the creatures: patrol with turn-around at walls and
// ledges, optional shooting on sight, and a life counted in hits or in health.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "contracts/IController2D.h"
#include "enemies/EnemyTypes.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Routine.h"
#include "engine/Vector.h"

class EnemyAI : public engine::Behaviour, public ICanTakeDamage {
public:
    enum class HealthType { HitToKill = 0, HealthAmount = 1, Immortal = 2 };

    ~EnemyAI() override = 0;

    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    float gravity = 35;
    engine::Vec2 pushForce{};
    float moveSpeed = 3;
    bool ignoreCheckGroundAhead = false;
    engine::Ref<engine::Object> DestroyEffect;
    bool moveFastWhenDetectPlayer = false;
    float movingDetectPlayerDistance = 5;
    float moveFastMultiple = 2;
    HealthType healthType = HealthType::HitToKill;
    int maxHitToKill = 1;
    int currentHitLeft = 0;
    float health = 0;
    float currentHealth = 0;
    engine::Ref<engine::Object> HurtEffect;
    SoundManager::Clip hurtSound;
    float hurtSoundVolume = 0.5f;
    SoundManager::Clip deadSound;
    float deadSoundVolume = 0.5f;
    bool isUseProjectile = false;
    engine::LayerMask shootableLayer;
    engine::Ref<engine::Transform> PointSpawn;
    /// A projectile template.
    engine::Ref<engine::Object> projectile;
    SoundManager::Clip fireSound;
    float fireRate = 1;
    float detectDistance = 10;
    float _fireIn = 0;
    engine::Vec3 velocity{};
    engine::Vec2 _direction{-1, 0};
    engine::Ref<IController2D> controller;
    float velocityXSmoothing = 0;

    bool isPlaying() const { return isPlaying_; }
    bool isSocking() const { return isSocking_; }
    bool isDead() const { return isDead_; }

    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;
    virtual void HitEvent();
    virtual void Dead();
    virtual void OnRespawn() {}

    void SetForce(float x, float y) { velocity = {x, y, 0}; }
    void FireProjectile();
    /// The delayed removal after a death (called by name).
    void DestroyObject();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    /// Reverses the patrol and mirrors the horizontal scale.
    void TurnAround();

    bool isPlaying_ = false;
    bool isSocking_ = false;
    bool isDead_ = false;

private:
    engine::Routine HitPause();
    void PooledFX(const engine::Ref<engine::Object>& templ, engine::Vec3 at) const;
};
