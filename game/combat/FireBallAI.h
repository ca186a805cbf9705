// A shootable fireball thrown by physics; it turns upside down while falling.
#pragma once

#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"

class FireBallAI : public engine::Behaviour, public ICanTakeDamage {
public:
    /// A projectile's hit destroys it.
    bool isKillByProjectile = true;
    /// Height in the previous frame.
    float oldY = 0;

    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;

protected:
    void Start() override;
    void Update() override;
};
