// The one way anything in the game gets hurt: attackers look this up on what they touch.
#pragma once

#include "engine/Vector.h"

namespace engine {
class Object;
}

class ICanTakeDamage {
public:
    virtual ~ICanTakeDamage() = default;
    /// Removes `damage` health points. `force` is the push the attacker wants to give (zero:
    /// no push); `instigator` is the object held responsible (may be null); a zero `hitPoint`
    /// means no contact point is known.
    virtual void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) = 0;
};
