// The sweeping flyer.
#include "enemies/SimpleFlyingEnemy.h"

#include <cmath>

#include "contracts/ICanTakeDamage.h"
#include "contracts/ICombatHero.h"
#include "contracts/IController2D.h"
#include "contracts/IDropTable.h"
#include "enemies/EnemyKit.h"
#include "enemies/HealthBarEnemyNew.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"

namespace {
// The vertical easing slows as it nears its limit, so the turn comes this close to it instead of
// exactly on it.
constexpr float kTurnNear = 0.1f;
}

void SimpleFlyingEnemy::Start() {
    controller = GetComponent<IController2D>();
    const engine::Vec3 p = GetTransform().Position();
    // The limits are fixed in world space from the start position: starting at x 10 with a reach
    // of 3, the flyer sweeps from 7 to 13.
    targetR = p.x + maxX;
    targetL = p.x - minX;
    targetT = p.y + maxY;
    targetB = p.y - minY;
    currentHealth = health;
    healthBar = enemy_kit::CreateHealthBar(*this, healthBarOffset);
}

void SimpleFlyingEnemy::Update() {
    const float dt = engine::Time::DeltaTime();
    // Tested before isStop, so a dead flyer goes on falling even while movement is stopped.
    if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT) {
        enemy_kit::Fall(controller.Get(), velocity, dt);
        return;
    }
    if (!isPlaying || isStop) return;
    engine::Transform& t = GetTransform();
    engine::Vec3 p = t.Position();
    if (isMovingRight) {
        p.x += speedX * dt;
        if (p.x >= targetR) isMovingRight = false;
    } else {
        p.x -= speedX * dt;
        if (p.x <= targetL) isMovingRight = true;
    }
    if (enemy_kit::FacingRight(t) != isMovingRight) enemy_kit::TurnAbout(t);
    const float limit = isMovingTop ? targetT : targetB;
    // Covers a share of the remaining distance: at speedY 3, a frame of 0.1 s and 3 units to go,
    // it moves 0.9. The cap at 1 keeps a long frame from shooting past the limit.
    p.y += (limit - p.y) * std::fmin(1.0f, speedY * dt);
    if (std::fabs(limit - p.y) < kTurnNear) isMovingTop = !isMovingTop;
    t.SetPosition(p);
    enemy_kit::MirrorBar(healthBar.Get(), t);
}

void SimpleFlyingEnemy::OnTriggerStay2D(engine::Collider2D& other) {
    if (isDead) return;
    ICombatHero* hero = ICombatHero::On(other.GetObject());
    if (!hero || !hero->IsPlaying()) return;
    const int hiding = GetWorld().Layers().NameToLayer("HidingZone");
    // A negative index means the layer is not known, and then no contact is excused.
    if (hiding >= 0 && other.GetObject().Layer() == hiding) return;
    const float now = engine::Time::GameTime();
    // Enter and stay contacts share this clock. With rateDamage 0.2, damage at 5.0 blocks further
    // damage until 5.2.
    if (now < nextDamage + rateDamage) return;
    nextDamage = now;
    if (makeDamage == 0) return;
    // The hero interface is not itself a damage interface, so the cast asks the same object for
    // its other side.
    if (auto* body = dynamic_cast<ICanTakeDamage*>(hero))
        body->TakeDamage(makeDamage, {0, 0}, &GetObject(), GetTransform().Position());
}

void SimpleFlyingEnemy::TakeDamage(int damage, engine::Vec2 /*force*/, engine::Object* /*instigator*/,
                                   engine::Vec3 /*hitPoint*/) {
    if (isDead) return;
    // A false result ends the hit here; a true one goes on to the death below.
    if (!enemy_kit::LoseHealth(currentHealth, health, damage, healthBar.Get(), soundHit)) return;
    isPlaying = false;
    // Set before the drop and Die, so later hits and contacts return at once and the loot falls a
    // single time.
    isDead = true;
    SoundManager::PlaySfx(soundDead);
    if (auto* drops = GetComponent<IDropTable>()) drops->SpawnItem();
    enemy_kit::Die(*this, dieBehavior, DestroyEffect, controller.Get(), velocity);
}

void SimpleFlyingEnemy::DestroyObject() { GetWorld().Destroy(&GetObject()); }

void SimpleFlyingEnemy::SetAnimatorEnabled(bool enabled) {
    if (auto* a = GetComponent<engine::Animator>()) a->SetEnabled(enabled);
}

void SimpleFlyingEnemy::IOnStopMovingOn() {
    SetAnimatorEnabled(false);
    // Holds the sweep in Update; contact damage does not look at this flag and goes on.
    isStop = true;
}

void SimpleFlyingEnemy::IOnStopMovingOff() {
    SetAnimatorEnabled(true);
    isStop = false;
}

ENGINE_CLASS(SimpleFlyingEnemy, engine::Behaviour) {
    FIELD(dieBehavior);
    FIELD(minX);
    FIELD(maxX);
    FIELD(minY);
    FIELD(maxY);
    FIELD(speedY);
    FIELD(speedX);
    FIELD(isMovingRight);
    FIELD(isMovingTop);
    FIELD(health);
    FIELD(healthBarOffset);
    FIELD(DestroyEffect);
    FIELD(soundHit);
    FIELD(soundDead);
    FIELD(makeDamage);
    FIELD(rateDamage);
    VALUE(currentHealth);
    VALUE(isDead);
    VALUE(isPlaying);
    VALUE(isStop);
    VALUE(targetL);
    VALUE(targetR);
    VALUE(velocity);
    METHOD(DestroyObject);
}
