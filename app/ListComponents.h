// `dartfall --list-components`: prints where the shipped content uses each component class
// (the page docs/component-usage.md) instead of playing.
#pragma once

#include <filesystem>

namespace engine {
class World;
}

/// Prints the listing on stdout; the scene files are read from `sceneFolder`.
int RunComponentListing(engine::World& world, const std::filesystem::path& sceneFolder);
