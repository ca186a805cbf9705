// The hopper's hops.
#include "enemies/EnemyJumping.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"

namespace {
// Moves the hopper by a loop split between a routine, an animation event and the frame step. Hop
// triggers the jump clip, AnimJump gives the launch velocity, and LateUpdate applies gravity,
// moves the controller and notes walls. Hop waits for the ground to be left and met again, so a
// clip that never calls AnimJump leaves it waiting.
constexpr float kDestroyAfterDeath = 1.5f;
}

void EnemyJumping::Start() {
    Enemy::Start();
    direction = moveRightFirst ? engine::Vec2{1, 0} : engine::Vec2{-1, 0};
    StartRoutine(Hop());
}

void EnemyJumping::Update() { Enemy::Update(); }

bool EnemyJumping::IsGrounded() const {
    const IController2D* c = controller.Get();
    return c && c->Touching().below;
}

void EnemyJumping::LateUpdate() {
    const float dt = engine::Time::DeltaTime();
    velocity.y -= gravity * dt;
    IController2D* c = controller.Get();
    if (!c) return;
    c->MoveBy(velocity * dt);
    const IController2D::Contacts touch = c->Touching();
    // Latched rather than acted on, so touching a wall for many frames still turns the hopper
    // once, at its next jump.
    if (touch.left || touch.right) wallTouched_ = true;
    // Clears the sideways speed too, so the hopper does not slide after landing; a ceiling also
    // ends its forward travel.
    if (touch.below || touch.above) velocity = {0, 0, velocity.z};
    AnimSetBool("isGrounded", touch.below);
}

engine::Routine EnemyJumping::Hop() {
    while (true) {
        AnimSetTrigger("jump");
        co_await engine::Until([this] { return !IsGrounded(); });
        co_await engine::Until([this] { return IsGrounded(); });
        co_await engine::Wait(engine::Random::Range(waitMin, waitMax));
    }
}

void EnemyJumping::AnimJump() {
    if (isDead_) return;
    // A wall met on the last hop still counts once the hopper has landed beside it.
    if (const IController2D* c = controller.Get()) {
        const IController2D::Contacts touch = c->Touching();
        if (touch.left || touch.right) wallTouched_ = true;
    }
    if (wallTouched_) direction = direction * -1.0f;
    wallTouched_ = false;
    // With jumpForce (6, 8) and direction -1 the launch velocity is (-6, 8).
    velocity = {jumpForce.x * direction.x, jumpForce.y, 0};
    if ((direction.x > 0) != isFacingRight()) TurnAbout();
    SoundManager::PlaySfx(jumpSound);
}

void EnemyJumping::Die() {
    if (isDead_) return;
    Enemy::Die();
    // Ends Hop, which would otherwise trigger another jump on the dying body.
    StopAllRoutines();
    AnimSetTrigger("die");
    for (engine::BoxCollider2D* box : GetObject().GetComponents<engine::BoxCollider2D>()) box->SetEnabled(false);
    GetWorld().Destroy(&GetObject(), kDestroyAfterDeath);
}

ENGINE_CLASS(EnemyJumping, Enemy) {
    FIELD(jumpForce);
    FIELD(moveRightFirst);
    FIELD(jumpSound);
    FIELD(waitMin);
    FIELD(waitMax);
    VALUE(direction);
    VALUE(isGrounded, [](const EnemyJumping& e) { return e.IsGrounded(); });
    METHOD(AnimJump);
}
