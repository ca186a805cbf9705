// Trembles an object for a moment or on and on (a loose rock, a shocked enemy): its position
// jitters in a ball and its rotation wobbles, both dying away frame by frame.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

class ShakingHelper : public engine::Behaviour {
public:
    bool playOnStart = false;
    SoundManager::Clip sound;
    /// Set while a shake runs.
    bool Shaking = false;
    /// Intensity lost each frame (10 frames with the defaults).
    float shakeDecay = 0.02f;
    /// Starting radius of the jitter, in units.
    float shakeIntensity = 0.2f;
    /// How far the rotation wobbles, relative to the intensity.
    float wide = 0.2f;
    float ShakeDecay = 0;
    float ShakeIntensity = 0;
    engine::Vec3 OriginalPos{};
    engine::Quat OriginalRot{};
    /// Its own object when unset.
    engine::Ref<engine::Object> Target;
    float timeShake = 1;
    float timeRate = 1;
    bool isLoop = false;

    /// Starts a shake, unless one runs; a looping one goes on until StopShake.
    void DoShake(bool loop);
    /// Ends the shake after the current tremble has died away.
    void StopShake();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
};
