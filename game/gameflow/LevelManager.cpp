// Loads the level map of GlobalValue::levelPlaying, or the test map when started alone.
#include "gameflow/LevelManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"

engine::Ref<LevelManager> LevelManager::Instance;

std::string LevelManager::LevelMapPath(int level) { return "LevelMap/Final Level/Level Map " + std::to_string(level); }

void LevelManager::Awake() {
    Instance = this;
    engine::World& world = GetWorld();
    if (world.FindObjectOfType<LevelMapType>()) {
        engine::Log::Error("Notice: There are a Level on this scene!", &GetObject());
        return;
    }
    if (DefaultValue::Instance) {
        const std::string path = LevelMapPath(GlobalValue::levelPlaying);
        if (const engine::Object* map = engine::LoadTemplate(world, path))
            world.Instantiate(*map, engine::Vec3{}, engine::Quat::Identity());
        else
            engine::Log::Error("No level map at \"" + path + "\"; the level runs without one", &GetObject());
    } else if (const engine::Object* map = testLevelMap.Get()) {
        world.Instantiate(*map, engine::Vec3{}, engine::Quat::Identity());
    }
}

void LevelManager::Start() { Camera = GetWorld().FindObjectOfType<ICameraFollow>(); }

ENGINE_CLASS(LevelManager, engine::Behaviour) { FIELD(testLevelMap); }
