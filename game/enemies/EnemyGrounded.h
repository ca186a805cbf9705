// A self-contained walker with one built-in weapon: it patrols between two limits, stands while
// its sensor sees the hero and attacks at a fixed rate (a swipe, a bullet, a grenade, an aimed arc
// shot or summons); its own health, stun and death, the floating bar and the drop.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "contracts/IListener.h"
#include "enemies/EnemyTypes.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"

namespace engine {
class Animator;
}
class CheckTargetHelper;
class HealthBarEnemyNew;
class IController2D;
class SmartProjectileAttack;

class EnemyGrounded : public engine::Behaviour, public ICanTakeDamage, public IListener {
public:
    enum class WeaponsType { None = 0, Melee = 1, Fire = 2, Throw = 3, FireProjectileObj = 4, Spawn = 5 };

    float gravity = 35;
    float moveSpeed = 3;
    float waitingTurn = 0.5f;
    bool isWaiting = false;
    float waitingTime = 0;
    /// Stun after a hit, seconds.
    float sockingTime = 0.5f;
    engine::Ref<engine::Object> BonusItem;
    engine::Ref<engine::Object> HurtEffect;
    engine::Ref<engine::Object> DestroyEffect;
    /// Kept for the scenes; the behaviour does not use them.
    float destroyTime = 1.5f;
    int pointToGivePlayer = 100;
    bool isAllowChasingPlayer = false;
    bool canBeFallDown = false;
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    float health = 50;
    float currentHealth = 0;
    engine::Vec2 healthBarOffset{0, 1.5f};
    engine::Ref<HealthBarEnemyNew> healthBar;
    bool doPatrol = true;
    float localLimitLeft = 3;
    float localLimitRight = 3;
    float limitLeft = 0;
    float limitRight = 0;
    WeaponsType attackType = WeaponsType::None;
    bool attackOnStart = false;
    engine::Ref<CheckTargetHelper> checkTargetHelper;
    float attackRate = 2;
    float attackRateCounter = 0;
    bool isDetectingPlayer = false;
    engine::Ref<engine::Transform> meleePoint;
    float meleeAttackZone = 0.7f;
    float meleeAttackCheckPlayer = 0.1f;
    /// Kept for the scenes; the behaviour does not use it.
    float meleeRate = 2;
    int meleeDamage = 20;
    engine::Ref<engine::Transform> rangePoint;
    engine::Ref<engine::Object> rangeprojectile;
    int bulletDamage = 50;
    float bulletSpeed = 10;
    float angleThrow = 60;
    float throwForce = 300;
    engine::Ref<engine::Transform> throwPosition;
    engine::Ref<engine::Object> _Grenade;
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::Object> spawnObj;
    /// Kept for the scenes; the behaviour does not use it.
    float spawnRate = 2;
    int maxSpawnActive = 3;
    std::vector<engine::Ref<engine::Object>> activeSpawnedObj;
    float chaseSpeed = 3;
    float offsetPlayerY = 0.5f;
    float finishDistance = 0.5f;
    /// Kept for the scenes; the behaviour does not use it.
    SoundManager::Clip soundMeleeAttack;
    SoundManager::Clip soundRangAttack;
    SoundManager::Clip soundSpawnttack;
    SoundManager::Clip hurtSound;
    float hurtSoundVolume = 0.5f;
    SoundManager::Clip deadSound;
    float deadSoundVolume = 0.5f;
    engine::Vec3 velocity{};
    engine::Vec2 _direction{-1, 0};
    engine::Ref<IController2D> controller;
    engine::Ref<engine::Animator> animator;
    engine::Vec2 pushForce{};
    float _directionFace = 1;
    bool isStop = false;
    bool detectToWaiting = false;
    engine::Vec3 waitingAfterPlayerGoHidingZone{};
    engine::Ref<SmartProjectileAttack> smartProjectileAttack;

    bool isChasing() const { return isChasing_; }
    void isChasing(bool chasing) { isChasing_ = chasing; }
    bool isPlaying() const { return isPlaying_; }
    bool isSocking() const { return isSocking_; }
    bool isDead() const { return isDead_; }
    bool isFacingRight() const;

    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;
    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override;
    void SetForce(float x, float y) { velocity = {x, y, 0}; }
    void ThrowGrenade();
    /// Animation event of the "throw" clip: the bullet leaves.
    void AnimFire();
    /// Animation event of the "spawn" clip: the summon appears.
    void AnimSpawn();
    virtual void HitEvent();
    virtual void Dead();
    virtual void OnRespawn() {}
    void DestroyObject();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine Begin();
    engine::Routine Melee(float delay);
    engine::Routine Stun();
    void Flip();
    void DoAttack(engine::Object* target);
    bool SpawnObject();
    void SetTrigger(const std::string& name);
    void PooledFX(const engine::Ref<engine::Object>& templ, engine::Vec3 at) const;
    bool PlayerPlaying() const;
    bool PlayerHiding() const;

    engine::RoutineHandle stun_;
    float velocityXSmoothing_ = 0;
    bool isChasing_ = false;
    bool isPlaying_ = false;
    bool isSocking_ = false;
    bool isDead_ = false;
};
