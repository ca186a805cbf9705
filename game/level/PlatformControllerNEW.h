// The moving platform of the levels: waypoints from a container of markers, ping-pong, cyclic or
// one-way travel, optional movement only while carrying someone, facing its travel direction,
// stopped and released by the game flow or a switch. Carries and pushes its passengers.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "contracts/IListener.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "physics/PassengerCarrier.h"

class PlatformControllerNEW : public PassengerCarrier, public IListener {
public:
    /// Advance only on frames in which something is carried or pushed.
    bool moveWhenPlayer = false;
    /// The starting value of allowMoving.
    bool autoMove = true;
    /// False: travel once to the last waypoint and stop for good.
    bool isLoop = true;
    bool lookAtNextPoint = false;
    float lookAtOffset = 0;  ///< Degrees added to the facing angle.
    float speedLook = 1;     ///< Share of the way to the facing angle turned per frame.
    bool isReverseMoving = false;
    /// When set, the platform copies this object's position instead of following waypoints.
    engine::Ref<engine::Transform> followTarget;
    float delayStart = 0;
    /// Container whose active children mark the waypoints.
    engine::Ref<engine::Object> Paths;
    std::vector<engine::Ref<engine::Transform>> objectLocalWaypoints;
    std::vector<engine::Vec3> localWaypoints;  ///< Relative to the platform's start position.
    std::vector<engine::Vec3> globalWaypoints;
    float speed = 3;
    /// After the last waypoint travel on to the first instead of turning back.
    bool cyclic = false;
    float waitTime = 1;
    float easeAmount = 0;
    SoundManager::Clip soundEndPoint;  ///< Played at every ping-pong turn.
    engine::Ref<engine::AudioSource> ASource;
    bool drawLine = false;
    float lineWidth = 0.2f;
    engine::Asset<engine::Sprite> lineMat;
    float offsetLineZ = -1;
    engine::Ref<engine::LineRenderer> lineRen;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float nextMoveTime = 0;
    /// Stopped; cleared by Play unless a switch owns it.
    bool isStop = true;
    bool isManualControl = false;
    float oldPercent = 0;
    int toWaypointIndex = 0;
    /// Facing is suspended for a moment after a turn.
    bool lookTempStop = false;

    bool isFinishedWays() const { return isFinishedWays_; }
    void isFinishedWays(bool value) { isFinishedWays_ = value; }
    bool allowMoving() const { return allowMoving_; }
    void allowMoving(bool value) { allowMoving_ = value; }

    /// Releases the platform: unless a switch owns it, clears isStop and waits waitTime.
    void Play();
    /// Lets the platform face its travel direction again after a turn.
    void AllowLookAgain();

    void IOnStopMovingOn() override { isStop = true; }
    void IOnStopMovingOff() override { isStop = false; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    /// This frame's displacement along the waypoints (or toward followTarget).
    engine::Vec3 CalculatePlatformMovement();
    /// Ends a leg: stops a one-way trip, turns a ping-pong path, waits.
    void ArriveAtWaypoint();
    void Face();
    void TakeWaypointsFromPaths();
    void BuildPathLine();

    bool isFinishedWays_ = false;
    bool allowMoving_ = true;
};
