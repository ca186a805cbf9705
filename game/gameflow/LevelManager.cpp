// Loads the level map of GlobalValue::levelPlaying, or the test map when started alone.
#include "gameflow/LevelManager.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelBounds.h"
#include "gameflow/LevelMapType.h"
#include "gameflow/SceneLink.h"
#include "player/CameraFollow.h"
#include "player/Player.h"

engine::Ref<LevelManager> LevelManager::Instance;

std::string LevelManager::LevelMapPath(int level) { return "LevelMap/Final Level/Level Map " + std::to_string(level); }

bool LevelManager::LevelExists(int level) {
    return level > 0 && engine::Resources::FindFile(LevelMapPath(level), {".json", ".tmj"}).has_value();
}

void LevelManager::Awake() {
    Instance = this;
    engine::World& world = GetWorld();
    if (world.FindObjectOfType<LevelMapType>()) {
        engine::Log::Error("Notice: There are a Level on this scene!", &GetObject());
        return;
    }
    if (DefaultValue::Instance) {
        const std::string path = LevelMapPath(GlobalValue::levelPlaying);
        if (const engine::Object* map = engine::LoadTemplate(world, path)) {
            levelMap_ = world.Instantiate(*map, engine::Vec3{}, engine::Quat::Identity());
        } else {
            mapMissing_ = true;
            engine::Log::Error("No level map at \"" + path + "\"; the level cannot be played", &GetObject());
        }
    } else if (const engine::Object* map = testLevelMap.Get()) {
        levelMap_ = world.Instantiate(*map, engine::Vec3{}, engine::Quat::Identity());
    }
}

void LevelManager::Start() {
    Camera = SceneLink::Find(GetWorld(), "CameraFollow");
    FitCameraToLevel();
    HoldHeroOutOfPlay();
}

// The camera never shows past the level's edges (and the hero dies below its bottom).
void LevelManager::FitCameraToLevel() {
    CameraFollow* camera = CameraFollow::Instance.Get();
    engine::Object* map = levelMap_.Get();
    if (!camera || !map) return;
    if (std::optional<engine::Bounds2D> bounds = LevelBounds(*map)) camera->SetLimits(*bounds);
}

// Without its map there is nothing to stand on: the hero would fall to a death at every
// respawn and spend every saved life, so it is held where it is instead.
void LevelManager::HoldHeroOutOfPlay() {
    if (!mapMissing_) return;
    for (Player* hero : GetWorld().FindObjectsOfType<Player>()) hero->Frozen(true);
}

ENGINE_CLASS(LevelManager, engine::Behaviour) { FIELD(testLevelMap); }
