// Wiring the start scene, the window and the session into one run, and its exit code.
#include "Run.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "StartScene.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Window.h"
#include "harness/Session.h"

namespace {

int Refuse(const std::string& reason) {
    std::fprintf(stderr, "dartfall: %s\n", reason.c_str());
    return 1;
}

}  // namespace

int RunGame(engine::World& world, const harness::LaunchOptions& options) {
    std::string error;
    // Opened before the start scene loads, so its load errors reach the trace.
    auto session = harness::Session::Open(options, std::cout, error);
    if (!session) return Refuse(error);
    if (std::string problem = LoadStartScene(world, options); !problem.empty()) {
        if (options.headless || world.Scenes().ActiveName().empty()) return Refuse(problem);
        engine::Log::Error("The game starts although " + problem);
    }
    if (!session->Attach(world, error)) return Refuse(error);
    engine::Window window(world, harness::WindowOptionsFor(options));
    session->Run();
    if (std::string failure = session->Failure(); !failure.empty()) return Refuse(failure);
    return 0;
}
