// The bird's detection area: the hero entering it sets the bird chasing.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/physics/Contacts2D.h"

class BirdAI;

class BirdDetectPlayerHelper : public engine::Behaviour, public engine::ITriggerHandler {
public:
    engine::Ref<BirdAI> bird;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
