// The scene a run starts in: a level as if chosen on the world map, a named scene, or the first.
#pragma once

#include <string>

#include "harness/LaunchOptions.h"

namespace engine {
class World;
}

/// Loads the start scene the command line asks for. Returns what went wrong, empty when
/// nothing did: a scene that is unknown (nothing was loaded) or whose file cannot be read, or
/// a level without a map (the scene is then loaded without one).
std::string LoadStartScene(engine::World& world, const harness::LaunchOptions& options);
