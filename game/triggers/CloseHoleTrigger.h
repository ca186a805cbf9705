// Covers holes once something on the hero's layer passes: its cover objects appear.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/physics/Contacts2D.h"

class CloseHoleTrigger : public engine::Behaviour, public engine::ITriggerHandler {
public:
    std::vector<engine::Ref<engine::Object>> holes;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
