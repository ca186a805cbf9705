// The hit-and-hide shooter's cycle.
#include "enemies/EnemyHitAndHide.h"

#include "contracts/IController2D.h"
#include "contracts/ILaunchedProjectile.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyKit.h"
#include "enemies/HealthBarEnemyNew.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
// Runs a cover shooter as one repeating cycle. Update asks the sensor about the hero each frame
// and starts Attack, which shows the body, turns it, triggers the throw clip, hides it and rests;
// isAttacking stays set until the rest ends, so cycles cannot overlap. The projectile itself
// leaves from AnimThrow. TakeDamage ends the cycle for good: isDead stops Update and LateUpdate,
// and a rigid body moves the corpse until it is destroyed.
constexpr float kGravity = 35;
constexpr float kPollPlayer = 0.1f;
constexpr float kShowUp = 0.5f;
constexpr float kThrowTime = 1.5f;
constexpr float kDeadGravityScale = 2;
constexpr float kDeadPop = 5;
}  // namespace

// A cycle that was cut short would leave the flag set and keep Update from starting another, so
// enabling clears it.
void EnemyHitAndHide::OnEnable() { isAttacking = false; }

void EnemyHitAndHide::Start() {
    controller = GetComponent<IController2D>();
    currentHealth = health;
    if (!checkTargetHelper) checkTargetHelper = GetComponent<CheckTargetHelper>();
    if (!anim) anim = GetComponent<engine::Animator>();
    if (!col) col = GetComponent<engine::Collider2D>();
    // Starts hidden: the collider stays off until Attack calls Show(true).
    if (engine::Collider2D* c = col.Get()) c->SetEnabled(false);
    healthBar = enemy_kit::CreateHealthBar(*this, healthBarOffset);
}

void EnemyHitAndHide::Update() {
    if (isDead) return;
    CheckTargetHelper* sensor = checkTargetHelper.Get();
    isDetectPlayer = sensor && sensor->CheckTarget(1);
    if (isDetectPlayer && !isAttacking) StartRoutine(Attack());
}

void EnemyHitAndHide::LateUpdate() {
    if (isDead) return;  // the dead body falls on its own rigid body
    const float dt = engine::Time::DeltaTime();
    velocity.y -= kGravity * dt;
    if (IController2D* c = controller.Get()) {
        c->MoveBy(velocity * dt);
        const IController2D::Contacts touch = c->Touching();
        // Without this reset gravity would pile up while standing, about 0.58 units per second
        // more each frame at 60 frames per second.
        if (touch.below || touch.above) velocity.y = 0;
    }
}

// Switches pose and collider together, so the body can be touched only while it is up.
void EnemyHitAndHide::Show(bool shown) {
    if (engine::Animator* a = anim.Get()) a->SetBool("showUp", shown);
    if (engine::Collider2D* c = col.Get()) c->SetEnabled(shown);
}

// With the default rest of 1 to 2 s a cycle lasts 3 to 4 s: 0.5 s rising, 1.5 s throwing, then the
// rest in hiding.
engine::Routine EnemyHitAndHide::Attack() {
    isAttacking = true;
    while (!isDetectPlayer) co_await engine::Wait(kPollPlayer);
    Show(true);
    co_await engine::Wait(kShowUp);
    if (engine::Object* hero = enemy_kit::Hero(GetWorld())) {
        const float heroX = hero->GetTransform().Position().x;
        const float x = GetTransform().Position().x;
        const bool right = enemy_kit::FacingRight(GetTransform());
        // Turns only when the hero is behind: at x = 5 facing right with the hero at 3, 5 > 3
        // turns it left. An equal x leaves the facing alone.
        if ((right && x > heroX) || (!right && x < heroX)) enemy_kit::TurnAbout(GetTransform());
    }
    if (isDead) co_return;
    if (engine::Animator* a = anim.Get()) a->SetTrigger("throw");
    co_await engine::Wait(kThrowTime);
    Show(false);
    co_await engine::Wait(engine::Random::Range(showRandomMin, showRandomMax));
    // Released only after the hidden rest, so a hero still in view cannot cut it short.
    isAttacking = false;
}

void EnemyHitAndHide::AnimThrow() {
    if (isDead) return;
    SoundManager::PlaySfx(soundThrow);
    if (!projectile) {
        engine::Log::Error(GetObject().Name() + ": nothing to throw (no projectile template)", &GetObject());
        return;
    }
    // Falls back to the enemy's own position when no throw point is set.
    const engine::Vec3 from = (throwPoint ? *throwPoint : GetTransform()).Position();
    engine::Object* shot = GetWorld().Instantiate(*projectile, from, engine::Quat::Identity());
    engine::Vec2 direction{enemy_kit::FacingRight(GetTransform()) ? 1.0f : -1.0f, 0};
    // The offset is not normalised: from (2, 1) to a hero centre of (5, 2) it is (3, 1). Without a
    // hero the shot goes level, the way the enemy faces.
    if (engine::Object* hero = enemy_kit::Hero(GetWorld())) direction = enemy_kit::HeroCentre(*hero) - engine::Vec2{from.x, from.y};
    if (auto* flight = shot->GetComponent<ILaunchedProjectile>())
        flight->Initialize(&GetObject(), direction, {0, 0}, false, false, -1, -1);
}

void EnemyHitAndHide::TakeDamage(int damage, engine::Vec2 /*force*/, engine::Object* /*instigator*/,
                                 engine::Vec3 /*hitPoint*/) {
    if (isDead) return;
    if (!enemy_kit::LoseHealth(currentHealth, health, damage, healthBar.Get(), soundHit)) return;
    // Set before the rest of the death steps; later hits, throw events and new cycles all stop at
    // this flag.
    isDead = true;
    SoundManager::PlaySfx(soundDead);
    StopAllRoutines();
    auto* body = GetComponent<engine::Rigidbody2D>();
    // Reuses a body already on the object and adds one only when there is none.
    if (!body) body = GetObject().AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Dynamic;
    body->gravityScale = kDeadGravityScale;
    body->SetVelocity({0, kDeadPop});
    if (engine::Collider2D* c = col.Get()) c->SetEnabled(false);
    // FALLOUT also writes velocity, but LateUpdate no longer reads it once isDead is set, so the
    // upward pop given to the rigid body stands.
    enemy_kit::Die(*this, dieBehavior, DestroyEffect, controller.Get(), velocity);
}

void EnemyHitAndHide::DestroyObject() { GetWorld().Destroy(&GetObject()); }

ENGINE_CLASS(EnemyHitAndHide, engine::Behaviour) {
    FIELD(dieBehavior);
    FIELD(showRandomMin);
    FIELD(showRandomMax);
    FIELD(projectile);
    FIELD(throwPoint);
    FIELD(DestroyEffect);
    FIELD(destroyTime);
    FIELD(health);
    FIELD(healthBarOffset);
    FIELD(soundHit);
    FIELD(soundDead);
    FIELD(soundThrow);
    FIELD(checkTargetHelper);
    FIELD(anim);
    FIELD(col);
    VALUE(currentHealth);
    VALUE(isAttacking);
    VALUE(isDetectPlayer);
    VALUE(isDead);
    VALUE(shown, [](const EnemyHitAndHide& e) { return e.col && e.col->Enabled(); });
    METHOD(AnimThrow);
    METHOD(DestroyObject);
}
