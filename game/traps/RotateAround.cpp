// A fixed turn each frame; a paused game (frame time 0) holds it still.
#include "traps/RotateAround.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

void RotateAround::Update() {
    if (engine::Time::DeltaTime() <= 0) return;
    const float step = std::fabs(speed);
    GetTransform().Rotate({0, 0, rotateType == Type::Clk ? -step : step});
}

ENGINE_ENUM(RotateAround::Type, Clk, CClk);

ENGINE_CLASS(RotateAround, engine::Behaviour) {
    FIELD(rotateType);
    FIELD(speed);
}
