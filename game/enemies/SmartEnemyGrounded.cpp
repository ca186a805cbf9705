// The configurable enemy's movement, detection, attacks, hits and death.
#include "enemies/SmartEnemyGrounded.h"

#include <cmath>

#include "contracts/ICombatHero.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyCallMinion.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/EnemyThrowAttack.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"

namespace {
constexpr float kFallOutGravity = 35;
// Smoothing times for SmoothDamp: the smaller one lets the walking speed settle sooner on the
// ground than in the air.
constexpr float kGroundSmoothing = 0.1f;
constexpr float kAirSmoothing = 0.2f;
// Sideways distance from the hover point within which a chasing flyer or swimmer may attack.
constexpr float kHoverReach = 0.3f;
constexpr float kAllowAttackAfterCall = 2;
constexpr float kDestroyAfterDeath = 2;

// False as well when the scene has no hero, so enemies then stand still.
bool HeroPlaying(engine::World& world) {
    const ICombatHero* hero = ICombatHero::InScene(world);
    return hero && hero->IsPlaying();
}
}  // namespace

void SmartEnemyGrounded::Start() {
    Enemy::Start();
    controller = GetComponent<IController2D>();
    // The patrol direction starts from the way the enemy is placed in the scene; Flip later turns
    // both together.
    _direction = isFacingRight() ? engine::Vec2{1, 0} : engine::Vec2{-1, 0};
    isPlaying_ = true;
    isSocking_ = false;
    if (IController2D* c = controller.Get()) c->SetFaceDir(1);
    rangeAttack = GetComponent<EnemyRangeAttack>();
    meleeAttack = GetComponent<EnemyMeleeAttack>();
    bomberAttack = GetComponent<IEnemyBomber>();
    throwAttack = GetComponent<EnemyThrowAttack>();
    callMinion = GetComponent<EnemyCallMinion>();
    // The weapon object shows just for the melee type, even if the enemy also carries a melee
    // module.
    if (EnemyMeleeAttack* melee = meleeAttack.Get())
        if (engine::Object* weapon = melee->MeleeObj.Get()) weapon->SetActive(attackType == ATTACKTYPE::MELEE);
}

// Without a controller nothing blocks. The ledge test needs ground below, so an enemy in the air
// is not held up by the gap under it, and canBeFallDown switches that test off.
bool SmartEnemyGrounded::BlockedAhead() const {
    const IController2D* c = controller.Get();
    if (!c) return false;
    const IController2D::Contacts touching = c->Touching();
    if ((touching.right && _direction.x > 0) || (touching.left && _direction.x < 0)) return true;
    return !canBeFallDown && touching.below && !c->isGrounedAhead(isFacingRight());
}

void SmartEnemyGrounded::FacePlayer() {
    const engine::Object* player = PlayerObject();
    if (!player) return;
    const float px = player->GetTransform().Position().x;
    const float x = GetTransform().Position().x;
    // Equal x turns nobody, which keeps an enemy right above or below the player from flipping
    // each frame.
    if ((isFacingRight() && x > px) || (!isFacingRight() && x < px)) Flip();
}

