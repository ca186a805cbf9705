// The Tiled project file generated from the registry, so designers see every component's
// fields, typed and with their defaults, as custom property types in Tiled.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Layers.h"
#include "engine/data/FieldCodec.h"

namespace engine {

/// A command of the project, listed in Tiled's File > Commands. Tiled replaces "%mapfile" in
/// the arguments with the open map's file, quoted.
struct TiledCommand {
    std::string name;
    std::string executable;
    std::string arguments;
    std::string workingDirectory;
    std::string shortcut;  ///< e.g. "F6"; empty for none
};

/// A Tiled 1.8 project (.tiled-project): one class type per registered component and record
/// (with no members for those without fields), one enum type per registered enumeration,
/// layer masks as flag enums over `layers`, and the given commands.
Json ExportTiledProject(const LayerTable& layers, const std::vector<TiledCommand>& commands = {});

/// Writes the project file; false, with an error, when it cannot be written.
bool WriteTiledProject(const std::filesystem::path& file, const LayerTable& layers,
                       const std::vector<TiledCommand>& commands = {});

}  // namespace engine
