// The push every player zone gives.
#include "combat/PlayerPush.h"

#include "contracts/ICombatHero.h"
#include "engine/Mathf.h"
#include "engine/Object.h"

namespace PlayerPush {

// Mirrors a push so that it sends the hero away from the zone and against its vertical motion.
// With push {8, 5}, a hero at x 3 falling beside a zone at x 5 gets {-8, 5}; a rising one gets
// {-8, -5}.
engine::Vec2 Force(engine::Vec2 push, float heroX, float zoneX, float heroVerticalVelocity) {
    const float sx = engine::Mathf::Sign(heroX - zoneX);
    const float sy = engine::Mathf::Sign(heroVerticalVelocity);
    return {sx * push.x, -sy * push.y};
}

void Apply(ICombatHero& hero, engine::Vec2 push, float zoneX) {
    const float heroX = hero.HeroObject().GetTransform().Position().x;
    hero.SetForce(Force(push, heroX, zoneX, hero.VerticalVelocity()), false);
}

}  // namespace PlayerPush
