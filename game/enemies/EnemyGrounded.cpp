// The standalone walker: patrol, sensor, weapons, stun and death.
#include "enemies/EnemyGrounded.h"

#include <cmath>

#include "contracts/ICombatHero.h"
#include "contracts/IController2D.h"
#include "contracts/ICrushesEnemies.h"
#include "contracts/IDropTable.h"
#include "contracts/ILaunchedProjectile.h"
#include "contracts/IPathFollower.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyKit.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/SmartProjectileAttack.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameflow/GameManager.h"

namespace {
// Runs a walker that patrols between limits, attacks with one of several weapons, can chase the
// hero and can be stunned or killed. Update handles waiting, turning, sensing and attacking;
// LateUpdate does the moving, with separate branches for falling dead, chasing, hovering and
// patrolling. Several attacks only set an animation trigger, and AnimFire or AnimSpawn creates the
// object later. The two passes and the routines share isPlaying_, isSocking_ and
// isDetectingPlayer, so a change to one of these flags affects both deciding and moving.
constexpr float kSmoothGrounded = 0.1f;
constexpr float kSmoothAirborne = 0.2f;
constexpr float kBlowUpRise = 0.5f;
constexpr float kWaitAboveHiding = 5;

bool FlowIsPlaying() {
    const GameManager* game = GameManager::Instance.Get();
    return game && game->State == GameManager::GameState::Playing;
}

}  // namespace

bool EnemyGrounded::isFacingRight() const { return enemy_kit::FacingRight(GetTransform()); }

void EnemyGrounded::Start() { StartRoutine(Begin()); }

// The components must be fetched before isPlaying_ is set, because Update and LateUpdate do their
// normal work only from then on. Patrol limits become fixed world positions: starting at x = 10
// with local limits 3 and 4, the walker keeps between 7 and 14.
engine::Routine EnemyGrounded::Begin() {
    controller = GetComponent<IController2D>();
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!checkTargetHelper) checkTargetHelper = GetComponent<CheckTargetHelper>();
    if (attackType == WeaponsType::FireProjectileObj) {
        smartProjectileAttack = GetComponent<SmartProjectileAttack>();
        // The walker carries on after this error; DoAttack checks the reference again and simply
        // fires nothing.
        if (!smartProjectileAttack)
            engine::Log::Error(GetObject().Name() + ": an arc-shot walker without its SmartProjectileAttack",
                               &GetObject());
    }
    currentHealth = health;
    healthBar = enemy_kit::CreateHealthBar(*this, healthBarOffset);
    // A walker sets off the way it faces, standing or not.
    _direction = isFacingRight() ? engine::Vec2{1, 0} : engine::Vec2{-1, 0};
    attackRateCounter = attackRate;
    const float x = GetTransform().Position().x;
    limitLeft = x - localLimitLeft;
    limitRight = x + localLimitRight;
    isSocking_ = false;
    isChasing_ = false;
    isPlaying_ = true;
    co_await engine::EndOfFrame();
    if (IController2D* c = controller.Get()) c->SetFaceDir(-1);
}

bool EnemyGrounded::PlayerPlaying() const {
    const ICombatHero* hero = ICombatHero::InScene(GetWorld());
    return hero && hero->IsPlaying();
}

// The index test keeps a project without a "HidingZone" layer from ever reporting the hero as
// hidden.
bool EnemyGrounded::PlayerHiding() const {
    const engine::Object* hero = enemy_kit::Hero(GetWorld());
    const int hiding = GetWorld().Layers().NameToLayer("HidingZone");
    return hero && hiding >= 0 && hero->Layer() == hiding;
}

