// Removes its object some time after each activation: pooled effects switch off, others go.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

class AutoDestroy : public engine::Behaviour {
public:
    /// Deactivate instead of destroying (pooled objects come back later).
    bool onlyDisactive = false;
    float destroyAfterTime = 3;

protected:
    void OnEnable() override;

private:
    engine::Routine RemoveLater();
};
