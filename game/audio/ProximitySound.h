// Base of the sounds that loop silently and are turned up only while the hero is near.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"
#include "engine/audio/AudioSource.h"
#include "audio/SoundManager.h"

class ProximitySound : public engine::Behaviour {
public:
    float volume = 0.6f;
    SoundManager::Clip movingSound;
    float playDistancePlayer = 6;
    /// The looping source it adds to its own object.
    engine::Ref<engine::AudioSource> soundScr;

protected:
    ProximitySound() = default;

    /// Adds soundScr, looping movingSound at volume 0.
    void StartSilentLoop();
    /// Turns soundScr up to `volume` or down to 0.
    void SetAudible(bool audible);
    /// The hero's position, none when the scene has no hero.
    const engine::Transform* FindPlayer();
};
