// A magnet pick-up: switches on the hero's magnet for a while.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/physics/Contacts2D.h"

class MagnetItem : public engine::Behaviour, public engine::ITriggerHandler {
public:
    /// Seconds the magnet works.
    float timeUse = 10;
    /// Created where the item is taken.
    engine::Ref<engine::Object> Effect;
    SoundManager::Clip sound;
    float soundVolume = 0.5f;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
