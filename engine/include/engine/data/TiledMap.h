// Level maps from the Tiled editor (.tmj maps, .tsj tilesets, .tj object templates, all JSON).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/data/FieldCodec.h"

namespace engine {

class Object;
class World;

/// Builds a Tiled map into a new template tree named `name`. `file` is the map's resource file
/// ("LevelMap/Level 1.tmj"): tilesets, templates and images are found relative to it. Tile
/// layers get a TileLayer and solid PolygonCollider2D geometry, object layers template
/// instances, image layers a BackgroundImage (at the picture's top-left corner, with Tiled's
/// parallax). Null when the map cannot be used at all.
Object* ImportTiledMap(World& world, const Json& map, std::string_view file, std::string name);

/// The resource path of `relative` seen from the folder of resource file `base`; none (with an
/// error) when it would leave the resources folder.
std::optional<std::string> ResolveRelative(std::string_view base, std::string_view relative);

}  // namespace engine
