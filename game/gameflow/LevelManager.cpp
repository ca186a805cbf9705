// Loads the map of GlobalValue::levelPlaying (or the one given on the command line), or the
// test map when started alone; F5 reloads it from disk in windowed runs.
#include "gameflow/LevelManager.h"

#include "contracts/ILevelGoal.h"
#include "contracts/IMenuManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/input/Input.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelBounds.h"
#include "gameflow/LevelMapType.h"
#include "contracts/IPlayer.h"

engine::Ref<LevelManager> LevelManager::Instance;
// Holds a resource path without extension, in the form MapPathOfFile returns, because Awake loads
// it the same way as a LevelMapPath.
std::string LevelManager::mapOverride;
bool LevelManager::reloadKeyEnabled = false;

std::string LevelManager::LevelMapPath(int level) { return "LevelMap/Final Level/Level Map " + std::to_string(level); }

// Each "--map" pair is removed and the last one wins: {"a", "--map", "x.tmj", "b"} becomes {"a",
// "b"} and gives "x.tmj". An absent option and a missing file name both return none, so the caller
// has to look at `error` to tell them apart.
std::optional<std::string> LevelManager::TakeMapOption(std::vector<std::string>& args, std::string& error) {
    std::optional<std::string> file;
    for (auto it = args.begin(); it != args.end();) {
        if (*it != "--map") {
            ++it;
            continue;
        }
        if (it + 1 == args.end() || (it + 1)->empty()) {
            error = "--map needs a map file";
            return std::nullopt;
        }
        file = *(it + 1);
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns, just
        // past the file name.
        it = args.erase(it, it + 2);
    }
    return file;
}

std::optional<std::string> LevelManager::MapPathOfFile(const std::filesystem::path& file) {
    std::error_code error;
    // Resolves links and ".." and fails for a path that does not exist; the error code keeps that
    // failure from throwing.
    const std::filesystem::path full = std::filesystem::canonical(file, error);
    if (error || !std::filesystem::is_regular_file(full)) {
        engine::Log::Error("--map: no map file " + file.string());
        return std::nullopt;
    }
    const std::string extension = full.extension().string();
    // The comparison is case-sensitive, so "Mine.TMJ" is refused.
    if (extension != ".tmj" && extension != ".json") {
        engine::Log::Error("--map: " + file.string() + " is neither a Tiled map saved as JSON (.tmj) nor a template (.json)");
        return std::nullopt;
    }
    const std::filesystem::path root = std::filesystem::weakly_canonical(engine::Resources::Root(), error);
    // The comparison is purely textual, which is why both paths are made canonical first. With the
    // root at /g/resources, /g/resources/LevelMap/Mine.tmj gives "LevelMap/Mine.tmj", while
    // /g/Mine.tmj gives "../Mine.tmj" and is refused for its leading "..".
    const std::filesystem::path relative = full.lexically_relative(root);
    if (error || relative.empty() || *relative.begin() == "..") {
        engine::Log::Error("--map: " + file.string() + " is outside the resources folder " + root.string() +
                           "; save the map below it, where its tilesets and templates are found");
        return std::nullopt;
    }
    // Drops the extension and uses forward slashes on every platform, as resource paths do; a file
    // directly in the root becomes just its stem.
    return relative.parent_path().empty() ? relative.stem().generic_string()
                                          : (relative.parent_path() / relative.stem()).generic_string();
}

void LevelManager::ReportMissingParts(engine::Object& map, const std::string& path) {
    if (map.GetComponentsInChildren<LevelMapType>().empty())
        engine::Log::Warning(path + ": the map has no LevelMapType; place one object of class \"LevelMap/LevelMapType\"");
    if (map.GetComponentsInChildren<ILevelGoal>().empty())
        engine::Log::Warning(path + ": the map has no finish flag, so the level cannot be won; place an object of class "
                                    "\"LevelMap/FinishFlag\"");
}

bool LevelManager::LevelExists(int level) {
    // The test for a positive number keeps -1, the value for no chosen level, from being looked up
    // as a map.
    return level > 0 && engine::Resources::FindFile(LevelMapPath(level), {".json", ".tmj"}).has_value();
}

int LevelManager::ShippedLevelCount() {
    // With maps 1, 2, 3 and 5 present the count stops at 3.
    int count = 0;
    while (LevelExists(count + 1)) ++count;
    return count;
}

