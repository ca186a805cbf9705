// The first boss: walks to the hero and punches, blinks white when hit, shows its health in the
// HUD (or in a floating bar as a mini-boss), dies by exploding into the level's end or by a
// plain death animation, and runs the ten attacks its attack order picks (BOSS_1Attacks.cpp).
#pragma once

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "bosses/AttackOrder.h"
#include "bosses/BossManager.h"
#include "contracts/ICanTakeDamage.h"
#include "contracts/ILevelGoal.h"
#include "contracts/IController2D.h"
#include "contracts/IFloatingHealthBar.h"
#include "contracts/IGhostTrail.h"
#include "contracts/IListener.h"
#include "contracts/ITargetSensor.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/data/Asset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine
class Boss1AttackOrder;
class ICombatHero;

/// A boss is the goal of its level: beating it wins (when it is the level's boss).
class BOSS_1 : public BossManager, public ICanTakeDamage, public IListener, public ILevelGoal {
public:
    using Clip = SoundManager::Clip;
    /// BOSS: the HUD bar and its icon; SUPER_ENEMY: a floating bar above the body.
    enum class BOSSTYPE { BOSS = 0, SUPER_ENEMY = 1 };
    enum class PUNCHTYPE { Auto = 0, OnlySpeedAttack = 1, None = 2 };
    /// FinishLevel: explodes and ends the level; None: only the death animation.
    enum class DEAD_BEHAIVIOR { FinishLevel = 0, None = 1 };

    // --- Body, health and punch --------------------------------------------------------------
    BOSSTYPE bossType = BOSSTYPE::BOSS;
    engine::Asset<engine::Sprite> bossIcon;
    DEAD_BEHAIVIOR deadBehavior = DEAD_BEHAIVIOR::FinishLevel;
    float speed = 1;
    int health = 500;
    int currentHealth = 0;
    engine::Vec2 healthBarOffset{0, 1.5f};
    engine::Ref<IFloatingHealthBar> healthBar;
    float gravity = 35;
    float _eqTime = 0.3f, _eqSpeed = 60, _eqSize = 1.5f;
    engine::Ref<engine::Transform> centerPoint;
    engine::Ref<engine::Object> deadFX;
    Clip showupSound, attackSound, deadSound, hurtSound;
    bool isDead = false;
    engine::Vec3 velocity{};
    float velocityXSmoothing = 0;
    engine::Ref<Boss1AttackOrder> boss1AttackOrder;
    engine::Ref<IController2D> controller;
    engine::Ref<engine::Animator> anim;
    bool moving = false;
    float mulSpeed = 1;
    engine::Ref<ITargetSensor> checkTargetHelper;
    bool isPlaying = false;
    bool isPlayerInRange = false;
    engine::Vec2 _direction{1, 0};
    engine::Ref<engine::Object> dieExplosionFX;
    engine::Vec2 dieExplosionSize{2, 3};
    Clip dieExplosionSound;
    float blinking = 1.5f;
    bool isBlinking = false;
    engine::Material whiteMaterial = engine::Material::White;
    engine::Material objMat = engine::Material::Normal;
    engine::Ref<engine::SpriteRenderer> characterImage;
    PUNCHTYPE punchType = PUNCHTYPE::Auto;
    float MA_rate = 2;
    float meleeDamageZone = 0.5f;
    int givePlayerDamage = 30;
    engine::Ref<engine::Transform> MeleePoint;
    std::string animMeleeAttackTrigger = "meleeAttack";
    bool isMeleeAttacking = false;
    float ME_LastAttack = 0;

    // --- Disappear ---------------------------------------------------------------------------
    Clip disappearSound;
    engine::Ref<engine::Transform> disappearPointGroup;
    std::vector<engine::Vec3> disappearPoints;
    bool disapearing = false;

    // --- Throw stone -------------------------------------------------------------------------
    bool useTrack = false;
    float ts_timeToLive = 6;
    engine::Ref<engine::Object> Stone;
    engine::Ref<engine::Transform> attackPoint;
    int speadBullet = 5;
    Clip throwSound;

    // --- Speed attack ------------------------------------------------------------------------
    Clip speedAttackSound;
    float speedAttackTime = 3;
    float Speed = 5;
    bool speedAttackUseGhostFX = true;
    engine::Ref<IGhostTrail> ghostSprite;
    bool isAttackSpeed = false;

    // --- Super attack ------------------------------------------------------------------------
    engine::Ref<engine::Object> SuperAttackBullet;
    float delayPerAttack = 1.5f;
    int attackTimes = 5;
    Clip superAttackSound;
    int superAttackCurrentBulletNumber = 0;
    bool isSuperAttacking = false;
    bool useWaveAnimation = true;

