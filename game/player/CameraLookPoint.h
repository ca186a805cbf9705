// A one-time scripted reveal: the camera pans to a point and back, limits tighten, a gate closes.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/physics/Contacts2D.h"

class CameraLookPoint : public engine::Behaviour, public engine::ITriggerHandler {
public:
    bool setCameraLimitMin = true;
    bool setCameraLimitMax = true;
    bool movePlayerToPoint = true;
    bool activeGate = true;
    bool changeGameMusic = true;
    SoundManager::Clip soundShowUp;
    /// The pan to the target takes 1 / cameraMoveToSpeed seconds.
    float cameraMoveToSpeed = 1;
    float cameraMoveBackSpeed = 2;
    engine::Ref<engine::Transform> targetCameraLook;
    /// New left / right camera limits (x only).
    engine::Ref<engine::Transform> limitMinPos, limitMaxPos;
    float movePlayerSpeed = 1.5f;
    engine::Ref<engine::Transform> movePlayerToPointPos;
    float delayGate = 1;
    engine::Ref<engine::Object> theGate;
    SoundManager::Clip newMusic;
    /// True once the reveal has started; it never runs twice.
    bool isWorked = false;

    /// Starts the reveal when the hero enters for the first time.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine Reveal();
    /// Moves `what` in a straight line, a fraction `rate` × frame time further each frame.
    static engine::Routine Glide(engine::Ref<engine::Transform> what, engine::Vec3 from, engine::Vec3 to, float rate);
    /// The x of a limit marker, or `fallback` (with a warning) when the marker is missing.
    float MarkerX(const engine::Ref<engine::Transform>& marker, const char* field, float fallback) const;
};