void EnemyGrounded::Update() {
    if (!isPlaying_ || isStop) return;
    if (engine::Animator* a = animator.Get()) a->SetFloat("speed", std::fabs(velocity.x));
    enemy_kit::MirrorBar(healthBar.Get(), GetTransform());
    // The cooldown runs on during a stun or a wait before turning, but stands still while
    // isPlaying_ is false, as in a melee attack.
    attackRateCounter -= engine::Time::DeltaTime();
    if (isSocking_ || !PlayerPlaying()) {
        velocity.x = 0;
        return;
    }
    // A turn takes two steps: an obstacle sets isWaiting, and the flip follows after waitingTurn
    // seconds. Obstacles are not tested during the wait, so it cannot be started over.
    if (isWaiting) {
        waitingTime += engine::Time::DeltaTime();
        if (waitingTime >= waitingTurn) {
            isWaiting = false;
            waitingTime = 0;
            Flip();
        }
    } else if (const IController2D* c = controller.Get()) {
        const IController2D::Contacts touch = c->Touching();
        const float x = GetTransform().Position().x;
        const bool wall = _direction.x > 0 ? touch.right : touch.left;
        const bool ledge = !canBeFallDown && !c->isGrounedAhead(velocity.x > 0) && touch.below;
        // Each limit counts only while heading outwards. A walker that stops at 14.1 with its
        // limit at 14 can therefore turn and walk back without being stopped again.
        const bool limit = doPatrol && ((_direction.x > 0 && x > limitRight) || (_direction.x < 0 && x < limitLeft));
        if (wall || ledge || limit) isWaiting = true;
    }
    // This mode attacks on the cooldown without consulting the sensor. isDetectingPlayer is not
    // set here, so the walker can keep patrolling between attacks.
    if (attackOnStart) {
        DoAttack(nullptr);
        return;
    }
    if (attackType == WeaponsType::None || isSocking_) return;
    CheckTargetHelper* sensor = checkTargetHelper.Get();
    engine::Object* seen = sensor ? sensor->CheckTarget(static_cast<int>(_direction.x)) : nullptr;
    // LateUpdate reads this flag and holds the walker still while a target is in view, even when
    // the cooldown blocks the attack.
    isDetectingPlayer = seen != nullptr;
    if (seen) DoAttack(seen);
}

void EnemyGrounded::Flip() {
    _direction = _direction * -1.0f;
    enemy_kit::TurnAbout(GetTransform());
}

// Most weapons restart the cooldown at the end. The arc shot returns early and leaves the counter
// alone, so Shoot is called on each Update that has a target. A refused spawn also returns early
// and is tried again on the next such Update.
void EnemyGrounded::DoAttack(engine::Object* target) {
    if (attackRateCounter > 0) return;
    switch (attackType) {
        case WeaponsType::Melee: StartRoutine(Melee(meleeAttackCheckPlayer)); break;
        case WeaponsType::Fire: SetTrigger("throw"); break;
        case WeaponsType::Throw: ThrowGrenade(); break;
        case WeaponsType::FireProjectileObj:
            if (SmartProjectileAttack* shooter = smartProjectileAttack.Get()) shooter->Shoot(target);
            return;
        case WeaponsType::Spawn:
            if (!SpawnObject()) return;
            break;
        case WeaponsType::None: break;
    }
    attackRateCounter = attackRate;
}

// Clearing isPlaying_ freezes Update and LateUpdate for the wind-up of the given delay. A hit adds
// a further pause of attackRate, while a miss lets the walker go on at once.
engine::Routine EnemyGrounded::Melee(float delay) {
    SetTrigger("attack");
    isPlaying_ = false;
    co_await engine::Wait(delay);
    // A stun still running when the wind-up ends cancels the blow.
    if (!isSocking_) {
        const GameManager* game = GameManager::Instance.Get();
        const engine::Vec3 at = (meleePoint ? *meleePoint : GetTransform()).Position();
        const engine::RaycastHit2D hit = GetWorld().GetSystem<engine::Physics2D>().OverlapCircle(
            {at.x, at.y}, meleeAttackZone, engine::QueryFilter(game ? game->playerLayer : engine::LayerMask{}));
        ICanTakeDamage* victim = nullptr;
        if (hit.object)
            for (const auto& c : hit.object->Components())
                if ((victim = dynamic_cast<ICanTakeDamage*>(c.get()))) break;
        if (victim) {
            victim->TakeDamage(meleeDamage, {0, 0}, &GetObject(), {0, 0, 0});
            co_await engine::Wait(attackRate);
        }
    }
    isPlaying_ = true;
}

