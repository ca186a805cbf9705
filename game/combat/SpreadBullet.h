// An emitter that fires a ring of bullets evenly around itself, then switches itself off.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

class SpreadBullet : public engine::Behaviour {
public:
    int numberBullet = 10;
    int damagePerBullet = 50;
    /// The pooled bullet template.
    engine::Ref<engine::Object> projectile;
    float bulletSpeed = 5;

protected:
    void OnEnable() override;
};
