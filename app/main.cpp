// The dartfall executable: reads the command line, opens the saved progress and runs the game.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

void OnTerminate(int) { engine::Device::RequestQuit(); }

// The scenes of the game, in build order.
void InstallScenes(engine::World& world) {
    world.Scenes().SetBuildList({"MainMenu", "Playing"});
    world.Scenes().SetDefaultBuilder([](engine::World&) {});
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = engine::ParseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "dartfall: %s\nusage: dartfall [--headless] [--frames N] [--prefs PATH] [--assets PATH]\n",
                     error.c_str());
        return 2;
    }
    std::signal(SIGINT, OnTerminate);
    std::signal(SIGTERM, OnTerminate);
    engine::Resources::SetRoot(std::filesystem::path(options->assetsRoot) / "resources");

    engine::World world;
    InstallScenes(world);
    const auto& scenes = world.Scenes().BuildList();
    if (scenes.empty() || !world.Scenes().LoadNow(scenes.front())) {
        engine::Log::Error("No scene to start: the build list is empty or its first scene failed to load");
        return 1;
    }
    engine::RunFrameLoop(world, *options);
    return 0;
}
