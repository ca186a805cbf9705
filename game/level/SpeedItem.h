// Speed boots: the hero runs faster for a while, with its ghost trail.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/physics/Contacts2D.h"

class SpeedItem : public engine::Behaviour, public engine::ITriggerHandler {
public:
    float mulSpeed = 1.5f;
    /// Seconds the boost lasts.
    float time = 10;
    /// Created where the item is taken.
    engine::Ref<engine::Object> Effect;
    SoundManager::Clip sound;
    bool allowShadowEffect = true;
    float soundVolume = 0.5f;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
