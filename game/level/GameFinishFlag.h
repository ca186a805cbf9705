// The level's finish flag: the hero touching it wins the level.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ILevelGoal.h"
#include "engine/Component.h"
#include "engine/physics/Contacts2D.h"

class GameFinishFlag : public engine::Behaviour, public engine::ITriggerHandler, public ILevelGoal {
public:
    SoundManager::Clip sound;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
