// Dormant obstacles: their behaviours stay off (and the objects hidden, if asked) until the
// hero first touches this trigger.
#pragma once

#include <vector>

#include "contracts/TriggerEvent.h"
#include "engine/Handle.h"

class TriggerObstacles : public TriggerEvent {
public:
    std::vector<engine::Ref<engine::Object>> targets;
    /// Hide the targets until the touch (true), or leave them visible but asleep (false).
    bool disableTargetOnStart = true;
    std::vector<engine::Ref<engine::Component>> listMono;
    bool isWorked = false;

    void OnContactPlayer() override;

protected:
    void Awake() override;
};