// Decides facing, waiting and detection; LateUpdate then turns those decisions into movement and
// attacks.
void SmartEnemyGrounded::Update() {
    Enemy::Update();
    AnimSetFloat("speed", std::fabs(velocity.x));
    AnimSetBool("isRunning", std::fabs(velocity.x) > walkSpeed);
    AnimSetBool("parachute", isParachute);

    if (!isPlaying_ || isSocking_ || !HeroPlaying(GetWorld()) || enemyEffect == ENEMYEFFECT::SHOKING) {
        // Only x is cleared. LateUpdate still uses y for a body that falls out of the level, which
        // therefore drops straight down.
        velocity.x = 0;
        return;
    }
    engine::Object* player = PlayerObject();
    if (isPlayerDetected_) {
        // A detected player is lost by distance alone here; the sensor is asked again only after
        // the dismissal, and only in the facing direction.
        if (player && engine::Vec3::Distance(player->GetTransform().Position(), GetTransform().Position()) > dismissPlayerDistance)
            DismissDetectPlayer();
    } else if (CheckTargetHelper* sensor = checkTarget.Get()) {
        if (sensor->CheckTarget(isFacingRight() ? 1 : -1)) DetectPlayer(delayAttackWhenDetectPlayer);
    }

    if ((isPlayerDetected_ && enemyState == ENEMYSTATE::WALK) || allowLookAtPlayer_ || isParachute) {
        FacePlayer();
        // Here waiting simply mirrors the obstacle and is worked out afresh each frame, so the
        // enemy moves on as soon as the way is clear, without the patrol's timed turn.
        isWaiting = BlockedAhead();
        return;
    }

    if (isWaiting) {
        waitingTime += engine::Time::DeltaTime();
        // The patrol pause: after waitingTurn seconds the enemy turns and walks back. With a
        // player detected it keeps waiting and does not turn.
        if (waitingTime >= waitingTurn && !isPlayerDetected_) {
            isWaiting = false;
            waitingTime = 0;
            Flip();
        }
        return;
    }
    const float x = GetTransform().Position().x;
    // Each limit counts only while the enemy faces it. After turning at the left limit it may
    // still stand at or beyond it, and without the facing test it would stop and turn again at
    // once.
    const bool pastLimit = (!isFacingRight() && x <= _patrolLimitLeft) || (isFacingRight() && x > _patrolLimitRight);
    if (BlockedAhead() || (!isPlayerDetected_ && pastLimit)) isWaiting = true;
}

// Builds the velocity in layers, each able to override the one before: smoothed walk, gravity,
// parachute, state and walls, then flight. The move comes next, and landing and attacks are judged
// after it.
void SmartEnemyGrounded::LateUpdate() {
    const GameManager* game = GameManager::Instance.Get();
    if (!game || game->State != GameManager::GameState::Playing) return;
    const float dt = engine::Time::DeltaTime();
    IController2D* c = controller.Get();

    if (!isPlaying_ || isSocking_ || enemyEffect == ENEMYEFFECT::SHOKING) {
        // A body falling out keeps gathering speed after death; in the other cases of this branch
        // the enemy is held in place.
        if (isDead_ && dieBehavior == DIEBEHAVIOR::FALLOUT) {
            velocity.y += -kFallOutGravity * dt;
            if (c) c->MoveBy(velocity * dt);
        } else {
            velocity = {};
        }
        return;
    }
    if (!HeroPlaying(GetWorld())) return;

    // Contacts left by the previous move; they are read again after MoveBy, because landing must
    // be judged on the new position.
    const IController2D::Contacts before = c ? c->Touching() : IController2D::Contacts{};
    // Waiting stops the walk at once instead of easing it out, so the enemy does not slide over a
    // ledge.
    if (isWaiting)
        velocity.x = 0;
    else
        velocity.x = engine::Mathf::SmoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing,
                                               before.below ? kGroundSmoothing : kAirSmoothing, dt);
    velocity.y -= gravity * dt;
    // Scales the whole velocity after gravity, so a factor below 1 gives a steady sink. With 0.5
    // and a gravity step of 0.5 a frame, y goes -0.25, -0.375, -0.4375 and closes in on -0.5.
    if (isParachute) velocity *= parachuteSpeedPercent;

    if (enemyState != ENEMYSTATE::WALK || enemyEffect == ENEMYEFFECT::FREEZE)
        velocity.x = 0;
    else if ((_direction.x > 0 && before.right) || (_direction.x < 0 && before.left))
        velocity.x = 0;

    // Replaces the velocity built above, gravity included, so it has to come after those steps and
    // before the move.
    if ((enemyType == ENEMYTYPE::FLY || enemyType == ENEMYTYPE::INWATER) && isPlayerDetected_) FlyOrSwimAfterPlayer();

    if (onlyMoveWhenGrounded && !before.below) velocity.x = 0;
    if (c) c->MoveBy(velocity * dt);

    // Counts unbroken standing in IDLE; any movement or other state starts the count again. When
    // it is full the enemy gives the player up.
    if (isPlayerDetected_ && velocity.x == 0 && enemyState == ENEMYSTATE::IDLE) {
        countingStanding += dt;
        if (countingStanding >= dismissPlayerWhenStandSecond) DismissDetectPlayer();
    } else {
        countingStanding = 0;
    }

    const IController2D::Contacts after = c ? c->Touching() : IController2D::Contacts{};
    // Without this, gravity would pile up on the ground, and a bump on the ceiling would leave the
    // enemy pressed against it.
    if (after.below || after.above) velocity.y = 0;
    if (after.below) Parachute(false);

    if (isPlayerDetected_ && allowCheckAttack) {
        CheckAttack();
        return;
    }
    EnemyThrowAttack* thrower = throwAttack.Get();
    // A ThrowAuto thrower gets here without having detected anyone; its own CheckPlayer decides
    // whether there is someone to throw at.
    if (attackType == ATTACKTYPE::THROW && thrower && thrower->throwAction == EnemyThrowAttack::ThrowAction::ThrowAuto &&
        thrower->AllowAction()) {
        SetEnemyState(ENEMYSTATE::ATTACK);
        if (thrower->CheckPlayer()) {
            thrower->Action();
            AnimSetTrigger("throw");
        } else if (enemyState == ENEMYSTATE::ATTACK) {
            SetEnemyState(ENEMYSTATE::WALK);
        }
    }
}

