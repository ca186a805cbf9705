// How zones push the hero: away from the zone horizontally, against its vertical motion.
#pragma once

#include "engine/Vector.h"

class ICombatHero;

namespace PlayerPush {

/// The force (sx * push.x, -sy * push.y), sx the side of the hero from `zoneX`, sy the sign of
/// its vertical velocity; the sign of 0 is +1.
engine::Vec2 Force(engine::Vec2 push, float heroX, float zoneX, float heroVerticalVelocity);
/// Gives that force to the hero (SetForce without spring push).
void Apply(ICombatHero& hero, engine::Vec2 push, float zoneX);

}  // namespace PlayerPush
