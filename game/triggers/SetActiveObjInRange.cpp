// Distances in the plane; objects destroyed meanwhile are skipped. Only what this component
// switched off is switched on again: a pick-up collected or a bubble hidden by its owner inside
// a section stays as the game left it.
#include "triggers/SetActiveObjInRange.h"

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
    asleep_.resize(listGameObjects.size(), false);
    for (size_t i = 0; i < listGameObjects.size(); ++i) {
        engine::Transform* t = listGameObjects[i].Get();
        if (!t) continue;
        const engine::Vec3 at = t->Position();
        engine::Object& object = t->GetObject();
        const bool near = engine::Vec2::Distance({at.x, at.y}, {heroAt.x, heroAt.y}) < distanceActiveContainer;
        if (near && asleep_[i]) {
            asleep_[i] = false;
            object.SetActive(true);
        } else if (!near && !asleep_[i] && object.ActiveSelf()) {
            asleep_[i] = true;
            object.SetActive(false);
        }
    }
}

int SetActiveObjInRange::SwitchedOffCount() const {
    int count = 0;
    for (size_t i = 0; i < asleep_.size(); ++i) count += asleep_[i] && listGameObjects[i];
    return count;
}

ENGINE_CLASS(SetActiveObjInRange, engine::Behaviour) {
    FIELD(distanceActiveContainer);
    FIELD(listGameObjects);
    METHOD(CheckDistance);
    VALUE(switchedOff, [](const SetActiveObjInRange& s) { return s.SwitchedOffCount(); });
    VALUE(watched, [](const SetActiveObjInRange& s) { return static_cast<int>(s.listGameObjects.size()); });
}
