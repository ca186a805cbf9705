// The hanging creature's tripwire: every entry of an object tagged "Player" lets the body
// drop onto its spring.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/Rigidbody2D.h"

class DetectMonsterFalling : public engine::Behaviour, public engine::ITriggerHandler {
public:
    engine::Ref<engine::Rigidbody2D> monsterIV;
    SoundManager::Clip soundShowUp;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