void LevelManager::Awake() {
    Instance = this;
    engine::World& world = GetWorld();
    // This search has to come before a map is instantiated below, or it would find the new map's
    // own LevelMapType. When the scene brings its own map, levelMap_ and mapPath_ stay empty.
    if (world.FindObjectOfType<LevelMapType>()) {
        engine::Log::Error("Notice: There are a Level on this scene!", &GetObject());
        return;
    }
    // With no level chosen (the menu's practice button) the test map is the practice map.
    const bool practice = GlobalValue::levelPlaying == -1 && testLevelMap.Get();
    // An override wins even over practice. Otherwise, with the defaults object present,
    // levelPlaying 3 loads "LevelMap/Final Level/Level Map 3", and -1 falls through to the test
    // map if one is set.
    if ((DefaultValue::Instance && !practice) || !mapOverride.empty()) {
        mapPath_ = mapOverride.empty() ? LevelMapPath(GlobalValue::levelPlaying) : mapOverride;
        if (const engine::Object* map = engine::LoadTemplate(world, mapPath_)) {
            levelMap_ = world.Instantiate(*map, engine::Vec3{}, engine::Quat::Identity());
            ReportMissingParts(*levelMap_, mapPath_);
        } else {
            // Start reads this flag to freeze the hero, and MapMissing() reports it to others.
            mapMissing_ = true;
            engine::Log::Error("No level map at \"" + mapPath_ + "\"; the level cannot be played", &GetObject());
        }
    } else if (const engine::Object* map = testLevelMap.Get()) {
        // The template's path is kept so that ReloadFromDisk can forget the loaded copy of the
        // test map too.
        mapPath_ = world.GetSystem<engine::TemplateLibrary>().PathOf(map);
        levelMap_ = world.Instantiate(*map, engine::Vec3{}, engine::Quat::Identity());
    }
}

void LevelManager::Start() {
    // The camera must be looked up before FitCameraToLevel, which reads it together with the map
    // Awake built.
    Camera = GetWorld().FindObjectOfType<ICameraFollow>();
    FitCameraToLevel();
    HoldHeroOutOfPlay();
}

void LevelManager::Update() {
    if (reloadKeyEnabled && engine::Input::KeyPressed(engine::KeyCode::F5)) ReloadFromDisk();
}

// The cached files and the loaded template are dropped before the restart; otherwise the next
// Awake could build the map from the old copy. levelPlaying and mapOverride are static, so the
// restarted scene picks the same map.
void LevelManager::ReloadFromDisk() {
    engine::World& world = GetWorld();
    engine::Resources::ClearCache();
    if (!mapPath_.empty()) world.GetSystem<engine::TemplateLibrary>().Forget(mapPath_);
    engine::Log::Info("Reloading the level" + (mapPath_.empty() ? std::string() : " with \"" + mapPath_ + "\" from disk"));
    // A menu manager restarts the level itself; without one the active scene is loaded again,
    // provided it has a name.
    if (IMenuManager* menu = world.FindObjectOfType<IMenuManager>()) menu->RestartGame();
    else if (!world.Scenes().ActiveName().empty()) world.Scenes().LoadAsync(world.Scenes().ActiveName());
}

// The camera never shows past the level's edges (and the hero dies below its bottom).
void LevelManager::FitCameraToLevel() {
    ICameraFollow* camera = Camera.Get();
    engine::Object* map = levelMap_.Get();
    if (!camera || !map) return;
    // A map without a tile layer of positive size has no bounds, and the camera then keeps the
    // limits it had.
    if (std::optional<engine::Bounds2D> bounds = LevelBounds(*map)) camera->SetLimits(*bounds);
}

// Without its map there is nothing to stand on: the hero would fall to a death at every
// respawn and spend every saved life, so it is held where it is instead.
void LevelManager::HoldHeroOutOfPlay() {
    if (!mapMissing_) return;
    for (IPlayer* hero : GetWorld().FindObjectsOfType<IPlayer>()) hero->Frozen(true);
}

// Only testLevelMap is registered for scene files to set; Camera is looked up in Start.
ENGINE_CLASS(LevelManager, engine::Behaviour) { FIELD(testLevelMap); }
