// Flips an animator bool on a timer (spikes that come out and go back, doors that open and
// shut), with a sound when the hero is near.
#pragma once

#include <string>

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/animation/Animator.h"

class AutoSetBoolAnim : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    std::string boolName = "open";
    bool stateOnStart = true;
    float delayOnStart = 1;
    /// Seconds between two flips.
    float rate = 2;
    SoundManager::Clip soundOpen;
    SoundManager::Clip soundClose;
    /// The sounds play only when the hero is closer than this.
    float playSoundPlayerInRange = 10;
    /// The bool's value now.
    bool state = false;

protected:
    void Start() override;

private:
    engine::Routine Cycle();
    void Apply();
};
