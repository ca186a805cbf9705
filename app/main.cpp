// The dartfall executable: reads the command line, opens the saved progress and runs the game.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FreshPreferences.h"
#include "GlobalValueTrace.h"
#include "Run.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Project.h"
#include "engine/data/TiledTypes.h"
#include "engine/input/InputSystem.h"
#include "harness/LaunchOptions.h"
#include "ui/CharacterHolder.h"

namespace {

void OnTerminate(int) { engine::Device::RequestQuit(); }

constexpr const char* kGameUsage = "                [--hero N]  the hero to play, 1 to 3 (stored as the menu's pick)\n";

int Main(const harness::LaunchOptions& options, std::optional<int> hero) {
    std::optional<FreshPreferences> fresh;  // outlives the world, whose objects may still save
    engine::World world;
    if (!engine::LoadProject(world, std::filesystem::path(options.assetsRoot) / "scenes.json")) return 1;
    if (!options.exportTiledTypesPath.empty())
        return engine::WriteTiledProject(options.exportTiledTypesPath, world.Layers()) ? 0 : 1;

    std::filesystem::path prefs = options.prefsPath;
    if (prefs.empty()) prefs = options.headless ? fresh.emplace().File() : engine::DefaultPreferencePath();
    engine::Prefs::SetStore(engine::OpenPreferenceFile(prefs));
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
    const std::optional<int> hero = CharacterHolder::TakeHeroOption(args, error);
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
    const int code = Main(*options, hero);
    engine::Device::ShutDown();  // after every world is gone: SDL frees what it still holds
    return code;
}
