// Keeps far parts of a level switched off: its children are active only while the hero is
// within `distanceActiveContainer`, checked every 0.3 s from play start to the game over.
#pragma once

#include <vector>

#include "contracts/IListener.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class SetActiveObjInRange : public engine::Behaviour, public IListener {
public:
    float distanceActiveContainer = 20;
    /// The switched objects; empty: every active descendant, taken at start.
    std::vector<engine::Ref<engine::Transform>> listGameObjects;

    void IPlay() override;
    void IGameOver() override;
    /// Repeating step: switches each object by its distance to the hero.
    void CheckDistance();
    /// How many objects are off because they are far.
    int SwitchedOffCount() const;

protected:
    void Start() override;

private:
    /// Per entry of the list: switched off by this component for being far.
    std::vector<bool> asleep_;
};
