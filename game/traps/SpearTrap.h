// A row of spears that shoot out along their path one after the other when the hero comes near.
// It fires once and never re-arms.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"

class SpearTrap : public engine::Behaviour {
public:
    /// The spear; it carries its own damage zone.
    engine::Ref<engine::Object> spearObj;
    int numberOfSpear = 5;
    float widthOfSpear = 0.3f;  ///< Spacing between spears.
    bool arrangeToRight = false;
    engine::Vec2 offset{};
    /// Each spear's path, relative to where it sits.
    std::vector<engine::Vec3> localWaypoints;
    std::vector<engine::Ref<engine::Object>> spearList;
    float speed = 10;
    float delayWarning = 0.5f;  ///< Pause after the first spear.
    float delayPerSpear = 0.1f;  ///< Pause after each further spear.
    SoundManager::Clip sound;
    engine::Vec2 checkSize{0.5f, 2};
    engine::Vec3 checkOffset{};

    /// The repeating look for the hero, called by name every 0.1 s until it fires.
    void CheckPlayerInvoke();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Firing();
    bool fired_ = false;
};
