// The level's key: the hero carries it until a locked gate uses it.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/physics/Contacts2D.h"

class KeyItem : public engine::Behaviour, public engine::ITriggerHandler {
public:
    SoundManager::Clip sound;
    /// Created where the key is taken.
    engine::Ref<engine::Object> effect;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
