// The dartfall executable: reads the command line, opens the saved progress and runs the game.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CheckContent.h"
#include "FightTrace.h"
#include "FreshPreferences.h"
#include "GlobalValueTrace.h"
#include "ListComponents.h"
#include "Run.h"
#include "TakeFlag.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Project.h"
#include "engine/data/TiledTypes.h"
#include "engine/input/InputSystem.h"
#include "gameflow/GameSettings.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelManager.h"
#include "harness/LaunchOptions.h"
#include "ui/CharacterHolder.h"

namespace {

void OnTerminate(int) { engine::Device::RequestQuit(); }

constexpr const char* kGameUsage =
    "                [--hero N]  for tests and play-throughs: play hero N, 1 to 3, as if picked on its card\n"
    "                [--map FILE]  play a map file below the resources folder in place of the level's map\n"
    "                [--check-content]  check the levels and string tables, list the findings and exit\n"
    "                [--list-components]  print where the shipped content uses each component class and exit\n";

// The generated Tiled project's command that plays the open map in this executable.
engine::TiledCommand PlayMapCommand(const char* argv0, const std::string& assets) {
    std::error_code ignored;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    if (self.empty()) self = std::filesystem::absolute(argv0, ignored);
    const std::filesystem::path root = std::filesystem::weakly_canonical(assets, ignored);
    return {"Play this map in Dartfall", self.string(), "--assets \"" + root.string() + "\" --map %mapfile",
            root.parent_path().string(), "F6"};
}

int Main(harness::LaunchOptions options, std::optional<int> hero, const std::optional<std::string>& mapFile,
         bool checkContent, bool listComponents, const char* argv0) {
    std::optional<FreshPreferences> fresh;  // outlives the world, whose objects may still save
    engine::World world;
    if (!engine::LoadProject(world, std::filesystem::path(options.assetsRoot) / "scenes.json")) return 1;
    const std::filesystem::path sceneFolder = std::filesystem::path(options.assetsRoot) / "scenes";
    if (checkContent) return RunContentCheck(world, sceneFolder);
    if (listComponents) return RunComponentListing(world, sceneFolder);
    if (!options.exportTiledTypesPath.empty())
        return engine::WriteTiledProject(options.exportTiledTypesPath, world.Layers(),
                                         {PlayMapCommand(argv0, options.assetsRoot)}) ? 0 : 1;
    if (mapFile) {
        const std::optional<std::string> map = LevelManager::MapPathOfFile(*mapFile);
        if (!map) return 2;
        LevelManager::mapOverride = *map;
        if (options.level < 0 && options.scene.empty()) options.level = 1;
    }
    LevelManager::reloadKeyEnabled = !options.headless;
    AddFightTrace(world);

    std::filesystem::path prefs = options.prefsPath;
    if (prefs.empty()) prefs = options.headless ? fresh.emplace().File() : engine::DefaultPreferencePath();
    engine::Prefs::SetStore(engine::OpenPreferenceFile(prefs));
    GlobalValue::ReadSoundSwitches();  // as the player left them last run
    GameSettings::Apply();             // the language and the screen shake chosen in the settings
    if (hero) CharacterHolder::StorePick(*hero);  // before the menu's holder reads the pick
    world.GetSystem<engine::InputSystem>().OpenDevices();
    if (options.headless) world.GetSystem<engine::AudioSystem>().SetOutput(engine::AudioOutput::Offline);
    return RunGame(world, options);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    // The game's own option, until the shop picks heroes: the harness's parser never sees it.
    const bool checkContent = TakeFlag(args, "--check-content");
    const bool listComponents = TakeFlag(args, "--list-components");
    const std::optional<int> hero = CharacterHolder::TakeHeroOption(args, error);
    const std::optional<std::string> mapFile = error.empty() ? LevelManager::TakeMapOption(args, error) : std::nullopt;
    auto options = error.empty() ? harness::ParseLaunchOptions(args, error) : std::nullopt;
    if (!options) {
        std::fprintf(stderr, "dartfall: %s\n%s%s", error.c_str(), harness::kLaunchUsage, kGameUsage);
        return 2;
    }
    std::signal(SIGINT, OnTerminate);
    std::signal(SIGTERM, OnTerminate);
    // Every run starts from a known seed, so a recording replays the same draws.
    engine::Random::Seed(options->seed);
    AddGlobalValueTrace();
    const int code = Main(*options, hero, mapFile, checkContent, listComponents, argv[0]);
    engine::Device::ShutDown();  // after every world is gone: SDL frees what it still holds
    return code;
}
