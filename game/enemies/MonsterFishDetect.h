// The leaping fish's tripwire: the first object tagged "Player" to enter sets the fish off,
// and the tripwire goes.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/physics/Contacts2D.h"

class MonsterFish;

class MonsterFishDetect : public engine::Behaviour, public engine::ITriggerHandler {
public:
    engine::Ref<MonsterFish> monster;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool fired_ = false;
};
