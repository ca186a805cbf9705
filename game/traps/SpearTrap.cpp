// Lays out the row, waits for the hero in its box, then sends the spears out in turn.
#include "traps/SpearTrap.h"

#include "contracts/IPathFollower.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"
#include "gameflow/GameManager.h"

// Builds the row of spears in Awake, polls a box for the hero from Start on, and launches the row
// once. CheckPlayerInvoke ends its own polling when the box holds something on the hero's layer,
// then starts Firing. Firing walks spearList in the order Awake filled it, so the spear nearest
// the trap's position goes first. Without spearObj the list stays empty and nothing is launched.
void SpearTrap::Awake() {
    if (!spearObj) {
        engine::Log::Error(GetObject().Name() + ": SpearTrap has no spear (spearObj)", &GetObject());
        return;
    }
    if (localWaypoints.size() < 2)
        engine::Log::Warning(GetObject().Name() + ": SpearTrap needs at least 2 waypoints; its spears stay put",
                             &GetObject());
    const engine::Vec3 side = arrangeToRight ? engine::Vec3{1, 0, 0} : engine::Vec3{-1, 0, 0};
    const engine::Vec3 base = GetTransform().Position();
    for (int i = 0; i < numberOfSpear; ++i) {
        // With widthOfSpear 0.3 and the row going left, the spears sit at x offsets 0, -0.3, -0.6
        // and so on, before the common offset is added.
        engine::Vec3 at = base + side * (widthOfSpear * static_cast<float>(i)) + engine::Vec3{offset.x, offset.y, 0};
        if (i == 0) at.y += 0.5f;  // the first spear, which fires alone as the warning, stands out
        engine::Object* spear = GetWorld().Instantiate(*spearObj, at, spearObj->GetTransform().Rotation(), &GetTransform());
        if (spear) spearList.emplace_back(spear);
    }
}

void SpearTrap::Start() { InvokeRepeating("CheckPlayerInvoke", 0, 0.1f); }

void SpearTrap::CheckPlayerInvoke() {
    const GameManager* game = GameManager::Instance.Get();
    // While there is no GameManager the check just waits for its next call.
    if (fired_ || !game) return;
    const engine::Vec3 centre = GetTransform().Position() + checkOffset;
    if (!GetWorld().GetSystem<engine::Physics2D>().OverlapBox(centre.XY(), checkSize, 0, game->playerLayer)) return;
    fired_ = true;
    CancelInvoke("CheckPlayerInvoke");
    StartRoutine(Firing());
}

engine::Routine SpearTrap::Firing() {
    for (size_t i = 0; i < spearList.size(); ++i) {
        // A spear that no longer exists is skipped, but its pause still runs, so the others keep
        // their rhythm.
        if (engine::Object* spear = spearList[i].Get()) {
            SoundManager::PlaySfx(sound);
            if (IPathFollower* path = IPathFollower::AttachTo(*spear)) path->Init(0, speed, localWaypoints, false);
        }
        // With the default pauses the spears leave at about 0, 0.5, 0.6, 0.7 and 0.8 s.
        co_await engine::Wait(i == 0 ? delayWarning : delayPerSpear);
    }
}

ENGINE_CLASS(SpearTrap, engine::Behaviour) {
    FIELD(spearObj);
    FIELD(numberOfSpear);
    FIELD(widthOfSpear);
    FIELD(arrangeToRight);
    FIELD(offset);
    FIELD(localWaypoints);
    FIELD(speed);
    FIELD(delayWarning);
    FIELD(delayPerSpear);
    FIELD(sound);
    FIELD(checkSize);
    FIELD(checkOffset);
    METHOD(CheckPlayerInvoke);
    VALUE(spears, [](const SpearTrap& t) { return static_cast<int>(t.spearList.size()); });
}