void SmartEnemyGrounded::FlyOrSwimAfterPlayer() {
    if (enemyState == ENEMYSTATE::RUSHINTOPLAYER) {
        velocity = engine::Vec3{rushIntoPlayerDirection.x, rushIntoPlayerDirection.y, 0} * rushIntoPlayerSpeed;
    } else if (enemyState == ENEMYSTATE::WALK) {
        const engine::Object* player = PlayerObject();
        const engine::Vec3 at = GetTransform().Position();
        // With no player its own position stands in for the target.
        const engine::Vec3 p = player ? player->GetTransform().Position() : at;
        // The hover point lies on the enemy's side of the player: facing right, with the player at
        // x 10 and an offset of 2, it aims for 8. The sign of chasingOffset.x does not matter.
        const engine::Vec3 point{p.x + std::fabs(chasingOffset.x) * (isFacingRight() ? -1.0f : 1.0f), p.y + chasingOffset.y, 0};
        velocity = (point - engine::Vec3{at.x, at.y, 0}).Normalized() * moveSpeed;
        // Worked out on each frame of the chase, so attacks open when the enemy is level with the
        // hover point sideways, whatever its height.
        allowCheckAttack = std::fabs(at.x - point.x) < kHoverReach;
    } else {
        velocity = {};
    }
    // Cuts only the upward part, so a swimmer above the limit can still dive or move sideways.
    if (enemyType == ENEMYTYPE::INWATER && GetTransform().Position().y > waterLimitUp && velocity.y > 0) velocity.y = 0;
}