// For the Fire weapon, DoAttack only sets the "throw" trigger; the bullet is created when this is
// called, so the shot can match the animation.
void EnemyGrounded::AnimFire() {
    if (attackType != WeaponsType::Fire) return;  // the grenade throw shares the "throw" clip
    if (!rangeprojectile) {
        engine::Log::Error(GetObject().Name() + ": a gun walker without its bullet template", &GetObject());
        return;
    }
    const engine::Vec3 at = (rangePoint ? *rangePoint : GetTransform()).Position();
    engine::Object* bullet = GetWorld().Instantiate(*rangeprojectile, at, engine::Quat::Identity());
    if (auto* flight = bullet->GetComponent<ILaunchedProjectile>())
        flight->Initialize(&GetObject(), _direction, {0, 0}, false, false, bulletDamage, bulletSpeed);
    SoundManager::PlaySfx(soundRangAttack);
}

void EnemyGrounded::ThrowGrenade() {
    if (!_Grenade) return;
    const engine::Vec3 at = (throwPosition ? *throwPosition : GetTransform()).Position();
    engine::Object* grenade = GetWorld().Instantiate(*_Grenade, at, engine::Quat::Identity());
    // The two angles mirror each other about the vertical: with angleThrow at 60, a scale of -1
    // gives 60 degrees and a scale of 1 gives 120. The rotation must be set before the force,
    // which is applied along the grenade's own x axis.
    const float z = GetTransform().LocalScale().x < 1 ? angleThrow : 180 - angleThrow;
    grenade->GetTransform().SetEulerAngles({0, 0, z});
    if (auto* body = grenade->GetComponent<engine::Rigidbody2D>()) body->AddRelativeForce({throwForce, 0});
    SetTrigger("throw");
}

