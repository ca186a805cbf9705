// Loading the start scene, and saying why it could not be loaded as asked.
#include "StartScene.h"

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelManager.h"

namespace {

std::string LoadScene(engine::World& world, const std::string& name) {
    return world.Scenes().LoadNow(name) ? std::string() : "the scene '" + name + "' could not be loaded";
}

// The menu first, so its lasting objects (defaults, game mode) exist, then the gameplay scene
// with the level's number. The map is read ahead, so a level without one is named here.
std::string LoadLevel(engine::World& world, int level) {
    if (std::string problem = LoadScene(world, "MainMenu"); !problem.empty()) return problem;
    world.Step(engine::kHeadlessFrameTime);  // the lasting objects keep themselves in their Start
    // The main menu's opening stores the first-run stock; a level started here gets it too.
    GlobalValue::ApplyFirstRunDefaults();
    GlobalValue::levelPlaying = level;
    const std::string map = LevelManager::LevelMapPath(level);
    std::string problem = engine::LoadTemplate(world, map)
                              ? std::string()
                              : "level " + std::to_string(level) + " has no map that loads (\"" + map + "\")";
    if (std::string scene = LoadScene(world, "Playing"); !scene.empty()) problem = scene;
    return problem;
}

}  // namespace

std::string LoadStartScene(engine::World& world, const harness::LaunchOptions& options) {
    if (options.level >= 0) return LoadLevel(world, options.level);
    if (!options.scene.empty()) return LoadScene(world, options.scene);
    const auto& buildList = world.Scenes().BuildList();
    if (buildList.empty()) return "no scene to start: the build list is empty";
    return LoadScene(world, buildList.front());
}
