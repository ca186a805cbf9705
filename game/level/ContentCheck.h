// The content checker: reads the scenes, level maps, templates and string tables as the game
// does and lists what would break a level in play, each finding naming file and object.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class World;
}

struct ContentFinding {
    std::string file;    ///< resource path (or file name) the fault is in
    std::string object;  ///< the object or key at fault, empty for the file as a whole
    std::string message;
};

/// Every finding over the scenes of `world`'s build list (read from `sceneFolder`) and the
/// content below engine::Resources::Root(); `world` holds the loaded project, whose layers each
/// map is placed with, in a world of its own.
std::vector<ContentFinding> CheckContent(engine::World& world, const std::filesystem::path& sceneFolder);

/// "file: object: message", one line.
std::string FormatFinding(const ContentFinding& finding);
