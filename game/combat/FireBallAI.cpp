// The fireball's flip and its one weakness.
#include "combat/FireBallAI.h"

#include "combat/Projectile.h"
#include "engine/World.h"

// Flips the fireball by comparing its height with the previous frame's, and lets only hits
// delivered by a projectile destroy it. Start records the height so that the first comparison has
// a real value.
void FireBallAI::Start() { oldY = GetTransform().Position().y; }

void FireBallAI::Update() {
    engine::Transform& t = GetTransform();
    const float y = t.Position().y;
    // An unchanged height counts as falling, so the sprite is also inverted when y equals oldY.
    t.SetLocalScale({1, y > oldY ? 1.f : -1.f, 1});
    oldY = y;
}

void FireBallAI::TakeDamage(int /*damage*/, engine::Vec2 /*force*/, engine::Object* instigator, engine::Vec3 /*hitPoint*/) {
    if (isKillByProjectile && Projectile::DeliveredBy(instigator)) GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(FireBallAI, engine::Behaviour) {
    FIELD(isKillByProjectile);
    FIELD(oldY);
}
