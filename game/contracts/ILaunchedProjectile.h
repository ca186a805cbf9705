// A projectile as its launchers see it: handed its flight before it is activated.
#pragma once

#include "engine/Vector.h"

namespace engine {
class Object;
}

class ILaunchedProjectile {
public:
    virtual ~ILaunchedProjectile() = default;
    /// A negative damage or a speed of 0 or less keeps the template's values.
    virtual void Initialize(engine::Object* owner, engine::Vec2 direction, engine::Vec2 initialVelocity,
                            bool powerBullet, bool useRadar, int damage, float speed) = 0;
};
