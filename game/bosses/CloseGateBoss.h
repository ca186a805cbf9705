// An arena gate that slides shut behind the hero (or when a plate tells it) and stays shut.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/physics/Contacts2D.h"

class CloseGateBoss : public engine::Behaviour, public engine::ITriggerHandler {
public:
    enum class MoveType { Up2Down = 0, Down2Up = 1 };

    SoundManager::Clip sound;
    MoveType moveType = MoveType::Up2Down;
    /// The gate is moving (or shut).
    bool active = false;
    engine::Ref<engine::Transform> TheGate;
    float topLocalPos = 3;
    float bottomLocalPos = -3;
    /// Only ActiveTheGate shuts the gate; the trigger area does nothing.
    bool openManual = false;

    void ActiveTheGate();
    void SetManual();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Update() override;
};
