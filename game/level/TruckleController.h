// A pulley pair: a rider's weight sinks one platform and raises the other until a limit; without
// a rider the pair returns to its start heights.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/Vector.h"

class TruckleController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> firstPlatform;   ///< The left one.
    engine::Ref<engine::Transform> secondPlatform;  ///< The right one.
    engine::Ref<engine::Transform> limitLeftPoint;
    engine::Ref<engine::Transform> limitRightPoint;
    float speedHasPlayer = 2;
    float speedNoPlayer = 1;
    engine::Vec3 originalLeftPoint;
    engine::Vec3 originalRightPoint;
    bool isPlayerStand = false;
    bool isPlayerStandOnRight = false;
    bool isLimited = false;
    bool isObjectStandingOn = false;

    /// A rider arrived on the right (true) or left side; `isObjectStand` for a box.
    void PlayerStandOn(bool isRight, bool isObjectStand);
    /// The rider left.
    void PlayerLeave();

protected:
    void Awake() override;
    void Update() override;

private:
    /// Moves the first platform up by `step` (down when negative) and the second the other way.
    void Shift(float step);
};
