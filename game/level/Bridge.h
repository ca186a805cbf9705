// A bridge plank: it shakes when stood on, falls after `delayFalling` seconds, and comes back
// after `delayRespawn` seconds (AfterTime) or stays down until something calls RespawnPos
// (PlayerDead: the respawn guard of a level puts it back after a continue).
#pragma once

#include "audio/SoundManager.h"
#include "contracts/INoWallSlide.h"
#include "contracts/IStandOnEvent.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

class Bridge : public engine::Behaviour, public IStandOnEvent, public INoWallSlide {
public:
    enum class RespawnType { PlayerDead = 0, AfterTime = 1 };

    RespawnType respawnType = RespawnType::PlayerDead;
    float delayRespawn = 1;
    float delayFalling = 0.5f;
    SoundManager::Clip soundBridge;
    bool isWorking = false;
    engine::Vec3 oriPos;

    void StandOnEvent(engine::Object*) override { Work(); }
    /// Starts the shake and the fall, once until the plank is back.
    void Work();
    /// Back in place, solid and still.
    void RespawnPos();

protected:
    void Awake() override;

private:
    engine::Routine Fall();

    engine::Ref<engine::Animator> anim_;
    engine::Ref<engine::BoxCollider2D> box_;
    engine::Ref<engine::Rigidbody2D> body_;
};
