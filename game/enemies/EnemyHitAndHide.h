// A shooter that hides (and cannot be hit) until the sensor sees the hero, pops up, throws at
// the hero's middle and ducks again for a random while.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "enemies/EnemyTypes.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine
class CheckTargetHelper;
class HealthBarEnemyNew;
class IController2D;

class EnemyHitAndHide : public engine::Behaviour, public ICanTakeDamage {
public:
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    /// Seconds hidden between attacks.
    float showRandomMin = 1;
    float showRandomMax = 2;
    /// The thrown projectile template.
    engine::Ref<engine::Object> projectile;
    engine::Ref<engine::Transform> throwPoint;
    engine::Ref<engine::Object> DestroyEffect;
    /// Kept for the scenes; the behaviour does not use it.
    float destroyTime = 1.5f;
    int health = 50;
    int currentHealth = 0;
    engine::Vec2 healthBarOffset{0, 1.5f};
    engine::Ref<HealthBarEnemyNew> healthBar;
    SoundManager::Clip soundHit;
    SoundManager::Clip soundDead;
    SoundManager::Clip soundThrow;
    engine::Ref<CheckTargetHelper> checkTargetHelper;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Collider2D> col;
    bool isAttacking = false;
    engine::Vec3 velocity{};
    engine::Ref<IController2D> controller;
    bool isDetectPlayer = false;
    bool isDead = false;

    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;
    /// Animation event of the throw: the projectile leaves at the hero.
    void AnimThrow();
    void DestroyObject();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine Attack();
    void Show(bool shown);
};
