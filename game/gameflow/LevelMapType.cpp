// The level map's kind publishes itself for the menus, the input and the hero.
#include "gameflow/LevelMapType.h"

#include "engine/FieldType.h"

engine::Ref<LevelMapType> LevelMapType::Instance;

void LevelMapType::Awake() { Instance = this; }

const LevelMapType& LevelMapType::Defaults() {
    // Never attached to an object and never freed: it only carries the field defaults.
    static const LevelMapType* defaults = new LevelMapType();
    return *defaults;
}

ENGINE_ENUM(LEVELTYPE, Normal, BossFight);
ENGINE_ENUM(CONTROLLER, PLATFORM, RUNNER);

ENGINE_CLASS(LevelMapType, engine::Behaviour) {
    FIELD(levelType);
    FIELD(playerNoLimitLife);
    FIELD(controllerType);
    FIELD(forceLoadScene);
    FIELD(sceneName);
}
