// Trigger, shake, fall with its riders, shatter, come back.
#include "traps/StandFallingSpikedObject.h"

#include <algorithm>
#include <cmath>

#include "contracts/IPlayer.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "gameflow/GameManager.h"
#include "physics/Controller2D.h"
#include "physics/WaypointPath.h"

// Takes the block through a cycle kept in a few flags. Update looks for the hero and calls Work,
// which starts Falling; that routine sets isWorked, waits out the shaking and then sets isMoving.
// From then on LateUpdate moves the block and its passengers down the path until LandIfOnGround
// finds something to shatter on. RespawnPos resets it all, called by the respawn broadcast or by
// the timer that Work starts. isStop holds both the shaking and the fall.
void StandFallingSpikedObject::Awake() {
    PassengerCarrier::Awake();
    oriPos = GetTransform().Position();
    anim_ = GetComponent<engine::Animator>();
    LayPath();
}

void StandFallingSpikedObject::Start() { PassengerCarrier::Start(); }

void StandFallingSpikedObject::LayPath() {
    // The path is laid from the stored rest position, not from where the block is now, so it is
    // the same after each respawn.
    globalWaypoints = {oriPos, oriPos - engine::Vec3{0, kFallDepth, 0}};
    fromWaypointIndex = 0;
    percentBetweenWaypoints = 0;
}

bool StandFallingSpikedObject::HeroTriggers() const {
    const GameManager* game = GameManager::Instance.Get();
    IPlayer* player = game ? game->Player() : nullptr;
    if (!player) return false;
    const engine::Object& hero = player->GetObject();
    if (const Controller2D* controller = hero.GetComponent<Controller2D>()) {
        // Standing counts only if the closest hit is a collider on this very object; one on a
        // child object does not set the block off.
        const engine::Collider2D* ground = controller->collisions.ClosestHit.collider.Get();
        if (controller->collisions.below && ground && &ground->GetObject() == &GetObject()) return true;
    }
    const engine::Vec3 here = GetTransform().Position();
    const engine::Vec3 there = hero.GetTransform().Position();
    // Otherwise the hero must be lower than the block and within both distances. With the
    // defaults, a block at (0, 10) reacts to a hero at (2, 6) but not at (2, 4), which is 6 below.
    return std::fabs(here.x - there.x) <= detectPlayerDistanceX && std::fabs(here.y - there.y) <= detectPlayerDistanceY &&
           here.y > there.y;
}

void StandFallingSpikedObject::Update() {
    if (!isWorked && HeroTriggers()) Work();
}

void StandFallingSpikedObject::Work() {
    if (isWorked) return;
    StartRoutine(Falling());
    // The delay counts from the trigger, so it includes the shaking: with fallingDelay 1 and
    // delayRespawn 3, about 2 s remain for the fall and for lying broken.
    if (respawnType == RespawnType::AfterTime) Invoke("RespawnPos", delayRespawn);
}

engine::Routine StandFallingSpikedObject::Falling() {
    isWorked = true;
    while (isStop) co_await engine::NextFrame();
    if (anim_) anim_->SetTrigger("shake");
    float shaking = fallingDelay;
    while (shaking > 0) {
        co_await engine::NextFrame();
        // Stopped time does not count, so a stop during the shaking puts the fall off by as long
        // as it lasts.
        if (!isStop) shaking -= engine::Time::DeltaTime();
    }
    isMoving = true;
    SoundManager::PlaySfx(soundFalling);
}

void StandFallingSpikedObject::LateUpdate() {
    if (!isWorked || !isMoving || isStop || isShattered || engine::Time::GameTime() < nextMoveTime) return;
    UpdateRaycastOrigins();
    const waypoint_path::Leg leg = waypoint_path::Advance(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints,
                                                          speed, easeAmount, engine::Time::DeltaTime());
    // This is the distance to cover in this frame, not a speed per second, so it must not be
    // multiplied by the frame time again.
    const engine::Vec3 velocity = leg.target - GetTransform().Position();
    // The end of the path is reached only if nothing shattered the block on the way. Without
    // isLoop the component switches itself off, though the rest of this call still runs; with it,
    // the reversed path leads back up after waitTime.
    if (leg.arrived && fromWaypointIndex >= static_cast<int>(globalWaypoints.size()) - 1) {
        if (!isLoop) SetEnabled(false);
        std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        fromWaypointIndex = 0;
        nextMoveTime = engine::Time::GameTime() + waitTime;
    }
    CalculatePassengerMovement(velocity);
    CarryAndMove(velocity);
    LandIfOnGround();
}

