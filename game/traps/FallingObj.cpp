// Reset and freeze of a loose rock.
#include "traps/FallingObj.h"

#include "engine/Object.h"
#include "engine/Transform.h"

// Awake stores the start position and the body that the listener callbacks work on. A respawn puts
// the rock back at rest, while stopping the movers freezes it and remembers a fall in isFalling,
// which decides whether the release makes it dynamic again.
void FallingObj::Awake() {
    originalPos = GetTransform().Position().XY();
    rig = GetComponent<engine::Rigidbody2D>();
}

void FallingObj::IOnRespawn() {
    GetTransform().SetPosition({originalPos.x, originalPos.y, GetTransform().Position().z});
    GetTransform().SetRotation(engine::Quat::Identity());
    if (!rig) return;
    rig->SetVelocity({0, 0});
    rig->SetAngularVelocity(0);
    rig->fixedRotation = true;
    rig->fixedRotation = false;
    // A kinematic body ignores gravity, so the rock stays put until something makes it dynamic.
    rig->bodyType = engine::RigidbodyType2D::Kinematic;
}

void FallingObj::IOnStopMovingOn() {
    if (!rig) return;
    rig->bodyType = engine::RigidbodyType2D::Kinematic;
    // The fall has to be noted before the next line clears the velocity.
    if (rig->Velocity().y != 0) isFalling = true;
    rig->SetVelocity({0, 0});
}

void FallingObj::IOnStopMovingOff() {
    if (isFalling && rig) rig->bodyType = engine::RigidbodyType2D::Dynamic;
}

ENGINE_CLASS(FallingObj, engine::Behaviour) {
    FIELD(rig);
    METHOD(IOnRespawn);
    METHOD(IOnStopMovingOn);
    METHOD(IOnStopMovingOff);
    VALUE(originalPos);
    VALUE(isFalling);
}
