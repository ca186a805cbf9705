// The spider's drop and climb.
#include "enemies/EnemySpider.h"

#include <algorithm>

#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyKit.h"
#include "enemies/HealthBarEnemyNew.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace {
// On death these give the body a small hop against doubled gravity, then 1.5 seconds to fall
// before the object goes.
constexpr float kDeadGravityScale = 2;
constexpr float kDeadPop = 5;
constexpr float kDeadDestroyDelay = 1.5f;

// The clamp lets a caller overshoot: a long frame that takes t to 1.08 still lands exactly on b.
engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void EnemySpider::OnEnable() {
    // upPoint stays zero until Start derives it from the placed position, so the first enabling
    // must not move the spider. Later ones put it back at the top, where the routine begins its
    // drop.
    if (upPoint != engine::Vec3{}) GetTransform().SetPosition(upPoint);
    // A spider woken again goes on where it was told to (Start runs only the first time).
    if (started_ && attackType == AttackType::Auto && !isDead) StartMoving();
}

// The flag is cleared along with the routine; left true, it would keep Update from polling the
// sensor after the spider is enabled again.
void EnemySpider::OnDisable() {
    StopAllRoutines();
    isMoving = false;
}

void EnemySpider::Start() {
    started_ = true;
    currentHealth = health;
    // Both ends are fixed in world space here. A spider placed at (4, 6, 0) with the default
    // offsets hangs from (4, 6, 0) and drops to (4, 3, 0).
    const engine::Vec3 p = GetTransform().Position();
    upPoint = p + localUpPoint;
    downPoint = p + localDownPoint;
    if (!lineRen) lineRen = GetObject().GetComponentInChildren<engine::LineRenderer>();
    if (attackType == AttackType::Auto) StartMoving();
    healthBar = enemy_kit::CreateHealthBar(*this, healthBarOffset);
    if (attackType == AttackType::DetectPlayer && !checkTargetHelper)
        checkTargetHelper = GetComponent<CheckTargetHelper>();
}

void EnemySpider::Update() {
    if (engine::LineRenderer* line = lineRen.Get()) {
        line->positions.clear();
        if (!isDead) line->positions = {upPoint, GetTransform().Position()};
    }
    // The movement loop has no end of its own, so the sensor is polled just until its first
    // sighting; after that isMoving holds this return.
    if (isMoving || isDead || attackType != AttackType::DetectPlayer) return;
    if (CheckTargetHelper* sensor = checkTargetHelper.Get(); sensor && sensor->CheckTarget(1)) StartMoving();
}

void EnemySpider::StartMoving() {
    isMoving = true;
    StartRoutine(MoveRoutine());
}

// Each leg takes 1 / speed seconds, rounded up to whole frames: by default 0.2 down and 0.5 up,
// which with the waits of 1 and 0.5 makes a cycle of about 2.2 seconds.
engine::Routine EnemySpider::MoveRoutine() {
    while (true) {
        isMoving = true;
        SoundManager::PlaySfx(soundAttack);
        for (float t = 0; t < 1;) {
            t += speedDown * engine::Time::DeltaTime();
            GetTransform().SetPosition(Lerp(upPoint, downPoint, t));
            // No frame is given up after the last step, so the wait at the bottom begins in the
            // frame the spider arrives.
            if (t < 1) co_await engine::NextFrame();
        }
        co_await engine::Wait(waitAtBottom);
        for (float t = 0; t < 1;) {
            t += speedUp * engine::Time::DeltaTime();
            GetTransform().SetPosition(Lerp(downPoint, upPoint, t));
            if (t < 1) co_await engine::NextFrame();
        }
        co_await engine::Wait(waitAtTop);
    }
}

void EnemySpider::TakeDamage(int damage, engine::Vec2 /*force*/, engine::Object* /*instigator*/,
                             engine::Vec3 /*hitPoint*/) {
    if (isDead) return;
    if (!enemy_kit::LoseHealth(currentHealth, health, damage, healthBar.Get(), soundHit)) return;
    isDead = true;
    // The routine writes the position every frame and would fight the physics that moves the body
    // from here on.
    StopAllRoutines();
    isMoving = false;
    // While alive the spider is moved through its transform and may have no rigidbody, so one is
    // added when needed.
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body) body = GetObject().AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Dynamic;
    body->gravityScale = kDeadGravityScale;
    body->SetVelocity({0, kDeadPop});
    if (engine::LineRenderer* line = lineRen.Get()) line->positions.clear();
    GetWorld().Destroy(&GetObject(), kDeadDestroyDelay);
    // With its colliders off the body falls through the ground and stops nothing on its way.
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    if (auto* circle = GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(false);
    SoundManager::PlaySfx(soundDie);
    // This ends Update, and isDead keeps a later OnEnable from starting the loop again.
    SetEnabled(false);
}

ENGINE_ENUM(EnemySpider::AttackType, Auto, DetectPlayer);

ENGINE_CLASS(EnemySpider, engine::Behaviour) {
    FIELD(attackType);
    FIELD(speedDown);
    FIELD(speedUp);
    FIELD(waitAtBottom);
    FIELD(waitAtTop);
    FIELD(DestroyEffect);
    FIELD(destroyTime);
    FIELD(health);
    FIELD(healthBarOffset);
    FIELD(localUpPoint);
    FIELD(localDownPoint);
    FIELD(soundAttack);
    FIELD(soundHit);
    FIELD(soundDie);
    FIELD(lineRen);
    FIELD(checkTargetHelper);
    VALUE(currentHealth);
    VALUE(isMoving);
    VALUE(isDead);
    VALUE(upPoint);
    VALUE(downPoint);
}