// Returning true only sets the trigger; AnimSpawn creates the object and adds it to the list. When
// the list is full, this call just clears out objects that are gone and returns false, so a freed
// place is used by a later attempt.
bool EnemyGrounded::SpawnObject() {
    if (static_cast<int>(activeSpawnedObj.size()) < maxSpawnActive) {
        SetTrigger("spawn");
        return true;
    }
    for (size_t i = 0; i < activeSpawnedObj.size(); ++i) {
        const engine::Object* o = activeSpawnedObj[i].Get();
        if (!o || o->IsPendingDestroy() || !o->ActiveInHierarchy())
            activeSpawnedObj.erase(activeSpawnedObj.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return false;
}

void EnemyGrounded::AnimSpawn() {
    if (!spawnObj) {
        engine::Log::Error(GetObject().Name() + ": a summoning walker without its summon template", &GetObject());
        return;
    }
    const engine::Vec3 at = (spawnPoint ? *spawnPoint : GetTransform()).Position();
    activeSpawnedObj.emplace_back(GetWorld().Instantiate(*spawnObj, at, spawnObj->GetTransform().Rotation()));
    SoundManager::PlaySfx(soundSpawnttack);
}

void EnemyGrounded::LateUpdate() {
    const float dt = engine::Time::DeltaTime();
    IController2D* c = controller.Get();
    // The fall of a dead walker comes before the stop and game state checks, so it continues even
    // when those would halt a living one.
    if (!isPlaying_) {
        if (isDead_ && dieBehavior == DIEBEHAVIOR::FALLOUT) enemy_kit::Fall(c, velocity, dt);
        return;
    }
    if (isStop || !FlowIsPlaying()) return;
    // The whole velocity is cleared and no move is made, so gravity does not act during a stun or
    // while a target is in view either.
    if (isSocking_ || isDetectingPlayer) {
        velocity = {};
        return;
    }
    if (!PlayerPlaying()) return;
    engine::Transform& t = GetTransform();
    engine::Object* hero = enemy_kit::Hero(GetWorld());
    // Chasing sets the position directly instead of going through the controller, so velocity,
    // gravity and its contacts play no part in it.
    if (isChasing_ && isAllowChasingPlayer && hero) {
        const engine::Vec3 s = t.LocalScale();
        if (PlayerHiding()) {
            isChasing_ = false;
            // Zero gravity marks a flyer, which goes on to hover 5 above the spot where the hero
            // hid: a hero at height 2 gives a waiting point at 7. Others just turn round and fall
            // back to patrol.
            if (gravity == 0) {
                detectToWaiting = true;
                waitingAfterPlayerGoHidingZone = hero->GetTransform().Position() + engine::Vec3{0, kWaitAboveHiding, 0};
            } else {
                t.SetLocalScale({std::fabs(s.x) * (velocity.x > 0 ? -1.0f : 1.0f), s.y, s.z});
            }
            return;
        }
        const engine::Vec3 p = hero->GetTransform().Position();
        // The distance is measured to the hero, but the move aims at a point offsetPlayerY above,
        // so finishDistance has to allow for that offset.
        if ((p - t.Position()).Magnitude() > finishDistance) {
            t.SetPosition(engine::Mathf::MoveTowards(t.Position(), p + engine::Vec3{0, offsetPlayerY, 0}, chaseSpeed * dt));
            _directionFace = t.Position().x > p.x ? -1.0f : 1.0f;
            t.SetLocalScale({std::fabs(s.x) * _directionFace, s.y, s.z});
        }
        return;
    }
    // The waiting point stays where it was stored, even if the hidden hero moves. The chase
    // resumes once the hero leaves the hiding layer.
    if (detectToWaiting) {
        t.SetPosition(engine::Mathf::MoveTowards(t.Position(), waitingAfterPlayerGoHidingZone, chaseSpeed * dt));
        if (!PlayerHiding()) {
            isChasing_ = true;
            detectToWaiting = false;
        }
        return;
    }
    const bool grounded = c && c->Touching().below;
    // Waiting stops the walker dead rather than easing it out, so it does not slide on past a
    // ledge or limit.
    velocity.x = isWaiting ? 0
                           : engine::Mathf::SmoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing_,
                                                       grounded ? kSmoothGrounded : kSmoothAirborne, dt);
    velocity.y -= gravity * dt;
    if (!c) return;
    c->MoveBy(velocity * dt);
    const IController2D::Contacts touch = c->Touching();
    // Contacts are read after the move; without this reset, gravity would build up downward speed
    // on standing ground.
    if (touch.above || touch.below) velocity.y = 0;
}

void EnemyGrounded::TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 /*hitPoint*/) {
    if (isDead_) return;
    pushForce = force;
    if (instigator) PooledFX(HurtEffect, instigator->GetTransform().Position());
    currentHealth -= static_cast<float>(damage);
    // The bar gets a fraction: 30 damage on a health of 120 leaves 0.75. The test avoids dividing
    // by zero when no health is set.
    if (HealthBarEnemyNew* bar = healthBar.Get()) bar->UpdateValue(health > 0 ? currentHealth / health : 0);
    // An instigator with ICrushesEnemies kills whatever health is left.
    if (currentHealth <= 0 || (instigator && instigator->GetComponent<ICrushesEnemies>()))
        Dead();
    else
        HitEvent();
}

void EnemyGrounded::HitEvent() {
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    PooledFX(HurtEffect, GetTransform().Position());
    SetTrigger("hurt");
    // The earlier stun must go first, or its end would clear isSocking_ in the middle of the new
    // one. A repeated hit therefore lasts its full sockingTime.
    StopRoutine(stun_);
    stun_ = StartRoutine(Stun());
}

engine::Routine EnemyGrounded::Stun() {
    isSocking_ = true;
    co_await engine::Wait(sockingTime);
    velocity = {};
    // A hit can arrive during a melee wind-up, when isPlaying_ is false, so the end of the stun
    // also sets the walker going again.
    isPlaying_ = true;
    isSocking_ = false;
}