void StandFallingSpikedObject::LandIfOnGround() {
    engine::Physics2D& physics = GetWorld().GetSystem<engine::Physics2D>();
    const engine::Vec2 below = GetTransform().Position().XY() - engine::Vec2{0, 1};
    std::vector<engine::RaycastHit2D> hits = physics.OverlapCircleAll(below, 0.2f, GetWorld().Layers().GetMask({"Ground"}));
    if (hits.empty()) hits = physics.OverlapCircleAll(below, 0.2f, GetWorld().Layers().GetMask({"Platform"}));
    for (const engine::RaycastHit2D& hit : hits) {
        // Blocks of this kind, this one included, are no ground to shatter on.
        if (!hit.object || hit.object->GetComponent<StandFallingSpikedObject>()) continue;
        Shatter();
        return;
    }
}

void StandFallingSpikedObject::Shatter() {
    if (destroyFX) GetWorld().Instantiate(*destroyFX, GetTransform().Position(), engine::Quat::Identity());
    SoundManager::PlaySfx(soundDestroy);
    StopAllRoutines();
    isMoving = false;
    // Hidden rather than switched off, so the respawn broadcast still finds it.
    SetWhole(false);
}

void StandFallingSpikedObject::SetWhole(bool whole) {
    isShattered = !whole;
    for (engine::Collider2D* collider : GetComponents<engine::Collider2D>()) collider->SetEnabled(whole);
    for (engine::Renderer* renderer : GetComponents<engine::Renderer>()) renderer->SetEnabled(whole);
    // All direct children are set alike, so a child that was inactive before the fall comes back
    // active.
    for (engine::Transform* child : GetTransform().Children()) child->GetObject().SetActive(whole);
}

void StandFallingSpikedObject::RespawnPos() {
    // Both must be cancelled: a leftover Falling would set isMoving on the restored block, and a
    // pending timer would pull it back in the middle of its next fall.
    StopAllRoutines();
    CancelInvoke("RespawnPos");
    GetTransform().SetPosition(oriPos);
    LayPath();
    nextMoveTime = 0;
    isWorked = false;
    isMoving = false;
    if (anim_) anim_->SetTrigger("reset");
    GetObject().SetActive(true);
    // Undoes the switch-off that LateUpdate makes at the end of a path without a loop.
    SetEnabled(true);
    SetWhole(true);
}

ENGINE_ENUM(StandFallingSpikedObject::RespawnType, PlayerDead, AfterTime);

ENGINE_CLASS(StandFallingSpikedObject, PassengerCarrier) {
    builder.ExecutionOrder(100);  // after the actors it carries have moved themselves
    FIELD(respawnType);
    FIELD(delayRespawn);
    FIELD(speed);
    FIELD(cyclic);
    FIELD(waitTime);
    FIELD(easeAmount);
    FIELD(isLoop);
    FIELD(destroyFX);
    FIELD(fallingDelay);
    FIELD(detectPlayerDistanceX);
    FIELD(detectPlayerDistanceY);
    FIELD(soundFalling);
    FIELD(soundDestroy);
    METHOD(Work);
    METHOD(RespawnPos);
    METHOD(IOnStopMovingOn);
    METHOD(IOnStopMovingOff);
    VALUE(isWorked);
    VALUE(isMoving);
    VALUE(isStop);
    VALUE(isShattered);
    VALUE(fromWaypointIndex);
    VALUE(percentBetweenWaypoints);
    VALUE(oriPos);
}
