// The hero: runs, jumps, slides down and leaps off walls, dodges, takes hits, dies and respawns.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "contracts/ICombatHero.h"
#include "contracts/IHeroTransit.h"
#include "contracts/IListener.h"
#include "contracts/IPlayer.h"
#include "contracts/PlayerCommands.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Contacts2D.h"
#include "engine/render/SpriteRenderer.h"
#include "physics/Controller2D.h"
#include "player/JumpAssist.h"


/// OverObject: the dodge passes through enemies and protects; HitObject: neither.
enum class DoggeType { OverObject = 0, HitObject = 1 };

class Player : public IPlayer,
               public PlayerCommands,
               public IListener,
               public ICanTakeDamage,
               public ICombatHero,
               public IHeroTransit,
               public engine::ITriggerHandler {
public:
    using Clip = SoundManager::Clip;
    /// How god mode shows: the sprite blinks, or it simply lasts.
    enum class GodType { Blinking = 0, FX = 1 };
    /// Whether kill zones let a god-mode hero through.
    enum class GodObstacles { Through = 0, GetKill = 1 };

    // --- Movement ----------------------------------------------------------------------------
    int ID = 1;
    engine::Ref<engine::Transform> centerPoint;
    float moveSpeed = 3;
    float accelerationTimeAirborne = 0.2f;
    float accelerationTimeGrounded = 0.1f;
    float maxJumpHeight = 3;
    float minJumpHeight = 1;
    float timeToJumpApex = 0.4f;
    /// Jumps from the ground, the ground jump included.
    int numberOfJumpMax = 1;
    engine::Ref<engine::Object> JumpEffect;
    engine::Ref<engine::Object> landingFX;
    bool wallSlideJumpUp = false;
    engine::Vec2 wallJumpClimb;
    engine::Vec2 wallJumpOff;
    engine::Vec2 wallLeap;
    engine::LayerMask wallLayer;
    float wallSlideSpeedHold = 0.15f;
    float wallSlideSpeedNoHold = 0.5f;
    float wallSlideSpeedLookOtherSide = 0.3f;
    float wallStickTime = 0.25f;
    engine::Ref<engine::Transform> checkWallUp;
    engine::Ref<engine::Transform> checkWallDown;
    bool fb_useFallingDown = true;
    float fd_TimeToActive = 1;
    float fd_timeIdle = 1;
    Clip fb_sound;
    std::vector<Clip> jumpSound;
    float jumpSoundVolume = 0.5f;
    Clip landSound;
    float landSoundVolume = 0.5f;
    Clip wallSlideSound;
    float wallSlideSoundVolume = 0.5f;
    std::vector<Clip> meleeVocalSound;
    float meleeVocalSoundVolume = 0.8f;
    std::vector<Clip> rangeVocalSound;
    float rangeVocalSoundVolume = 0.8f;
    bool allowMeleeAttack = false;
    bool allowRangeAttack = false;
    bool allowSlideWall = false;

    // --- Dodge -------------------------------------------------------------------------------
    bool useDoggeGhostFX = true;
    bool unlimitedDogge = true;
    bool doggeCanMakeDamage = true;
    int doggeDamage = 100;
    float checkDoggeTargetHeight = 1;
    engine::LayerMask doggeTargetLayer;
    float speedDogge = 20;
    float timeDogge = 0.25f;
    float doggeConsume = 10;
    Clip soundDogge;
    bool playEarthQuakeOnHitDogge = true;
    float _eqTime = 0.1f;
    float _eqSpeed = 60;
    float _eqSize = 1;
    /// A dodge needs at least 5.
    float doggePowerBar = 100;
    DoggeType doggeType = DoggeType::OverObject;

    // --- Health and status effects -----------------------------------------------------------
    bool GodMode = false;
    int maxHealth = 0;
    engine::Ref<engine::Object> HurtEffect;
    engine::Ref<engine::Object> respawnFX;
    /// Blinking after a hit, seconds.
    float rateGetDmg = 0.5f;
    bool isBlinking = false;
    float knockbackForce = 10;
    Clip respawnSound;
    std::vector<Clip> hurtSound;
    float hurtSoundVolume = 0.5f;
    std::vector<Clip> deadSound;
    float deadSoundVolume = 0.5f;
    /// Dead until respawned.
    bool isDead = false;
    engine::Ref<engine::SpriteRenderer> imageCharacterSprite;
    engine::Color godBlinkColor{0.2f, 0.2f, 0.2f, 1};
    GodObstacles godObstacles = GodObstacles::Through;
    float godDamageRate = 0.5f;
    float lastGodDamage = 0;
    Clip godSoundKeep;
    engine::Ref<engine::AudioSource> godAudioSource;
    GodType godEffectType = GodType::Blinking;
    float godTimer = 7;
    int godmodeDamage = 50;
    float mulSpeedc = 1;
    float XXspeed = 0;
    float XXtime = 0;

    // --- Run-time state ----------------------------------------------------------------------
    float gravity = 0;
    float maxJumpVelocity = 0;
    float minJumpVelocity = 0;
    engine::Vec3 velocity;
    float velocityXSmoothing = 0;
    /// Directional intent: x -1, 0 or +1; y -1 while down is held.
    engine::Vec2 input;
    bool isFacingRight = true;
    int numberOfJumpLeft = 0;
    bool wallSliding = false;
    int wallDirX = 0;
    float timeToWallUnstick = 0;
    bool allowCheckWall = true;
    bool firstContactWall = true;
    bool allowGrapNextWall = false;
    bool forceRunning = false;
    bool forceStannding = false;
    bool isHoldNormalBullet = false;
    bool isPlayedLandSound = false;
    float fd_timeCounter = 0;
    float lastPosX = 0;
    engine::Vec2 doggeDirection;
    /// The hero accepts control; false before play, after death, while teleporting, once won.
    bool isPlaying = false;
    bool isDogging = false;
    /// Completely stopped: neither pass runs.
    bool isFrozen = false;
    int Health = 0;
    engine::Ref<Controller2D> controller;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> soundFx;

    /// The last move touched the ground.
    bool isGrounded() const;
    int CharacterID() const override { return ID; }
    int CurrentHealth() const override { return Health; }
    int MaxHealth() const override { return maxHealth; }

    // --- Control (the input layer and level objects) ------------------------------------------
    /// Runs left; only while playing.
    void MoveLeft() override;
    /// Runs right; only while playing.
    void MoveRight() override;
    /// Drops the directional intent, playing or not.
    void StopMove() override;
    /// Holds down: drops through one-way platforms, refuses dodges.
    void FallDown() override;
    /// A ground, air or wall jump.
    void Jump() override;
    /// Jump released: cuts a rising jump to the short jump's speed.
    void JumpOff() override;
    /// A melee attack; only while playing, off the wall, allowed and with a melee component.
    void MeleeAttack() override;
    /// A dart throw; only while playing, allowed and with a dart component.
    void RangeAttack(bool power) override;
    /// Sets whether the normal-dart control is held.
    void HoldingNormalBullet(bool hold) override;
    /// Starts a dodge (the argument is not used).
    void Dogge(bool isDoublePress) override;
    /// Ends the dodge and restores the air jumps (also called by name when its time is up).
    void StopDogge();
    /// Holds the hero still for `delay` seconds.
    void ForceStanding(float delay);
    /// Replaces the velocity; without `springPush` refused while blinking or in god mode.
    void SetForce(engine::Vec2 force, bool springPush) override;
    /// Adds to the velocity.
    void AddForce(engine::Vec2 force);
    /// Stops and gives up (or takes back) control.
    void PausePlayer(bool pause) override;
    /// The level is won: control ends.
    void GameFinish() override;
    /// Turns round by negating the horizontal scale; refused on a wall or while held still.
    void Flip();
    /// Wall detection resumes (called by name after leaving a wall).
    void AllowCheckWall();

    // --- Health and status effects -----------------------------------------------------------
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;
    /// Heals, capped at maxHealth.
    void GiveHealth(int hearthToGive, engine::Object* instigator) override;
    /// Dies on the continue path; only while playing.
    void Kill() override;
    /// Comes back to life at `pos` (z 0), in control and briefly invulnerable.
    void RespawnAt(engine::Vec2 pos) override;
    /// Starts god mode unless it already runs.
    void InitGodmode() override;
    bool IsGodMode() const override { return GodMode; }
    /// Multiplies the run speed by `Xspeed` for `time` seconds.
    void SpeedBoost(float Xspeed, float time, bool allowEffect) override;
    /// Stops the hero completely (true) or lets it go again (false).
    void Frozen(bool is_enable) override;
    /// Fades out, moves to `newPos`, waits `timer` seconds and fades back in.
    void Teleport(engine::Ref<engine::Transform> newPos, float timer);
    void TeleportTo(engine::Vec3 destination, float timer) override;
    void StopHorizontalSpeed() override { velocity.x = 0; }
    /// Normal throws become three-dart spreads.
    void SetTripleDarts() override;
    /// Puts the animator back to standing on the ground.
    void ResetAnimation();

    // --- Flow events -------------------------------------------------------------------------
    void IPlay() override;
    void ISuccess() override;
    void IGameOver() override;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    // --- What the combat code reads of the hero ----------------------------------------------
    bool IsPlaying() const override { return isPlaying; }
    float VerticalVelocity() const override { return velocity.y; }
    void SetVerticalVelocity(float vy) override { velocity.y = vy; }
    float HorizontalVelocity() const override { return velocity.x; }
    bool IsWallSliding() const override { return wallSliding; }
    bool PassesKillZones() const override { return GodMode && godObstacles == GodObstacles::Through; }
    engine::Object& HeroObject() override { return GetObject(); }
    bool IsGrounded() override { return isGrounded(); }
    engine::Vec3 CenterPoint() override { return centerPoint ? centerPoint->Position() : GetTransform().Position(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// Coyote time and jump buffering, as the settings hold them when the hero starts.
    JumpAssist jumpAssist_;
    // Movement pass steps.
    bool HandleDogge();
    void CheckWall();
    void CheckBelow();
    /// How far the body reaches below the hero's origin.
    float FeetDepth() const;
    void CheckBlock();
    void LimitFallSpeed(float limit);
    void KeepInsideCameraLimits();
    void CountFall();
    void DoggeSweep();
    void DoIdleAndShake();
    void EndDoggeReset();
    void UpdateLayer();
    void UpdateAnimator();
    void PlaceFromPool(const engine::Ref<engine::Object>& templ, engine::Vec3 at);
    void Shake();
    void SetAnimBool(const char* name, bool value);
    void SetAnimFloat(const char* name, float value);
    void SetAnimTrigger(const char* name);
    /// Ends the sword combo when something cuts the swing short.
    void CancelSwordCombo();
    void SetSpriteColor(engine::Color color);
    void SetGodVolume(float volume);
    void ResetSpecialStates();
    /// Switches the ghost trail on the hero's object, if it has one.
    void SetGhostTrail(bool on);

    engine::Routine ForceStandingCo(float delay);
    engine::Routine BlinkingCo(float time);
    engine::Routine BlinkFor(int cycles);
    engine::Routine GodmodeCo();
    engine::Routine SpeedBoostCo(bool allowEffect);
    engine::Routine TeleportCo(engine::Vec3 newPos, float timer);

    engine::RoutineHandle forceStandingRoutine_;
};
