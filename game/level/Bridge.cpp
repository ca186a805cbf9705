// Shake, fall, come back.
#include "level/Bridge.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"

void Bridge::Awake() {
    // RespawnPos brings the plank back to this position. The rotation is not remembered: it is
    // reset to identity.
    oriPos = GetTransform().Position();
    anim_ = GetComponent<engine::Animator>();
    box_ = GetComponent<engine::BoxCollider2D>();
    body_ = GetComponent<engine::Rigidbody2D>();
    if (!anim_ || !box_ || !body_)
        engine::Log::Warning(GetObject().Name() + ": a Bridge plank needs an Animator, a BoxCollider2D and a Rigidbody2D",
                             &GetObject());
}

void Bridge::Work() {
    // The flag stays up through the shake, the fall and the time spent down. Only RespawnPos
    // clears it, so standing on the plank again does not start a second fall.
    if (isWorking) return;
    isWorking = true;
    SoundManager::PlaySfx(soundBridge);
    if (anim_) anim_->SetTrigger("Shake");
    StartRoutine(Fall());
}

engine::Routine Bridge::Fall() {
    co_await engine::Wait(delayFalling);
    if (body_) body_->bodyType = engine::RigidbodyType2D::Dynamic;
    if (box_) box_->SetEnabled(false);
    // The respawn delay counts from the start of the fall, not from the step: with the defaults
    // the plank is back 0.5 + 1 = 1.5 seconds after it was stood on.
    if (respawnType == RespawnType::AfterTime) Invoke("RespawnPos", delayRespawn);
}

void Bridge::RespawnPos() {
    // RespawnPos may be called while Fall is still waiting. Left running, that routine would drop
    // the plank again just after it was put back.
    StopAllRoutines();
    GetTransform().SetPosition(oriPos);
    GetTransform().SetRotation(engine::Quat::Identity());
    if (box_) box_->SetEnabled(true);
    if (body_) {
        body_->bodyType = engine::RigidbodyType2D::Kinematic;
        // The speed gained in the fall is cleared, so that the plank does not carry it into its
        // restored place.
        body_->SetVelocity({0, 0});
        body_->SetAngularVelocity(0);
    }
    isWorking = false;
    if (anim_) anim_->SetTrigger("reset");
}

ENGINE_ENUM(Bridge::RespawnType, PlayerDead, AfterTime);

ENGINE_CLASS(Bridge, engine::Behaviour) {
    FIELD(respawnType);
    FIELD(delayRespawn);
    FIELD(delayFalling);
    FIELD(soundBridge);
    METHOD(Work);
    METHOD(RespawnPos);
    VALUE(isWorking);
    VALUE(oriPos);
}
