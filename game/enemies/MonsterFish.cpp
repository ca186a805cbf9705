/*
 * Turns the fish to its leap direction, waits, then launches it with a single physics force. Awake
 * works out the turn that Attack applies and Leap relies on, while a hit ends it all by stopping
 * the body and switching off its colliders.
 */
#include "enemies/MonsterFish.h"

#include "enemies/CreatureParts.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"

void MonsterFish::Awake() {
    rig = GetComponent<engine::Rigidbody2D>();
    // The fish faces -x, so the turn is measured from there. For (0, 1) the angle is 90 and the
    // rotation -90, which swings -x round to straight up.
    rotation = -engine::Mathf::Angle(Attackdirection, {-1, 0});
}

void MonsterFish::Attack() {
    GetTransform().Rotate({0, 0, rotation});
    StartRoutine(Leap());
}

engine::Routine MonsterFish::Leap() {
    co_await engine::Wait(delayAttack);
    SoundManager::PlaySfx(soundAttack);
    if (engine::Rigidbody2D* body = rig.Get()) {
        body->bodyType = engine::RigidbodyType2D::Dynamic;
        // The force is relative to the body, so the turn made in Attack aims it.
        body->AddRelativeForce({-AttackForce, 0});
    }
}

// A second hit on the body it leaves behind scores nothing more.
void MonsterFish::TakeDamage(int /*damage*/, engine::Vec2 /*force*/, engine::Object* /*instigator*/, engine::Vec3 /*hitPoint*/) {
    if (isDead_) return;
    isDead_ = true;
    SoundManager::PlaySfx(soundDead);
    creature::Drop(GetObject());
    creature::AddPoints(scoreRewarded);
    creature::CreateEffect(GetObject(), deadFx, GetTransform().Position());
    if (engine::Rigidbody2D* body = rig.Get()) body->SetVelocity({0, 0});
    creature::DisableColliders(GetObject());
}

ENGINE_CLASS(MonsterFish, engine::Behaviour) {
    FIELD(Attackdirection);
    FIELD(AttackForce);
    FIELD(delayAttack);
    FIELD(soundAttack);
    FIELD(soundDead);
    FIELD(deadFx);
    FIELD(scoreRewarded);
    VALUE(rotation);
    VALUE(isDead);
    METHOD(Attack);
}
