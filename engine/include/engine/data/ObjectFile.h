// Template and scene files: JSON documents of objects with their transforms, components and
// children, read into objects through the class registry and written back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/FieldCodec.h"

namespace engine {

class Object;
class Transform;
class World;

/// Parses JSON (comments allowed); on failure logs "<file>:<line>:<column>: ..." and yields none.
std::optional<Json> ParseJson(std::string_view text, std::string_view file);

/// Builds a template file (one object) into a new template tree named `name`; null when the
/// document is not an object. Faulty parts are reported and skipped.
Object* BuildTemplate(World& world, const Json& document, std::string_view file, std::string name);
/// Builds a scene file ({"objects": [...]}) into the world; hooks run only once every object
/// has its fields (at the end of this call, or after the scene builder returns).
std::vector<Object*> BuildScene(World& world, const Json& document, std::string_view file);

/// The file form of an object tree, fields that differ from the class defaults only.
Json WriteTemplate(const Object& root);
/// The scene-file form of several root objects.
Json WriteScene(const std::vector<const Object*>& roots);

}  // namespace engine
