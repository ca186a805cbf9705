// The Tiled project file generated from the registry, so designers see every component's
// fields, typed and with their defaults, as custom property types in Tiled.
#pragma once

#include <filesystem>

#include "engine/Layers.h"
#include "engine/data/FieldCodec.h"

namespace engine {

/// A Tiled 1.8 project (.tiled-project): one class type per registered component and record,
/// one enum type per registered enumeration, layer masks as flag enums over `layers`.
Json ExportTiledProject(const LayerTable& layers);

/// Writes the project file; false, with an error, when it cannot be written.
bool WriteTiledProject(const std::filesystem::path& file, const LayerTable& layers);

}  // namespace engine
