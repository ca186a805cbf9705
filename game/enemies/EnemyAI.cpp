// The creatures' enemy base.
#include "enemies/EnemyAI.h"

#include <cmath>

#include "contracts/IBoxHit.h"
#include "contracts/ICombatHero.h"
#include "contracts/IDropTable.h"
#include "contracts/IGrenadeFuse.h"
#include "contracts/ILaunchedProjectile.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "gameflow/GameManager.h"

namespace {
// Runs a creature that patrols, may shoot on sight, takes damage and dies. Update makes the
// decisions: it counts down the shot timer, turns the creature at obstacles and fires when a ray
// meets a hero. LateUpdate then turns _direction into a smoothed velocity and moves the creature
// through its controller. TakeDamage only marks a death in isDead_; HitPause carries it out
// through Dead after a short freeze. isPlaying_ is the shared switch: while it is false, neither
// patrol nor shooting runs.
constexpr float kHitPause = 0.35f;
constexpr float kFallOutGravity = 35;
constexpr float kRemoveDelay = 1;
constexpr float kNearLineHeight = 0.5f;
constexpr float kGroundSmoothing = 0.1f;
constexpr float kAirSmoothing = 0.2f;

// Without a manager the answer is Menu, which is neither Finish nor Playing, so Update keeps
// running while LateUpdate moves nothing.
GameManager::GameState FlowState() {
    const GameManager* game = GameManager::Instance.Get();
    return game ? game->State : GameManager::GameState::Menu;
}
}  // namespace

EnemyAI::~EnemyAI() = default;

void EnemyAI::Start() {
    controller = GetComponent<IController2D>();
    _direction = {-1, 0};
    // Starting at fireRate instead of zero makes the first shot wait a full interval.
    _fireIn = fireRate;
    currentHealth = health;
    currentHitLeft = maxHitToKill;
    isPlaying_ = true;
    isSocking_ = false;
}

// Start sets the direction to the left and leaves the scale alone, and each turn flips both, so
// they stay paired as they began. Clearing velocity.x makes the new run build up from rest.
void EnemyAI::TurnAround() {
    _direction = -1.0f * _direction;
    velocity.x = 0;
    const engine::Vec3 s = GetTransform().LocalScale();
    GetTransform().SetLocalScale({-s.x, s.y, s.z});
}

void EnemyAI::Update() {
    if (FlowState() == GameManager::GameState::Finish) {
        SetEnabled(false);
        return;
    }
    if (!isPlaying_ || isSocking_) return;
    _fireIn -= engine::Time::DeltaTime();
    if (const IController2D* c = controller.Get()) {
        const IController2D::Contacts touching = c->Touching();
        // A wall counts only on the side the creature is heading for; otherwise it would turn
        // again on the next frame while still touching the wall it is leaving.
        const bool wall = (touching.left && _direction.x < 0) || (touching.right && _direction.x > 0);
        // The ledge test needs ground underfoot, so a creature in mid-air does not turn for lack
        // of ground ahead.
        const bool ledge = !ignoreCheckGroundAhead && touching.below && !c->isGrounedAhead(_direction.x > 0);
        if (wall || ledge) TurnAround();
    }
    if (isUseProjectile) {
        const engine::Vec3 from = (PointSpawn ? *PointSpawn : GetTransform()).Position();
        const engine::RaycastHit2D hit = GetWorld().GetSystem<engine::Physics2D>().Raycast(
            {from.x, from.y}, _direction, detectDistance, engine::QueryFilter(shootableLayer));
        if (hit && ICombatHero::On(*hit.object)) FireProjectile();
    }
}

// Update calls this on every frame that sees a hero, and _fireIn spaces the shots. The timer
// restarts even when no projectile template is set.
void EnemyAI::FireProjectile() {
    if (_fireIn > 0) return;
    _fireIn = fireRate;
    if (!projectile) return;
    const engine::Vec3 at = (PointSpawn ? *PointSpawn : GetTransform()).Position();
    engine::Object* shot = GetWorld().Instantiate(*projectile, at, engine::Quat::Identity());
    if (auto* p = shot->GetComponent<ILaunchedProjectile>()) p->Initialize(&GetObject(), _direction, {0, 0}, false, false, -1, -1);
    SoundManager::PlaySfx(fireSound);
}

void EnemyAI::LateUpdate() {
    if (FlowState() != GameManager::GameState::Playing) return;
    const float dt = engine::Time::DeltaTime();
    IController2D* c = controller.Get();
    if (isPlaying_) {
        float target = isSocking_ ? 0 : _direction.x * moveSpeed;
        if (moveFastWhenDetectPlayer && !isSocking_) {
            const engine::Vec3 at = GetTransform().Position();
            const GameManager* game = GameManager::Instance.Get();
            // The line reaches equally far to both sides, so a hero behind the creature also
            // speeds it up, without turning it. The default values give a target speed of 3 * 2 =
            // 6.
            if (game && GetWorld().GetSystem<engine::Physics2D>().Linecast(
                            {at.x - movingDetectPlayerDistance, at.y + kNearLineHeight},
                            {at.x + movingDetectPlayerDistance, at.y + kNearLineHeight}, engine::QueryFilter(game->playerLayer)))
                target *= moveFastMultiple;
        }
        const bool grounded = c && c->Touching().below;
        velocity.x = engine::Mathf::SmoothDamp(velocity.x, target, velocityXSmoothing, grounded ? kGroundSmoothing : kAirSmoothing, dt);
        velocity.y -= gravity * dt;
        if (c) {
            c->MoveBy(velocity * dt);
            const IController2D::Contacts touching = c->Touching();
            // Contacts are read again after the move. Without this reset, gravity would keep
            // adding downward speed while the creature stands on the ground.
            if (touching.below || touching.above) velocity.y = 0;
        }
    }
    // Dead leaves isPlaying_ false, so the block above is skipped and the corpse is moved here.
    // Launched upwards at 8 and slowed by 35 per second, it rises for about 0.23 s, then drops
    // until its removal.
    if (isDead_ && dieBehavior == DIEBEHAVIOR::FALLOUT) {
        velocity.y += -kFallOutGravity * dt;
        if (c) c->MoveBy(velocity * dt);
    }
}

