// Keeps a fresh copy of its object and swaps it in when the hero respawns after a continue, so
// the object comes back in its starting state (a fallen plank, a broken crate).
#pragma once

#include "contracts/IListener.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class RespawnObjGuard : public engine::Behaviour, public IListener {
public:
    /// The spare copy, inactive until the next respawn.
    engine::Ref<engine::Object> _cloneOwner;

    void IOnRespawn() override;

protected:
    void Start() override;
};
