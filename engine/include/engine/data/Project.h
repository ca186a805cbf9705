// The game's data set-up read from assets/: the scene build list, the resources root, layer
// names, and scene files as the builder of every listed scene without code of its own.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class World;

/// Reads a project file such as assets/scenes.json:
///   {"resources": "resources", "scenes": ["MainMenu", "Playing"], "layers": {"8": "Ground"},
///    "sortingLayers": ["Default", "Top"]}
/// Sorting layers are listed back to front ("Default" is added first when missing).
/// Scene "X" is built from <folder of the file>/scenes/X.json. False, with an error, when the
/// file is missing or broken; faulty entries are reported and skipped.
bool LoadProject(World& world, const std::filesystem::path& projectFile);

/// Builds the objects of a scene file into the world; false when it is missing or broken.
bool LoadSceneFile(World& world, const std::filesystem::path& file);

/// True for a scene name that is a plain file name (no folders, no "..", no drive).
bool IsPlainName(std::string_view name);

}  // namespace engine
