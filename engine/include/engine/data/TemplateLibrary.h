// Templates by resource path: each file is read once into a template object tree and cached.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/Handle.h"
#include "engine/System.h"

namespace engine {

class Object;
class World;

/// The world's cache of templates loaded from files.
class TemplateLibrary : public System {
public:
    explicit TemplateLibrary(World& world) : world_(world) {}

    /// The template at a resource path ("HealthBar", "LevelMap/Final Level/Level Map 7"): a
    /// template file (.json) or a Tiled map (.tmj) below the resources root. Null, with an
    /// error, when missing, refused or broken.
    const Object* Load(std::string_view path);
    /// The resource path a cached template root came from; empty for any other object.
    std::string PathOf(const Object* root) const;
    /// Drops the cached template at a resource path (its tree is destroyed), so the next Load
    /// reads the file again. Copies made from it stay as they are.
    void Forget(std::string_view path);

private:
    Object* Read(const std::string& path);

    World& world_;
    std::unordered_map<std::string, Ref<Object>> cache_;
    std::unordered_set<std::string> loading_;  // guards against files that include themselves
};

/// The cached template at a resource path, loading it on first use; null when it cannot be had.
const Object* LoadTemplate(World& world, std::string_view path);

}  // namespace engine
