// The dartfall executable: reads the command line, opens the saved progress and runs the game.
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Project.h"
#include "engine/data/TiledTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Window.h"

namespace {

constexpr const char* kUsage =
    "usage: dartfall [--headless] [--frames N] [--prefs PATH] [--assets PATH] [--screenshot FILE.png]\n"
    "                [--export-tiled-types FILE]\n";

void OnTerminate(int) { engine::Device::RequestQuit(); }

int Play(engine::World& world, const engine::LaunchOptions& options) {
    const auto& scenes = world.Scenes().BuildList();
    if (scenes.empty() || !world.Scenes().LoadNow(scenes.front())) {
        engine::Log::Error("No scene to start: the build list is empty or its first scene failed to load");
        return 1;
    }
    engine::Window window(world, engine::WindowOptions::From(options));
    engine::RunFrameLoop(world, options);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = engine::ParseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "dartfall: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    std::signal(SIGINT, OnTerminate);
    std::signal(SIGTERM, OnTerminate);

    engine::World world;
    if (!engine::LoadProject(world, std::filesystem::path(options->assetsRoot) / "scenes.json")) return 1;
    if (!options->exportTiledTypesPath.empty())
        return engine::WriteTiledProject(options->exportTiledTypesPath, world.Layers()) ? 0 : 1;

    engine::Prefs::SetStore(engine::OpenPreferenceFile(
        options->prefsPath.empty() ? engine::DefaultPreferencePath() : std::filesystem::path(options->prefsPath)));
    // Headless runs repeat exactly; a player's runs differ.
    if (!options->headless) engine::Random::Seed(static_cast<std::uint32_t>(std::time(nullptr)));
    world.GetSystem<engine::InputSystem>().OpenDevices();
    if (options->headless) world.GetSystem<engine::AudioSystem>().SetOutput(engine::AudioOutput::Offline);
    return Play(world, *options);
}
