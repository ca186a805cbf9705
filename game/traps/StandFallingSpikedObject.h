// A spiked block that shakes and falls when the hero stands on it or passes below it, carries
// whoever rides it down, and shatters on the ground. It comes back when the hero respawns, or
// delayRespawn seconds after it was set off.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "contracts/IListener.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/animation/Animator.h"
#include "physics/PassengerCarrier.h"

class StandFallingSpikedObject : public PassengerCarrier, public IListener {
public:
    enum class RespawnType { PlayerDead = 0, AfterTime = 1 };

    /// How far below its rest the fall path ends.
    static constexpr float kFallDepth = 100;

    RespawnType respawnType = RespawnType::PlayerDead;
    float delayRespawn = 1;
    std::vector<engine::Vec3> globalWaypoints;  ///< Its fall path.
    float speed = 1;
    bool cyclic = false;
    float waitTime = 0;
    float easeAmount = 0;
    bool isLoop = false;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float nextMoveTime = 0;
    engine::Ref<engine::Object> destroyFX;
    bool isMoving = false;  ///< Falling.
    float fallingDelay = 1;  ///< Seconds of shaking before the fall.
    float detectPlayerDistanceX = 3;
    float detectPlayerDistanceY = 5;
    SoundManager::Clip soundFalling;
    SoundManager::Clip soundDestroy;
    engine::Vec3 oriPos;
    bool isWorked = false;  ///< Set off.
    bool isStop = false;    ///< Frozen by the game flow.
    /// Broken on the ground: hidden and harmless until it comes back.
    bool isShattered = false;

    /// Sets the block off, once.
    void Work();
    /// Puts it back whole at its rest, ready to fall again.
    void RespawnPos();

    void IOnRespawn() override { RespawnPos(); }
    void IOnStopMovingOn() override { isStop = true; }
    void IOnStopMovingOff() override { isStop = false; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine Falling();
    bool HeroTriggers() const;
    /// The fall path from the rest position straight down.
    void LayPath();
    void LandIfOnGround();
    void Shatter();
    /// Shows or hides the block with its colliders and its parts.
    void SetWhole(bool whole);

    engine::Ref<engine::Animator> anim_;
};
