// Decor that keeps spinning about its own depth axis (saws, wheels of the ruins).
#pragma once

#include "engine/Component.h"

class RotateAround : public engine::Behaviour {
public:
    enum class Type { Clk = 0, CClk = 1 };

    Type rotateType = Type::Clk;
    /// Degrees turned every frame (not every second); the sign is ignored.
    float speed = 0.5f;

protected:
    void Update() override;
};
