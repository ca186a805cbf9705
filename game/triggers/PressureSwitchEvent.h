// A pressure plate: on while something stands on it, it slides a target between two spots and
// sends on and off messages by name to another object. Pressed by the hero it lets go when the
// hero next leaves the ground; pressed by anything else (a box) it stays on.
#pragma once

#include <string>

#include "audio/SoundManager.h"
#include "contracts/IStandOnEvent.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/animation/Animator.h"

class PressureSwitchEvent : public engine::Behaviour, public IStandOnEvent {
public:
    /// Whether `target` slides with the switch state.
    bool moveTarget = false;
    engine::Ref<engine::Transform> target;
    /// Offsets of the "on" and "off" spots from the target's start position.
    engine::Vec2 localActive{0, 0};
    engine::Vec2 localDisactive{1, 1};
    engine::Vec3 targetA;
    engine::Vec3 targetD;
    /// Fractions of the path per second, switching on and off.
    float moveSpeedA = 1;
    float moveSpeedD = 3;
    /// 0 at the "off" spot, 1 at the "on" spot.
    float movePercent = 0;
    /// Receives the messages; every component of it that has the method runs it.
    engine::Ref<engine::Object> targetObject;
    std::string eventOnMessage = "On";
    std::string eventOffMessage = "Off";
    SoundManager::Clip soundOn;
    SoundManager::Clip soundOff;
    engine::Ref<engine::Animator> anim;
    bool state = false;

    void StandOnEvent(engine::Object* instigator) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Switching(engine::Ref<engine::Object> hero);
    void Switch(bool on);
};
