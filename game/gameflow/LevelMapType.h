// What kind of level the running level map is: boss fight or not, controls, lives, ending.
#pragma once

#include <string>

#include "engine/Component.h"

enum class LEVELTYPE { Normal = 0, BossFight = 1 };
/// PLATFORM: ordinary controls; RUNNER: the hero always runs right.
enum class CONTROLLER { PLATFORM = 0, RUNNER = 1 };

class LevelMapType : public engine::Behaviour {
public:
    /// The map of the running level; empty when its resource was missing.
    static engine::Ref<LevelMapType> Instance;

    LEVELTYPE levelType = LEVELTYPE::Normal;
    bool playerNoLimitLife = false;
    CONTROLLER controllerType = CONTROLLER::PLATFORM;
    bool forceLoadScene = false;
    std::string sceneName = "story end game";

    /// One value of the running map, or a plain map's default when the scene has none, so a
    /// level whose map failed to load still runs: LevelMapType::Current(&LevelMapType::levelType).
    template <class V>
    static V Current(V LevelMapType::*field) {
        if (LevelMapType* map = Instance.Get()) return map->*field;
        return Defaults().*field;
    }

protected:
    void Awake() override;

private:
    static const LevelMapType& Defaults();
};
