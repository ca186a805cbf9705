// The fade takes 5 % of what is left each frame and removes the piece below 0.05.
#include "level/BlockDestroyEffect.h"

#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {
constexpr float kFadePerFrame = 0.05f;
constexpr float kGoneAlpha = 0.05f;
}  // namespace

void BlockDestroyEffect::Start() {
    rig = GetComponent<engine::Rigidbody2D>();
    collider = GetComponent<engine::Collider2D>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!spriteRenderer) spriteRenderer = GetObject().GetComponentInChildren<engine::SpriteRenderer>();
    if (collider) collider->SetEnabled(false);
    if (spriteRenderer) color = spriteRenderer->color;
    if (rig) {
        rig->SetVelocity({engine::Random::Range(forceMin.x, forceMax.x), engine::Random::Range(forceMin.y, forceMax.y)});
        // The torque range is the spin in degrees per second: without its collider the piece has
        // no inertia yet, so a torque would not turn it.
        rig->SetAngularVelocity(engine::Random::Range(torqueMin, torqueMax));
    }
}

void BlockDestroyEffect::Update() {
    const float dt = engine::Time::DeltaTime();
    timeToLive -= dt;
    delayToCollision -= dt;
    if (delayToCollision <= 0 && collider && !collider->Enabled()) collider->SetEnabled(true);
    if (timeToLive > 0) return;
    alpha = engine::Mathf::Lerp(alpha, 0.0f, kFadePerFrame);
    color.a = alpha;
    if (spriteRenderer) spriteRenderer->color = color;
    if (alpha < kGoneAlpha) GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(BlockDestroyEffect, engine::Behaviour) {
    FIELD(forceMin);
    FIELD(forceMax);
    FIELD(torqueMin);
    FIELD(torqueMax);
    FIELD(timeToLive);
    FIELD(delayToCollision);
    FIELD(alpha);
    VALUE(velocity, [](const BlockDestroyEffect& d) { return d.rig ? d.rig->Velocity() : engine::Vec2{}; });
}
