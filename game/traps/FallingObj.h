// A loose physics object (a rock of an ambush): back in place when the hero respawns, held
// still while the level's movers are stopped.
#pragma once

#include "contracts/IListener.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/physics/Rigidbody2D.h"

class FallingObj : public engine::Behaviour, public IListener {
public:
    engine::Vec2 originalPos;
    engine::Ref<engine::Rigidbody2D> rig;
    /// It was falling when it was stopped, so it falls on when released.
    bool isFalling = false;

    void IOnRespawn() override;
    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override;

protected:
    void Awake() override;
};
