/*
 * Turns its object every frame, scaled by frame time: at speed 100, a 0.02 s frame adds 2 degrees.
 */
#include "effects/AutoRotate.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void AutoRotate::Update() { GetTransform().Rotate({0, 0, speed * engine::Time::DeltaTime()}); }

ENGINE_CLASS(AutoRotate, engine::Behaviour) { FIELD(speed); }