    // --- Falling objects ---------------------------------------------------------------------
    int numberBulletFA = 4;
    float delayFA = 1;
    float speedFA = 30;
    float spaceFA = 2;
    float distancePlayerHeadFA = 5;
    Clip soundBPrepareFA, soundAttackFA;
    engine::Ref<engine::Object> fallingAttackBullet;
    engine::LayerMask layerGround;
    bool isFallingObjectAttack() const { return isFallingObjectAttack_; }

    // --- Flying ------------------------------------------------------------------------------
    engine::Ref<engine::Transform> flyPointGroup;
    std::vector<engine::Vec3> flyPoints;
    float fly_speed = 3;
    float waitingBeforeAttack = 1;
    float flyAttackSpeed = 5;
    int flyingAttackDamage = 30;
    engine::Ref<engine::Object> FlyingAttackBeginFX;
    Clip soundFlyingAttackPrepare, soundFlyingAttackExplosion, airAttackSound;
    bool isFlyingAttackPrepare = false;
    engine::Ref<engine::Object> spreadBullet;
    Clip spreadBulletAttackSound;
    engine::Vec2 targetFlyingAttack{};
    bool isFlyingAttack = false;

    // --- Tornado -----------------------------------------------------------------------------
    std::string TA_Trigger = "tornadoAttack";
    bool TA_twoDirection = true;
    int TA_damagePerBullet = 50;
    float TA_bulletSpeed = 5;
    engine::Ref<engine::Object> TA_Tornado;
    Clip TA_sound;
    int TA_numberOfTornado = 1;
    float TA_timneDelayTornado = 1;
    bool TA_earthQuakeFX = true;
    bool isTornadoAttacking = false;
    bool TA_allowSpawn = false;

    // --- Boomerang ---------------------------------------------------------------------------
    engine::Ref<engine::Object> BA_bullet;
    engine::Ref<engine::Transform> BA_startPoint;
    float BA_distance = 8;
    /// Degrees of the out-and-back curve per second (180 is one second out and back).
    float BA_bulletSpeed = 3;
    Clip BA_soundBegin, BA_soundEnd;
    engine::Ref<engine::Object> _BA_bullet;
    bool isBoomerangeAttacking = false;
    bool allowThrowObject = false;

    // --- Operations --------------------------------------------------------------------------
    void Play() override;
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;
    bool isFacingRight() const;
    void LookAtPlayer();
    void Flip();
    bool isDoingOtherAttacking() const;
    void MeleeAttack();
    /// The punch lands (the punch animation calls it).
    void AnimMeleeAttack();
    void FinishMeleeAttack();
    /// The remains of a plain death (called by name 2 s after it).
    void DisableBoss();
    void IGameOver() override;

    /// Starts the routine of `attack` (nothing for None).
    void StartAttack(Attacks attack);
    /// The busy flag the scheduler waits on for `attack` (false for None and ThrowStone).
    bool IsBusyWith(Attacks attack) const;

    // The attack starters (BOSS_1Attacks.cpp).
    void DisappearShowAction();
    void ThrowStoneCoAction();
    void SpeedAttackCoAction();
    void SuperAttackCoAction();
    void FallingObjectAttackCoAction();
    void FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet);
    void TORNADOAttackCoAction();
    void BoomerangAttackCoAction();
    // The animation hooks of the attacks.
    void AnimThrowAttack();
    void AnimSpreadAttack();
    void AnimTornatoAttack();
    void AnimBoomerang();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine PlayCo();
    engine::Routine IdleDelay(float min, float max);
    /// Starts a standstill; a newer one replaces one still running, so each lasts its full time.
    void Pause(float min, float max);
    engine::Routine FinishLevelDeath();
    void Explode();
    void Chase(bool& chase);
    void PunchIfInReach();
    void ClearAttackFlags();
    void SetTrigger(const char* name);
    void SetBool(const char* name, bool value);
    /// The hero when it is in the scene.
    ICombatHero* Hero() const;
    engine::Vec2 HeroPosition() const;
    void FaceHero(ICombatHero& hero);
    /// The hero's collider under a circle of `radius` at `at` on the player layer, or null.
    engine::Object* HeroInCircle(engine::Vec2 at, float radius, engine::Vec2* hitPoint) const;
    engine::Vec2 Centre() const;

    engine::Routine DisappearCo();
    engine::Routine SpeedAttackCo();
    engine::Routine SuperAttackCo();
    engine::Routine FallingObjectAttackCo();
    engine::Routine FlyingAttackCo(bool throwStone, bool throwSpreadBullet);
    engine::Routine FlyingDive();
    engine::Routine TornadoAttackCo();
    engine::Routine BoomerangAttackCo();
    void ThrowStone();

    bool isFallingObjectAttack_ = false;
    engine::RoutineHandle pause_;
};