// Starts an attack if the module of the attack type is ready. For shots, throws, melee blows and
// summons this sets state and animation; the strike itself comes from the Anim methods, called as
// animation events.
void SmartEnemyGrounded::CheckAttack() {
    const bool right = isFacingRight();
    switch (attackType) {
        case ATTACKTYPE::RANGE:
            if (EnemyRangeAttack* range = rangeAttack.Get(); range && range->AllowAction()) {
                SetEnemyState(ENEMYSTATE::ATTACK);
                AnimSetTrigger("shoot");
                // Runs detection again without delay, which ends any waiting and applies the speed
                // of detectPlayerAct once more.
                DetectPlayer(0);
            }
            break;
        case ATTACKTYPE::MELEE:
            if (EnemyMeleeAttack* melee = meleeAttack.Get(); melee && melee->AllowAction()) {
                if (melee->CheckPlayer(right)) {
                    SetEnemyState(ENEMYSTATE::ATTACK);
                    melee->Action();
                    AnimSetTrigger("melee");
                } else if (!melee->isAttacking() && enemyState == ENEMYSTATE::ATTACK) {
                    SetEnemyState(ENEMYSTATE::WALK);
                }
            }
            break;
        case ATTACKTYPE::THROW:
            if (EnemyThrowAttack* thrower = throwAttack.Get(); thrower && thrower->AllowAction()) {
                SetEnemyState(ENEMYSTATE::ATTACK);
                if (thrower->CheckPlayer()) {
                    thrower->Action();
                    AnimSetTrigger("throw");
                } else if (enemyState == ENEMYSTATE::ATTACK) {
                    SetEnemyState(ENEMYSTATE::WALK);
                }
            }
            break;
        case ATTACKTYPE::CALLMINION:
            if (EnemyCallMinion* caller = callMinion.Get(); caller && caller->CanCallMinion()) CallMinion();
            break;
        case ATTACKTYPE::BOMBER:
            if (IEnemyBomber* bomber = bomberAttack.Get())
                bomber->Attack();
            else
                engine::Log::Error(GetObject().Name() + ": a bomber enemy without its bomb module", &GetObject());
            break;
        case ATTACKTYPE::NONE: break;
    }
}

void SmartEnemyGrounded::CallMinion() {
    AnimSetTrigger("callMinion");
    SetEnemyState(ENEMYSTATE::ATTACK);
    // Keeps CheckAttack from running again during the summon. AnimCallMinion schedules the
    // reopening, so the summon animation has to carry that event.
    allowCheckAttack = false;
}

void SmartEnemyGrounded::SetForce(float x, float y) { velocity = {x, y, 0}; }

void SmartEnemyGrounded::Flip() {
    _direction = -1.0f * _direction;
    const engine::Vec3 e = GetTransform().EulerAngles();
    // Facing right gives a y angle of 180, otherwise 0; any tilt about z is cleared.
    GetTransform().SetEulerAngles({e.x, isFacingRight() ? 180.0f : 0.0f, 0});
}

void SmartEnemyGrounded::DetectPlayer(float delayChase) {
    // A patrol pause must not hold back an enemy that has just noticed the player.
    isWaiting = false;
    Enemy::DetectPlayer(delayChase);
    switch (detectPlayerAct) {
        case DETECTPLAYER::WalkAndCheckAttack: moveSpeed = walkSpeed; break;
        case DETECTPLAYER::RunAndCheckAttack: moveSpeed = runSpeed; break;
        // A rush is the attack itself, so the module attacks are closed and moveSpeed stays as it
        // was.
        case DETECTPLAYER::RushIntoPlayer: allowCheckAttack = false; break;
        case DETECTPLAYER::Alarm: engine::Log::Error("No set Alarm", &GetObject()); break;
    }
}

void SmartEnemyGrounded::DismissDetectPlayer() {
    Enemy::DismissDetectPlayer();
    switch (dismissDetectPlayerAct) {
        case DISMISSDETECTPLAYER::WalkAndPatrol: moveSpeed = walkSpeed; break;
        case DISMISSDETECTPLAYER::RunAndPatrol: moveSpeed = runSpeed; break;
        // Standing guard is a walk at speed 0; a later detection that walks or runs sets the speed
        // again.
        case DISMISSDETECTPLAYER::Stand: moveSpeed = 0; break;
    }
}

void SmartEnemyGrounded::Parachute(bool openParachute) {
    isParachute = openParachute;
    if (engine::Object* chute = parachuteObj.Get()) chute->SetActive(openParachute);
}

