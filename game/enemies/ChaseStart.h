// Where a chase begins: the hero walking into this trigger area switches on the objects it holds
// (a chase vehicle waiting out of sight), once.
#pragma once

#include <vector>

#include "contracts/TriggerEvent.h"
#include "engine/Handle.h"

class ChaseStart : public TriggerEvent {
public:
    /// Switched on when the hero arrives.
    std::vector<engine::Ref<engine::Object>> targets;
    bool isStarted = false;

    void OnContactPlayer() override;
};