void EnemyGrounded::Dead() {
    isPlaying_ = false;
    isDead_ = true;
    // A stun or melee routine still waiting would set isPlaying_ back to true and get the dead
    // walker moving.
    StopAllRoutines();
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    engine::Transform& t = GetTransform();
    if (BonusItem) GetWorld().Instantiate(*BonusItem, t.Position(), t.Rotation());
    SetTrigger("die");
    velocity.x = 0;
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    if (auto* drops = GetComponent<IDropTable>()) drops->SpawnItem();
    enemy_kit::Die(*this, dieBehavior, DestroyEffect, controller.Get(), velocity, kBlowUpRise);
    // A dead walker stops following its path.
    for (IPathFollower* follower : GetObject().GetComponents<IPathFollower>())
        if (auto* c = dynamic_cast<engine::Component*>(follower)) GetWorld().Destroy(c);
}

void EnemyGrounded::DestroyObject() { GetWorld().Destroy(&GetObject()); }

// Switching the animator off holds the current pose, and isStop makes Update and LateUpdate return
// early. TakeDamage does not look at isStop, so a stopped walker can still be hurt and killed.
void EnemyGrounded::IOnStopMovingOn() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
    isStop = true;
}

void EnemyGrounded::IOnStopMovingOff() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
    isStop = false;
}

void EnemyGrounded::SetTrigger(const std::string& name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

void EnemyGrounded::PooledFX(const engine::Ref<engine::Object>& templ, engine::Vec3 at) const {
    // An unset effect is allowed and simply shows nothing; the pool's answer is checked for null
    // as well.
    if (!templ) return;
    if (engine::Object* fx = GetWorld().Pool().Take(*templ, true)) fx->GetTransform().SetPosition(at);
}

ENGINE_ENUM(EnemyGrounded::WeaponsType, None, Melee, Fire, Throw, FireProjectileObj, Spawn);

ENGINE_CLASS(EnemyGrounded, engine::Behaviour) {
    FIELD(gravity);
    FIELD(moveSpeed);
    FIELD(waitingTurn);
    FIELD(sockingTime);
    FIELD(BonusItem);
    FIELD(HurtEffect);
    FIELD(DestroyEffect);
    FIELD(destroyTime);
    FIELD(pointToGivePlayer);
    FIELD(isAllowChasingPlayer);
    FIELD(canBeFallDown);
    FIELD(dieBehavior);
    FIELD(health);
    FIELD(healthBarOffset);
    FIELD(doPatrol);
    FIELD(localLimitLeft);
    FIELD(localLimitRight);
    FIELD(attackType);
    FIELD(attackOnStart);
    FIELD(checkTargetHelper);
    FIELD(attackRate);
    FIELD(meleePoint);
    FIELD(meleeAttackZone);
    FIELD(meleeAttackCheckPlayer);
    FIELD(meleeRate);
    FIELD(meleeDamage);
    FIELD(rangePoint);
    FIELD(rangeprojectile);
    FIELD(bulletDamage);
    FIELD(bulletSpeed);
    FIELD(angleThrow);
    FIELD(throwForce);
    FIELD(throwPosition);
    FIELD(_Grenade);
    FIELD(spawnPoint);
    FIELD(spawnObj);
    FIELD(spawnRate);
    FIELD(maxSpawnActive);
    FIELD(chaseSpeed);
    FIELD(offsetPlayerY);
    FIELD(finishDistance);
    FIELD(soundMeleeAttack);
    FIELD(soundRangAttack);
    FIELD(soundSpawnttack);
    FIELD(hurtSound);
    FIELD(hurtSoundVolume);
    FIELD(deadSound);
    FIELD(deadSoundVolume);
    FIELD(animator);
    VALUE(currentHealth);
    VALUE(isPlaying);
    VALUE(isSocking);
    VALUE(isDead);
    VALUE(isWaiting);
    VALUE(isDetectingPlayer);
    VALUE(isFacingRight);
    VALUE(velocity);
    VALUE(attackRateCounter);
    VALUE(limitLeft);
    VALUE(limitRight);
    VALUE(isChasing, [](const EnemyGrounded& e) { return e.isChasing(); });
    // AnimFire and AnimSpawn finish attacks that DoAttack starts with a trigger, and no code above
    // calls them directly. Whatever calls them by name depends on these entries, so a rename has
    // to reach the callers too.
    METHOD(AnimFire);
    METHOD(AnimSpawn);
    METHOD(ThrowGrenade);
    METHOD(DestroyObject);
}