void SmartEnemyGrounded::Hit() {
    if (!isPlaying_) return;
    Enemy::Hit();
    // The base hit may have killed the enemy, and a dead one must not play the hit animation or
    // stagger.
    if (isDead_) return;
    AnimSetTrigger("hit");
    // A hit breaks off eating; the state and the animator flag have to change together.
    if (enemyState == ENEMYSTATE::EATING) {
        SetEnemyState(ENEMYSTATE::WALK);
        AnimSetBool("eating", false);
    }
    StartRoutine(PushBack(sockingTime));
}

void SmartEnemyGrounded::KnockBack(engine::Vec2 /*force*/) { StartRoutine(PushBack(timeShocking)); }

engine::Routine SmartEnemyGrounded::PushBack(float delay) {
    // Halts both Update and LateUpdate until the delay is over. Hit uses sockingTime for it,
    // KnockBack timeShocking.
    isSocking_ = true;
    if (isDead_) {
        Die();
        co_return;
    }
    co_await engine::Wait(delay);
    isSocking_ = false;
    velocity = {};
    // A body left burning keeps its routines; it must not get up and walk.
    if (!isDead_) isPlaying_ = true;
}

void SmartEnemyGrounded::Die() {
    if (isDead_) return;
    Enemy::Die();
    // Drops pending calls by name, such as the AllowCheckAttack due after a summon.
    CancelInvoke();
    // Box colliders are switched off so the body no longer blocks or gets hit through them;
    // colliders of other kinds are left alone.
    for (engine::BoxCollider2D* box : GetObject().GetComponents<engine::BoxCollider2D>()) box->SetEnabled(false);
    // A frozen enemy vanishes at once, with no death animation and no delayed destruction.
    if (enemyEffect == ENEMYEFFECT::FREEZE) {
        GetObject().SetActive(false);
        return;
    }
    AnimSetTrigger("die");
    // Leaves before the routines are stopped and the destruction is scheduled, so a burning body
    // keeps both its routines and its object.
    if (enemyEffect == ENEMYEFFECT::BURNING) return;
    StopAllRoutines();
    GetWorld().Destroy(&GetObject(), kDestroyAfterDeath);
}

// This event and AnimMeleeAttackEnd bracket the part of the swing in which the weapon can hit.
void SmartEnemyGrounded::AnimMeleeAttackStart() {
    if (EnemyMeleeAttack* melee = meleeAttack.Get()) melee->Check4Hit();
}
void SmartEnemyGrounded::AnimMeleeAttackEnd() {
    if (EnemyMeleeAttack* melee = meleeAttack.Get()) melee->EndCheck4Hit();
}
void SmartEnemyGrounded::AnimThrow() {
    if (EnemyThrowAttack* thrower = throwAttack.Get()) thrower->Throw(isFacingRight());
}
void SmartEnemyGrounded::AnimShoot() {
    if (EnemyRangeAttack* range = rangeAttack.Get()) range->Shoot(isFacingRight());
}
void SmartEnemyGrounded::AnimCallMinion() {
    if (EnemyCallMinion* caller = callMinion.Get()) caller->CallMinion(isFacingRight());
    // The pause runs from the moment of the summon in the animation, not from its start.
    Invoke("AllowCheckAttack", kAllowAttackAfterCall);
}

ENGINE_CLASS(SmartEnemyGrounded, Enemy) {
    FIELD(pushForce);
    VALUE(_direction);
    VALUE(isParachute);
    VALUE(allowCheckAttack);
    VALUE(isSocking);
    // Invoke calls this one by its name, so a rename has to reach that string too.
    METHOD(AllowCheckAttack);
    METHOD(Flip);
    METHOD(AnimMeleeAttackStart);
    METHOD(AnimMeleeAttackEnd);
    METHOD(AnimThrow);
    METHOD(AnimShoot);
    METHOD(AnimCallMinion);
}
