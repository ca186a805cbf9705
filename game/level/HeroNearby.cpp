// The hero as level objects see it: through the combat face and its collision controller.
#include "level/HeroNearby.h"

#include "contracts/ICombatHero.h"
#include "engine/Object.h"
#include "physics/Controller2D.h"

namespace hero_nearby {

engine::Object* Hero(engine::World& world) { return ICombatHero::SceneHeroObject(world); }

bool HeroGrounded(engine::World& world) {
    const engine::Object* hero = Hero(world);
    const Controller2D* controller = hero ? hero->GetComponent<Controller2D>() : nullptr;
    return controller && controller->collisions.below;
}

}  // namespace hero_nearby