void EnemyAI::PooledFX(const engine::Ref<engine::Object>& templ, engine::Vec3 at) const {
    if (!templ) return;
    if (engine::Object* fx = GetWorld().Pool().Take(*templ, true)) fx->GetTransform().SetPosition(at);
}

void EnemyAI::TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 /*hitPoint*/) {
    // Death comes only after the hit pause, so hits landing in between must not count again or
    // restart that pause.
    if (healthType == HealthType::Immortal || isDead_) return;
    const engine::Vec3 from = instigator ? instigator->GetTransform().Position() : GetTransform().Position();
    // A grenade kills whatever life is left, without touching the push force or either life
    // counter.
    if (instigator && instigator->GetComponent<IGrenadeFuse>()) {
        PooledFX(HurtEffect, from);
        isDead_ = true;
        HitEvent();
        return;
    }
    pushForce = force;
    PooledFX(HurtEffect, from);
    if (healthType == HealthType::HitToKill) {
        // The size of the damage plays no part here: with maxHitToKill at 3, the third hit brings
        // the counter to 0 and kills.
        --currentHitLeft;
        if (currentHitLeft <= 0) isDead_ = true;
    } else {
        currentHealth -= static_cast<float>(damage);
        if (currentHealth <= 0) isDead_ = true;
    }
    if (instigator && instigator->GetComponent<IBoxHit>()) isDead_ = true;
    HitEvent();
}

void EnemyAI::HitEvent() {
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    PooledFX(HurtEffect, GetTransform().Position());
    // Dropping the pause already running gives the latest hit its full 0.35 s; the older routine
    // would otherwise release the creature early.
    StopAllRoutines();
    StartRoutine(HitPause());
}

engine::Routine EnemyAI::HitPause() {
    isPlaying_ = false;
    co_await engine::Wait(kHitPause);
    if (isDead_)
        Dead();
    else
        isPlaying_ = true;
}

void EnemyAI::Dead() {
    isPlaying_ = false;
    StopAllRoutines();
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    if (IDropTable* drops = GetComponent<IDropTable>()) drops->SpawnItem();
    // The corpse may stay in the world for another second, so its box and circle colliders are
    // switched off now.
    for (engine::BoxCollider2D* box : GetObject().GetComponents<engine::BoxCollider2D>()) box->SetEnabled(false);
    for (engine::CircleCollider2D* circle : GetObject().GetComponents<engine::CircleCollider2D>()) circle->SetEnabled(false);
    switch (dieBehavior) {
        case DIEBEHAVIOR::FALLOUT:
            if (IController2D* c = controller.Get()) c->SetHandlePhysic(false);
            velocity = {0, 8, 0};
            Invoke("DestroyObject", kRemoveDelay);
            break;
        case DIEBEHAVIOR::BLOWUP:
            PooledFX(DestroyEffect, GetTransform().Position());
            GetWorld().Destroy(&GetObject());
            break;
        case DIEBEHAVIOR::NORMAL: Invoke("DestroyObject", kRemoveDelay); break;
    }
}

// Dead passes this name to Invoke as a string, so a rename must change both.
void EnemyAI::DestroyObject() { GetWorld().Destroy(&GetObject()); }

ENGINE_ENUM(EnemyAI::HealthType, HitToKill, HealthAmount, Immortal);

ENGINE_CLASS(EnemyAI, engine::Behaviour) {
    FIELD(dieBehavior);
    FIELD(gravity);
    FIELD(moveSpeed);
    FIELD(ignoreCheckGroundAhead);
    FIELD(DestroyEffect);
    FIELD(moveFastWhenDetectPlayer);
    FIELD(movingDetectPlayerDistance);
    FIELD(moveFastMultiple);
    FIELD(healthType);
    FIELD(maxHitToKill);
    FIELD(health);
    FIELD(HurtEffect);
    FIELD(hurtSound);
    FIELD(hurtSoundVolume);
    FIELD(deadSound);
    FIELD(deadSoundVolume);
    FIELD(isUseProjectile);
    FIELD(shootableLayer);
    FIELD(PointSpawn);
    FIELD(projectile);
    FIELD(fireSound);
    FIELD(fireRate);
    FIELD(detectDistance);
    VALUE(currentHitLeft);
    VALUE(currentHealth);
    VALUE(isPlaying);
    VALUE(isSocking);
    VALUE(isDead);
    VALUE(velocity);
    VALUE(_direction);
    VALUE(_fireIn);
    VALUE(pushForce);
    METHOD(FireProjectile);
    METHOD(DestroyObject);
}
