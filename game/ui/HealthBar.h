// The player's health bar: a sprite scaled to the share of health left.
#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"
#include "contracts/IPlayer.h"

class HealthBar : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> forceGroundSprite;
    /// Found in the scene when it starts.
    engine::Ref<IPlayer> player;

protected:
    void Start() override;
    void Update() override;
};
