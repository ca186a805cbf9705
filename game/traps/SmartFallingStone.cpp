// The first landing tips the stone; after that it is a plain physics body.
#include "traps/SmartFallingStone.h"

#include "engine/Object.h"
#include "engine/ObjectPool.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

// Acts on the first collision only: effect, camera shake, sound and push come in one call, after
// which the component has itself destroyed. isWorked keeps any further contact from repeating
// them.
void SmartFallingStone::Awake() { rig = GetComponent<engine::Rigidbody2D>(); }

void SmartFallingStone::OnCollisionEnter2D(const engine::Collision2D&) {
    if (isWorked) return;
    const engine::Vec3 at = GetTransform().Position();
    if (hitGroundFX)
        if (engine::Object* fx = GetWorld().Pool().Take(*hitGroundFX, true)) fx->GetTransform().SetPosition(at);
    if (playEarthQuakeOnHit)
        if (engine::Camera* camera = engine::Camera::Main()) camera->Shake(_eqTime, _eqSpeed, _eqSize);
    SoundManager::PlaySfx(soundHitGround);
    // The force is purely sideways, but it acts by default 0.5 above the stone's position, so it
    // turns the body as well as pushing it. A negative torgeForce pushes to the left.
    if (rig) rig->AddForceAtPosition({torgeForce, 0}, at.XY() + addForcePosition);
    isWorked = true;
    GetWorld().Destroy(this);
}

ENGINE_CLASS(SmartFallingStone, engine::Behaviour) {
    FIELD(rig);
    FIELD(torgeForce);
    FIELD(addForcePosition);
    FIELD(hitGroundFX);
    FIELD(soundHitGround);
    FIELD(playEarthQuakeOnHit);
    FIELD(_eqTime);
    FIELD(_eqSpeed);
    FIELD(_eqSize);
    VALUE(isWorked);
}
