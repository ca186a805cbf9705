// Reading and writing one field value as JSON, for every field kind the registry knows.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/FieldType.h"

namespace engine {

class Object;
class World;
using Json = nlohmann::json;

/// What the value reader needs from the file it reads: where errors go, and how references
/// are resolved once every object of the file exists.
struct FieldReader {
    /// Layer names for layer masks; the default table when null.
    const LayerTable* layers = nullptr;
    /// Reports one problem with the value at `field` (a path such as "Health.points[2].x").
    std::function<void(const std::string& field, const std::string& message)> error;
    /// Asks for a reference to be resolved later; `set` returns false when the target lacks
    /// the wanted part. Null ignores references.
    std::function<void(const Json& ref, const std::string& field, std::function<bool(Object*)> set)> reference;
};

/// How the value writer spells references; returns JSON null for a target it cannot name.
using RefWriter = std::function<Json(const Object* target)>;

/// Reads `json` into the value; reports each problem through the reader and leaves the
/// faulty part as it was. False when anything was reported.
bool ReadValue(const FieldType& type, void* value, const Json& json, FieldReader& reader, const std::string& field);
/// The JSON form of a value.
Json WriteValue(const FieldType& type, const void* value, const RefWriter& refs, const LayerTable* layers = nullptr);

}  // namespace engine
