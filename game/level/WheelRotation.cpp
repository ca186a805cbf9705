// The wheel's turn.
#include "level/WheelRotation.h"

#include "engine/Time.h"
#include "engine/Transform.h"

// Chooses the turn by comparing the position with last frame's: a rise in x or y turns one way,
// otherwise a fall turns the other. Moving right while sinking counts as forward, and the distance
// covered does not affect the angle.
void WheelRotation::Start() { lastPos = GetTransform().Position().XY(); }

void WheelRotation::Update() {
    const engine::Vec2 position = GetTransform().Position().XY();
    const float step = speed * engine::Time::DeltaTime();
    if (position.x > lastPos.x || position.y > lastPos.y) GetTransform().Rotate({0, 0, -step});
    else if (position.x < lastPos.x || position.y < lastPos.y) GetTransform().Rotate({0, 0, step});
    lastPos = position;
}

ENGINE_CLASS(WheelRotation, engine::Behaviour) { FIELD(speed); }
