// Finding the hero for the combat code without a scene search on every call.
#include "contracts/ICombatHero.h"

#include "contracts/IController2D.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace {
// Finds the scene's hero and answers simple questions about it through its object and controller.
// InScene keeps the last hero found in this shared reference and searches the world again only
// when it no longer fits.
engine::Ref<engine::Component> cachedHero;
}

bool ICombatHero::IsGrounded() {
    const IController2D* controller = HeroObject().GetComponent<IController2D>();
    // A hero without a controller counts as airborne.
    return controller && controller->Touching().below;
}

engine::Vec3 ICombatHero::CenterPoint() { return HeroObject().GetTransform().Position(); }

ICombatHero* ICombatHero::On(const engine::Object& object) { return object.GetComponent<ICombatHero>(); }

ICombatHero* ICombatHero::InScene(engine::World& world) {
    engine::Component* hero = cachedHero.Get();
    // A hero that is gone, in another world, being destroyed or inactive is not reused, so a
    // replacement is found on the next call.
    if (!hero || &hero->GetWorld() != &world || hero->IsPendingDestroy() || !hero->GetObject().ActiveInHierarchy()) {
        ICombatHero* found = world.FindObjectOfType<ICombatHero>();
        cachedHero = dynamic_cast<engine::Component*>(found);
        return found;
    }
    return dynamic_cast<ICombatHero*>(hero);
}

engine::Object* ICombatHero::SceneHeroObject(engine::World& world) {
    ICombatHero* hero = InScene(world);
    return hero ? &hero->HeroObject() : nullptr;
}
