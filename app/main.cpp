// The dartfall executable: reads the command line, opens the saved progress and runs the game.
#include <stdlib.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "GlobalValueTrace.h"
#include "engine/Device.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Session.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Project.h"
#include "engine/data/TiledTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Window.h"
#include "gameflow/GlobalValue.h"
#include "ui/CharacterHolder.h"

namespace {

void OnTerminate(int) { engine::Device::RequestQuit(); }

constexpr const char* kGameUsage = "                [--hero N]  the hero to play, 1 to 3 (stored as the menu's pick)\n";

// A preference database of its own for a headless run, removed when the run ends.
class FreshPreferences {
public:
    FreshPreferences() {
        std::string folder = (std::filesystem::temp_directory_path() / "dartfall-prefs-XXXXXX").string();
        if (mkdtemp(folder.data())) folder_ = folder;
    }
    ~FreshPreferences() {
        if (folder_.empty()) return;
        engine::Prefs::SetStore(nullptr);  // close the file before removing it
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    FreshPreferences(const FreshPreferences&) = delete;
    FreshPreferences& operator=(const FreshPreferences&) = delete;
    /// Empty when no folder could be made (the store then falls back to memory).
    std::filesystem::path File() const { return folder_.empty() ? folder_ : folder_ / "prefs.db"; }

private:
    std::filesystem::path folder_;
};

// Loads the start scene: a level as if chosen on the world map, a named scene, or the first.
bool LoadStart(engine::World& world, const engine::LaunchOptions& options) {
    auto& scenes = world.Scenes();
    if (options.level >= 0) {
        // The menu's lasting objects (defaults, game mode) keep themselves in their Start.
        if (!scenes.LoadNow("MainMenu")) return false;
        world.Step(engine::kHeadlessFrameTime);
        // The main menu's opening stores the first-run stock; a level started here gets it too.
        GlobalValue::ApplyFirstRunDefaults();
        GlobalValue::levelPlaying = options.level;
        return scenes.LoadNow("Playing");
    }
    if (!options.scene.empty()) return scenes.LoadNow(options.scene);
    if (scenes.BuildList().empty()) {
        engine::Log::Error("No scene to start: the build list is empty");
        return false;
    }
    return scenes.LoadNow(scenes.BuildList().front());
}

int Play(engine::World& world, const engine::LaunchOptions& options) {
    if (!LoadStart(world, options)) {
        engine::Log::Error("The start scene failed to load");
        return 1;
    }
    std::string error;
    auto session = engine::Session::Prepare(world, options, std::cout, error);
    if (!session) {
        std::fprintf(stderr, "dartfall: %s\n", error.c_str());
        return 1;
    }
    engine::Window window(world, engine::WindowOptions::From(options));
    session->Run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    // The game's own option, until the shop picks heroes: the engine's parser never sees it.
    const std::optional<int> hero = CharacterHolder::TakeHeroOption(args, error);
    auto options = error.empty() ? engine::ParseLaunchOptions(args, error) : std::nullopt;
    if (!options) {
        std::fprintf(stderr, "dartfall: %s\n%s%s", error.c_str(), engine::kLaunchUsage, kGameUsage);
        return 2;
    }
    std::signal(SIGINT, OnTerminate);
    std::signal(SIGTERM, OnTerminate);
    // Every run starts from a known seed, so a recording replays the same draws.
    engine::Random::Seed(options->seed);
    AddGlobalValueTrace();

    std::optional<FreshPreferences> fresh;  // outlives the world, whose objects may still save
    engine::World world;
    if (!engine::LoadProject(world, std::filesystem::path(options->assetsRoot) / "scenes.json")) return 1;
    if (!options->exportTiledTypesPath.empty())
        return engine::WriteTiledProject(options->exportTiledTypesPath, world.Layers()) ? 0 : 1;

    std::filesystem::path prefs = options->prefsPath;
    if (prefs.empty()) prefs = options->headless ? fresh.emplace().File() : engine::DefaultPreferencePath();
    engine::Prefs::SetStore(engine::OpenPreferenceFile(prefs));
    GlobalValue::ReadSoundSwitches();  // as the player left them last run
    if (hero) CharacterHolder::StorePick(*hero);  // before the menu's holder reads the pick
    world.GetSystem<engine::InputSystem>().OpenDevices();
    if (options->headless) world.GetSystem<engine::AudioSystem>().SetOutput(engine::AudioOutput::Offline);
    return Play(world, *options);
}
