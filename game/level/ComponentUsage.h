// Where the shipped content places each of the game's component classes: the scenes of the build
// list, the level maps and every template their fields reach (pool lists, bullets, effects...).
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace engine {
class World;
}

struct ComponentUsage {
    /// Every concrete component class of the game (not the engine's), with the places that hold
    /// it: "scene Playing", "map Level Map 4", "template Effects/JumpDust". No place: unused.
    std::map<std::string, std::set<std::string>> placesByClass;
    /// The placed classes derived from each class: a base is used through them.
    std::map<std::string, std::set<std::string>> placedSubclasses;
    /// Every template reached, with the scenes and maps it is reached from.
    std::map<std::string, std::set<std::string>> reachedFrom;
};

/// Reads the scenes of `world`'s build list from `sceneFolder` and the shipped level maps below
/// engine::Resources::Root() without waking anything; `world` must hold the loaded project.
ComponentUsage ListComponentUsage(engine::World& world, const std::filesystem::path& sceneFolder);

/// The classes no shipped scene, map or reachable template holds, themselves or as a subclass.
std::set<std::string> UnusedClasses(const ComponentUsage& usage);

/// The listing as a Markdown page (docs/component-usage.md).
std::string FormatComponentUsage(const ComponentUsage& usage);
