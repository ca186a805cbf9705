// The pulley pair's motion.
#include "level/TruckleController.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "level/HeroNearby.h"
#include "physics/PassengerCarrier.h"

// Drives two platforms in opposite directions from flags set through PlayerStandOn and
// PlayerLeave. With a rider, Update raises the opposite side until it reaches its limit point;
// without one, it brings the first platform back to the height saved in Awake. `isLimited` latches
// the pair at the end of either motion, and both calls clear it so that the pair can move again.
void TruckleController::Awake() {
    if (!firstPlatform || !secondPlatform) {
        engine::Log::Warning(GetObject().Name() + ": TruckleController needs both platforms", &GetObject());
        return;
    }
    originalLeftPoint = firstPlatform->Position();
    originalRightPoint = secondPlatform->Position();
}

void TruckleController::PlayerStandOn(bool isRight, bool isObjectStand) {
    isObjectStandingOn = isObjectStand;
    isPlayerStand = true;
    isPlayerStandOnRight = isRight;
    isLimited = false;
}

void TruckleController::PlayerLeave() {
    isPlayerStand = false;
    isLimited = false;
    isObjectStandingOn = false;
}

namespace {

// Moves one platform of the pair, carrying its riders when it has a carrier: a rider that only
// fell after a sinking platform would lose touch every other frame and let the pair swing back.
void MovePlatform(engine::Transform& platform, engine::Vec3 displacement) {
    if (PassengerCarrier* carrier = platform.GetObject().GetComponent<PassengerCarrier>())
        carrier->MoveWithPassengers(displacement);
    else
        platform.Translate(displacement);
}

}  // namespace

// Equal steps with opposite signs keep the pair balanced. Each platform moves along its own up
// axis, so a tilted one travels along its tilt.
void TruckleController::Shift(float step) {
    MovePlatform(*firstPlatform, firstPlatform->Up() * step);
    MovePlatform(*secondPlatform, secondPlatform->Up() * -step);
}

void TruckleController::Update() {
    if (isLimited || !firstPlatform || !secondPlatform) return;
    const float dt = engine::Time::DeltaTime();
    if (isPlayerStand) {
        // While the reported hero is off the ground the pair holds still, neither sinking nor
        // returning. A box counts without this check.
        if (!hero_nearby::HeroGrounded(GetWorld()) && !isObjectStandingOn) return;
        const float step = speedHasPlayer * dt;
        if (isPlayerStandOnRight) {
            Shift(step);
            // The rising platform is the one tested: weight on the right lifts the left one.
            // Without a limit point that side has no stop.
            if (limitLeftPoint && firstPlatform->Position().y >= limitLeftPoint->Position().y) isLimited = true;
        } else {
            Shift(-step);
            if (limitRightPoint && secondPlatform->Position().y >= limitRightPoint->Position().y) isLimited = true;
        }
        return;
    }
    const float step = speedNoPlayer * dt;
    // The first platform's height stands for the whole pair, as the second mirrors its steps.
    const float height = firstPlatform->Position().y;
    if (height > originalLeftPoint.y) {
        Shift(-step);
        // The last step may pass the start height: from 2.01 with a start of 2.00, a step of 0.02
        // ends at 1.99. Latching here keeps the pair from stepping back and forth around it.
        if (firstPlatform->Position().y <= originalLeftPoint.y) isLimited = true;
    } else if (height < originalLeftPoint.y) {
        Shift(step);
        if (firstPlatform->Position().y >= originalLeftPoint.y) isLimited = true;
    }
}

ENGINE_CLASS(TruckleController, engine::Behaviour) {
    FIELD(firstPlatform);
    FIELD(secondPlatform);
    FIELD(limitLeftPoint);
    FIELD(limitRightPoint);
    FIELD(speedHasPlayer);
    FIELD(speedNoPlayer);
    VALUE(isPlayerStand);
    VALUE(isPlayerStandOnRight);
    VALUE(isLimited);
    VALUE(isObjectStandingOn);
    VALUE(leftHeight, [](const TruckleController& t) { return t.firstPlatform ? t.firstPlatform->Position().y : 0.f; });
}
