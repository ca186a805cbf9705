// A vehicle that charges along its own x axis to an end point, drives back to where it started
// and parks (deactivates) there; its engine hums only while the level is played.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

namespace engine {
class AudioSource;
class SpriteRenderer;
}  // namespace engine

class SimpleChasePlayer : public engine::Behaviour {
public:
    float speed = 10;
    SoundManager::Clip soundShowUp;
    engine::Ref<engine::SpriteRenderer> image;
    engine::Vec3 originalPos{};
    engine::Ref<engine::Object> endPoint;
    engine::Vec3 endPos{};
    /// The engine's loop.
    SoundManager::Clip sound;
    engine::Ref<engine::AudioSource> EngineAudio;
    bool isMovingBack = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
};
