// A god-mode pick-up: starts god mode at once, or adds stored god items for later.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/physics/Contacts2D.h"

class GodItemProp : public engine::Behaviour, public engine::ITriggerHandler {
public:
    bool useImmediately = true;
    /// Stored god items given when not used at once.
    int numberAddIfNoUseImmediately = 3;
    SoundManager::Clip sound;

    bool isWorked = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
