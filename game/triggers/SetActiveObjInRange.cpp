// Distances in the plane; objects destroyed meanwhile are skipped. Only what this component
// switched off is switched on again: a pick-up collected or a bubble hidden by its owner inside
// a section stays as the game left it.
#include "triggers/SetActiveObjInRange.h"

#include <algorithm>

#include "contracts/IPlayer.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "gameflow/GameManager.h"

namespace {
constexpr float kCheckPeriod = 0.3f;
}

void SetActiveObjInRange::Start() {
    if (!listGameObjects.empty()) return;
    for (engine::Transform* t : GetTransform().Descendants())
        if (t != &GetTransform() && t->GetObject().ActiveInHierarchy()) listGameObjects.emplace_back(t);
}

void SetActiveObjInRange::IPlay() { InvokeRepeating("CheckDistance", 0, kCheckPeriod); }

void SetActiveObjInRange::IGameOver() { CancelInvoke(); }

void SetActiveObjInRange::CheckDistance() {
    const GameManager* game = GameManager::Instance.Get();
    if (!game || game->State != GameManager::GameState::Playing) return;
    const IPlayer* hero = game->Player();
    if (!hero) return;
    const engine::Vec3 heroAt = hero->GetTransform().Position();
    for (const engine::Ref<engine::Transform>& ref : listGameObjects) {
        engine::Transform* t = ref.Get();
        if (!t) continue;
        const engine::Vec3 at = t->Position();
        engine::Object& object = t->GetObject();
        const bool near = engine::Vec2::Distance({at.x, at.y}, {heroAt.x, heroAt.y}) < distanceActiveContainer;
        const auto mine = std::find(switchedOff_.begin(), switchedOff_.end(), ref);
        if (near && mine != switchedOff_.end()) {
            switchedOff_.erase(mine);
            object.SetActive(true);
        } else if (!near && object.ActiveSelf()) {
            switchedOff_.push_back(ref);
            object.SetActive(false);
        }
    }
    std::erase_if(switchedOff_, [](const engine::Ref<engine::Transform>& r) { return !r; });
}

ENGINE_CLASS(SetActiveObjInRange, engine::Behaviour) {
    FIELD(distanceActiveContainer);
    FIELD(listGameObjects);
    METHOD(CheckDistance);
    VALUE(switchedOff, [](const SetActiveObjInRange& s) { return s.SwitchedOffCount(); });
    VALUE(watched, [](const SetActiveObjInRange& s) { return static_cast<int>(s.listGameObjects.size()); });
}
