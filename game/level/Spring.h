// A spring that launches the hero upward whenever something stands on it.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/IStandOnEvent.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/animation/Animator.h"

class Spring : public engine::Behaviour, public IStandOnEvent {
public:
    float pushUp = 0;  ///< The hero's vertical speed at launch.
    SoundManager::Clip soundEffect;
    float soundEffectVolume = 0.5f;
    engine::Ref<engine::Animator> anim;

    void StandOnEvent(engine::Object*) override { Push(); }
    /// Launches the scene's hero at pushUp, keeping its horizontal speed.
    void Push();

protected:
    void Awake() override;
};
