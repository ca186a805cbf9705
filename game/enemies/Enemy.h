// The configurable base of the game's enemies: health and its floating bar, state, detection of
// the player with a delayed chase, hits, deaths, freeze, burning and shock, and the flow events.
// Movement and attacks belong to the subclass.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "contracts/ICanBurn.h"
#include "contracts/ICanFreeze.h"
#include "contracts/ICanShock.h"
#include "contracts/ICanTakeDamage.h"
#include "contracts/IController2D.h"
#include "contracts/IListener.h"
#include "contracts/IShaker.h"
#include "enemies/EnemyTypes.h"
#include "enemies/IEnemyBomber.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Routine.h"
#include "engine/Vector.h"

namespace engine {
class Animator;
}
class CheckTargetHelper;
class EnemyCallMinion;
class EnemyMeleeAttack;
class EnemyRangeAttack;
class EnemyThrowAttack;
class HealthBarEnemyNew;

class Enemy : public engine::Behaviour,
              public ICanTakeDamage,
              public IListener,
              public ICanFreeze,
              public ICanBurn,
              public ICanShock {
public:
    ~Enemy() override = 0;

    STARTACTION startAction = STARTACTION::PATROL;
    STARTBEHAVIOR startBehavior = STARTBEHAVIOR::NONE;
    ATTACKTYPE attackType = ATTACKTYPE::RANGE;
    DETECTPLAYER detectPlayerAct = DETECTPLAYER::WalkAndCheckAttack;
    DISMISSDETECTPLAYER dismissDetectPlayerAct = DISMISSDETECTPLAYER::WalkAndPatrol;
    HITBEHAVIOR hitBehavior = HITBEHAVIOR::ChasePlayer;
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    PLAYERDIEBEHAVIOR playerDieBehavior = PLAYERDIEBEHAVIOR::IDLE;
    /// Length of the burrow-up appearance, seconds.
    float spawnDelay = 1;
    ENEMYTYPE enemyType = ENEMYTYPE::ONGROUND;
    engine::Ref<engine::Animator> anim;
    int health = 100;
    float gravity = 35;
    float walkSpeed = 3;
    float runSpeed = 5;
    float jumpShowUpForce = 10;
    bool onlyMoveWhenGrounded = false;
    float delayAttackWhenDetectPlayer = 0.5f;
    engine::Ref<CheckTargetHelper> checkTarget;
    float dismissPlayerDistance = 10;
    float dismissPlayerWhenStandSecond = 5;
    float countingStanding = 0;
    engine::Ref<engine::Object> warningIconDetectPlayer;
    /// Where flying and swimming enemies hover beside the player.
    engine::Vec2 chasingOffset{1.2f, 1};
    engine::Ref<EnemyRangeAttack> rangeAttack;
    engine::Ref<EnemyMeleeAttack> meleeAttack;
    engine::Ref<IEnemyBomber> bomberAttack;
    engine::Ref<EnemyThrowAttack> throwAttack;
    engine::Ref<EnemyCallMinion> callMinion;
    float rushIntoPlayerSpeed = 10;
    engine::Vec2 rushIntoPlayerDirection{};
    engine::LayerMask waterLayer;
    /// Highest y a swimming enemy may rise to.
    float waterLimitUp = 0;
    /// Stun after a hit, seconds.
    float sockingTime = 0.5f;
    bool canBeFallDown = false;
    engine::Ref<engine::Object> dieFX;
    engine::Ref<engine::Object> hitFX;
    engine::Ref<engine::Object> bloodPuddleFX;
    std::vector<engine::Ref<engine::Object>> explosionFX;
    engine::Vec2 randomHitPoint{0.2f, 0.2f};
    engine::Vec2 randomBloodPuddlePoint{0.5f, 0.25f};
    float waitingTurn = 0.5f;
    float patrolLimitLeft = 2;
    float patrolLimitRight = 3;
    bool isWaiting = false;
    float waitingTime = 0;
    float _patrolLimitLeft = 0;
    float _patrolLimitRight = 0;
    float parachuteSpeedPercent = 0.2f;
    engine::Ref<engine::Object> parachuteObj;
    ENEMYSTATE enemyState = ENEMYSTATE::SPAWNING;
    ENEMYEFFECT enemyEffect = ENEMYEFFECT::NONE;
    engine::Vec2 healthBarOffset{0, 1.5f};
    bool canBeFreeze = true;
    float timeFreeze = 5;
    engine::Ref<engine::Object> dieFrozenFX;
    bool canBeBurn = true;
    float timeBurn = 2;
    /// Kept for the scenes; the behaviour does not use it.
    engine::Ref<engine::Object> dieBurnFX;
    float damageBurningPerFrame = 0;
    bool canBeShock = true;
    float timeShocking = 2;
    float damageShockingPerFrame = 0;
    std::vector<SoundManager::Clip> soundDetectPlayer;
    std::vector<SoundManager::Clip> soundHit;
    std::vector<SoundManager::Clip> soundDie;
    std::vector<SoundManager::Clip> soundDieBlow;
    std::vector<SoundManager::Clip> soundSpawn;
    SoundManager::Clip soundRushToPlayerAttack;
    int currentHealth = 0;
    engine::Vec2 hitPos{};
    engine::Vec2 knockBackForce{};
    engine::Ref<HealthBarEnemyNew> healthBar;
    engine::Ref<IShaker> shakingHelper;
    float moveSpeed = 0;
    engine::Ref<IController2D> controller;
    engine::Vec3 velocity{};
    float velocityXSmoothing = 0;

    bool isPlaying() const { return isPlaying_; }
    bool isDead() const { return isDead_; }
    bool isPlayerDetected() const { return isPlayerDetected_; }
    bool allowLookAtPlayer() const { return allowLookAtPlayer_; }

    virtual void DetectPlayer(float delayChase);
    virtual void DismissDetectPlayer();
    virtual void Parachute(bool openParachute);
    virtual void Hit();
    virtual void KnockBack(engine::Vec2 /*force*/) {}
    virtual void Die();
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;
    /// The entry that knows what kind of bullet hit: explosions blow the body apart, shocks stun.
    virtual void TakeDamage(float damage, engine::Vec2 force, engine::Object* instigator, engine::Vec2 hitPosition,
                            BulletFeature bulletType);
    virtual void EatingPlayer();
    void IGameOver() override;
    void IOnRespawn() override;
    void Freeze(engine::Object* instigator) override;
    void Burning(float damage, engine::Object* instigator) override;
    void Shoking(float damage, engine::Object* instigator) override;

    /// Changes the state, except while eating outside play.
    void SetEnemyState(ENEMYSTATE state);
    void SetEnemyEffect(ENEMYEFFECT effect) { enemyEffect = effect; }
    void AnimSetTrigger(const std::string& name);
    void AnimSetBool(const std::string& name, bool value);
    void AnimSetFloat(const std::string& name, float value);
    void LookAtPlayer() { allowLookAtPlayer_ = true; }
    /// Ends the burrow-up appearance (called by name after spawnDelay).
    void FinishSpawning();
    /// No turn about the vertical axis.
    bool isFacingRight() const;
    /// One frame of burning or shock damage; fractions of a point remove nothing.
    void CheckDamagePerFrame(float damage);
    void UnFreeze();
    void BurnOut();
    void UnShock();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

    /// Turns 180 degrees about the vertical axis (to the left when facing right).
    void TurnAbout();
    /// The scene's hero object, or null.
    engine::Object* PlayerObject() const;
    /// A pooled effect placed at `at` (skipped without a template or a pool entry).
    void PooledFX(const engine::Ref<engine::Object>& templ, engine::Vec2 at) const;

    bool isPlaying_ = false;
    bool isDead_ = false;
    bool isPlayerDetected_ = false;
    bool allowLookAtPlayer_ = false;

private:
    engine::Routine ChaseAfter(float delay);
    engine::Routine FreezeTimer();
    engine::Routine BurnTimer();
    void CreateHealthBar();
    void FindWaterLimit();
    void ShowWarning(bool show);
    void UpdateBar();
    /// Explosion effects and the bomber's blast, then the body goes at once.
    void BlowApart();

    bool explosiveHit_ = false;
};
