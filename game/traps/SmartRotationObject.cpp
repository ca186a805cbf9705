// Eased swings from end to end; the chain line follows its points every frame.
#include "traps/SmartRotationObject.h"

#include <cmath>
#include <utility>

#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "physics/WaypointPath.h"

// Swings the object about its z axis and, if asked, draws a line through a list of points. Work
// sets the ends of a swing and its progress, either from Awake or from the first hit. Update then
// moves the progress on, turns the object and swaps the ends whenever a swing is complete. The
// line is redrawn even while the pendulum is still at rest.
void SmartRotationObject::Awake() {
    lineRen = GetComponent<engine::LineRenderer>();
    if (!lineRen) lineRen = GetObject().AddComponent<engine::LineRenderer>();
    lineRen->useWorldSpace = true;
    lineRen->startWidth = lineRen->endWidth = lineWidth;
    lineRen->texture = lineMat;
    lineRen->textureMode = engine::LineTextureMode::Tile;
    lineRen->SetPositionCount(static_cast<int>(objectLocalWaypoints.size()));
    if (startAction == StartRotate::AutoRotate) Work(startDirection);
}

void SmartRotationObject::Work(StartDirection direction) {
    // The ends lie between 0 and 2 x angle, and Update subtracts angle afterwards. With angle 45,
    // a left swing runs from 90 to 0, which is a rotation from +45 to -45.
    from = direction == StartDirection::Left ? 2 * angle : 0;
    to = direction == StartDirection::Left ? 0 : 2 * angle;
    percentBetweenWaypoints = 0.5f;
    isWorking = true;
    if (disableColliderWhenWork)
        for (engine::Collider2D* collider : GetComponents<engine::Collider2D>()) collider->SetEnabled(false);
}

void SmartRotationObject::DrawChain() {
    const int count = static_cast<int>(objectLocalWaypoints.size());
    if (!drawLine || count < 2 || !lineRen) return;
    lineRen->SetPositionCount(count);
    for (int i = 0; i < count; ++i)
        if (const auto& point = objectLocalWaypoints[static_cast<size_t>(i)])
            lineRen->SetPosition(i, point->Position() + GetTransform().Forward() * offsetLineZ);
}

void SmartRotationObject::Update() {
    DrawChain();
    // A pendulum without amplitude has nowhere to swing (and no swing length to divide by).
    if (!isWorking || angle == 0) return;
    // Dividing by the length of the swing makes speed degrees per second before easing: at speed
    // 45 and angle 45, the 90 degrees take 2 s.
    percentBetweenWaypoints = engine::Mathf::Clamp01(percentBetweenWaypoints +
                                                     engine::Time::DeltaTime() * speed / std::fabs(from - to));
    const float value = engine::Mathf::Lerp(from, to, waypoint_path::Ease(percentBetweenWaypoints, easeAmount));
    // value was taken before this reset, so the last frame of a swing still shows its end angle,
    // and the swapped ends make the next swing start there.
    if (percentBetweenWaypoints >= 1) {
        percentBetweenWaypoints = 0;
        std::swap(from, to);
    }
    GetTransform().SetEulerAngles({0, 0, value - angle});
}

void SmartRotationObject::TakeDamage(int, engine::Vec2, engine::Object* instigator, engine::Vec3) {
    SoundManager::PlaySfx(soundHit);
    // Calling Work during a swing would throw the pendulum back to the middle, so a later hit only
    // makes its sound.
    if (isWorking) return;
    // The pendulum swings away from whoever hit it. Without an instigator, or at the same x, it
    // goes left.
    const bool rightOfInstigator =
        instigator && GetTransform().Position().x > instigator->GetTransform().Position().x;
    Work(rightOfInstigator ? StartDirection::Right : StartDirection::Left);
}

ENGINE_ENUM(SmartRotationObject::StartRotate, AutoRotate, HitToRotate);
ENGINE_ENUM(SmartRotationObject::StartDirection, Left, Right);

ENGINE_CLASS(SmartRotationObject, engine::Behaviour) {
    FIELD(soundHit);
    FIELD(startAction);
    FIELD(startDirection);
    FIELD(disableColliderWhenWork);
    FIELD(angle);
    FIELD(speed);
    FIELD(easeAmount);
    FIELD(drawLine);
    FIELD(objectLocalWaypoints);
    FIELD(lineWidth);
    FIELD(lineMat);
    FIELD(offsetLineZ);
    VALUE(from);
    VALUE(to);
    VALUE(percentBetweenWaypoints);
    VALUE(isWorking);
}
