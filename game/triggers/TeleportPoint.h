// One teleporter pad: the playing hero entering its trigger is sent on by its Teleport.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/physics/Contacts2D.h"
#include "triggers/Teleport.h"

class TeleportPoint : public engine::Behaviour, public engine::ITriggerHandler {
public:
    /// The pair this pad belongs to.
    engine::Ref<::Teleport> Teleport;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
