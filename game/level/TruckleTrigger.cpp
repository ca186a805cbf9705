// A pulley side's rider check.
#include "level/TruckleTrigger.h"

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"
#include "level/HeroNearby.h"
#include "level/SimpleGravityObject.h"
#include "level/TruckleController.h"

// Turns an overlap test into arrival and departure calls: `detected` holds the previous answer, so
// the controller is told only when it changes. A box counts as soon as it is the hit object, while
// the hero must also be grounded and higher than this object, which rules out one standing below.
void TruckleTrigger::Update() {
    TruckleController* controller = truckleController.Get();
    if (!controller) return;
    const engine::Vec2 at = GetTransform().Position().XY();
    const engine::RaycastHit2D hit =
        GetWorld().GetSystem<engine::Physics2D>().OverlapBox(at + offset, checkSize, 0, engine::QueryFilter(detectLayer));
    // The hit is tested first because its object is read only when there is one.
    const bool isBox = hit && hit.object->GetComponent<SimpleGravityObject>();
    bool standing = false;
    if (hit) {
        const engine::Object* hero = hero_nearby::Hero(GetWorld());
        standing = isBox || (hero && hero_nearby::HeroGrounded(GetWorld()) && hero->GetTransform().Position().y > at.y);
    }
    if (standing && !detected) {
        // A side that finds a rider already reported does not replace it, so the pair's direction
        // stays with the earlier arrival.
        if (!controller->isPlayerStand) controller->PlayerStandOn(pos == TRUCKLEPOS::RIGHT, isBox);
        detected = true;
    } else if (!standing && detected) {
        controller->PlayerLeave();
        detected = false;
    }
}

ENGINE_ENUM(TruckleTrigger::TRUCKLEPOS, LEFT, RIGHT);

ENGINE_CLASS(TruckleTrigger, engine::Behaviour) {
    FIELD(detectLayer);
    FIELD(pos);
    FIELD(truckleController);
    FIELD(checkSize);
    FIELD(offset);
    VALUE(detected);
}
