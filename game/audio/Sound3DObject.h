// A looping positional sound on the object's own audio source, started with the scene.
#pragma once

#include "engine/Component.h"
#include "engine/audio/AudioSource.h"
#include "audio/SoundManager.h"

class Sound3DObject : public engine::Behaviour {
public:
    SoundManager::Clip loop3DSound;
    /// The source on this object; its looping and distance settings come from the scene.
    engine::Ref<engine::AudioSource> ascr;

protected:
    void Start() override;
};
