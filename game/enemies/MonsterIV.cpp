/*
 * Keeps a line drawn between the anchor and the hanging creature until a hit kills it. Death then
 * cuts it loose: the spring and line go off, the body is thrown up, and the object is destroyed
 * after a delay.
 */
#include "enemies/MonsterIV.h"

#include "enemies/CreatureParts.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {
constexpr float kThrowUp = 300;
constexpr float kRemoveDelay = 1;
}  // namespace

void MonsterIV::Awake() {
    line = GetComponent<engine::LineRenderer>();
    springJoint = GetComponent<engine::SpringJoint2D>();
    rig = GetComponent<engine::Rigidbody2D>();
}

void MonsterIV::Update() {
    engine::LineRenderer* l = line.Get();
    if (!l) return;
    // The line needs both points before they can be set by index.
    if (l->PositionCount() < 2) l->SetPositionCount(2);
    if (const engine::Transform* anchor = linePoint.Get()) l->SetPosition(0, anchor->Position());
    l->SetPosition(1, GetTransform().Position());
}

// A second hit on the falling body scores nothing more.
void MonsterIV::TakeDamage(int /*damage*/, engine::Vec2 /*force*/, engine::Object* /*instigator*/, engine::Vec3 /*hitPoint*/) {
    if (isDead_) return;
    isDead_ = true;
    SoundManager::PlaySfx(soundDead);
    creature::AddPoints(scoreRewarded);
    creature::CreateEffect(GetObject(), deadFx, GetTransform().Position());
    creature::Drop(GetObject());
    creature::DisableColliders(GetObject());
    // A spring left on would pull the thrown body back towards its anchor.
    if (engine::SpringJoint2D* spring = springJoint.Get()) spring->SetEnabled(false);
    if (engine::LineRenderer* l = line.Get()) l->SetEnabled(false);
    if (engine::Rigidbody2D* body = rig.Get()) {
        // Clearing the swing first makes the throw the same however fast the creature was moving.
        body->SetVelocity({0, 0});
        body->AddForce({0, kThrowUp});
    }
    GetWorld().Destroy(&GetObject(), kRemoveDelay);
}

ENGINE_CLASS(MonsterIV, engine::Behaviour) {
    FIELD(soundDead);
    FIELD(deadFx);
    FIELD(scoreRewarded);
    FIELD(linePoint);
    VALUE(isDead);
}
