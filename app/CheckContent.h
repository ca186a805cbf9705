// `dartfall --check-content`: runs the content checker over the project's assets and prints
// its findings instead of playing.
#pragma once

#include <filesystem>

namespace engine {
class World;
}

/// Prints every finding on stderr (non-zero) or a one-line summary on stdout (zero); the scene
/// files are read from `sceneFolder`.
int RunContentCheck(engine::World& world, const std::filesystem::path& sceneFolder);
