// A trigger area that switches the level music the first time the hero walks in.
#pragma once

#include "engine/Component.h"
#include "engine/physics/Contacts2D.h"
#include "audio/SoundManager.h"

class ChangeGameMusic : public engine::Behaviour, public engine::ITriggerHandler {
public:
    SoundManager::Clip gameMusic;
    bool isWorked = false;  ///< Set once it has fired; it never fires again.

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
