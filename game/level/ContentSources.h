// The shipped content as the game reaches it: the scenes of the build list and the level maps,
// each read as templates (nothing wakes), and the templates their fields refer to.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace engine {
class Object;
class World;
}  // namespace engine

struct ContentSource {
    std::string place;  ///< "scene Playing", "map Level Map 4"
    std::string file;   ///< what findings name: "scenes/Playing.json", "LevelMap/Final Level/Level Map 4"
    std::vector<const engine::Object*> roots;
};

class ContentSources {
public:
    /// Reads the scenes of `world`'s build list from `sceneFolder` and the level maps below
    /// engine::Resources::Root(), quietly: what the loaders find wrong is the checker's to say.
    ContentSources(engine::World& world, const std::filesystem::path& sceneFolder);

    const std::vector<ContentSource>& Sources() const { return sources_; }
    /// The scene of that name, or null when the build list lacks it.
    const ContentSource* Scene(const std::string& name) const;
    /// The resource path of the template `object` is part of; empty for any other object.
    std::string TemplateOf(const engine::Object& object) const;
    /// The cached template at a resource path, or null.
    const engine::Object* Template(const std::string& path) const;
    /// Every template the fields below `roots` refer to, directly or through other templates.
    std::vector<std::string> Reached(const std::vector<const engine::Object*>& roots) const;
    /// Calls `visit` once for every component of every scene, map and reached template, with the
    /// file it is in.
    void ForEachPlaced(const std::function<void(const std::string& file, const engine::Component&)>& visit) const;

private:
    engine::World& world_;
    std::vector<ContentSource> sources_;
};

/// Calls `visit` for every component of `root` and of every object below it.
void ForEachComponent(const engine::Object& root, const std::function<void(const engine::Component&)>& visit);

/// Calls `found` for every object a field of `component` refers to, through lists and records.
void ForEachReference(const engine::Component& component,
                      const std::function<void(const engine::FieldInfo& field, const engine::Object& target)>& found);

/// True when the component's class is, or derives from, the registered class of that name.
bool IsClass(const engine::Component& component, std::string_view className);

/// The component's registered field of that name and C++ type, or null.
template <class T>
const T* FieldOf(const engine::Component& component, std::string_view name) {
    const engine::FieldInfo* field = component.Class().FindField(name);
    if (!field || field->type->type != typeid(T)) return nullptr;
    return static_cast<const T*>(field->address(const_cast<engine::Component*>(&component)));
}

/// The value of a registered whole-number or enumeration field, or none.
std::optional<long long> WholeFieldOf(const engine::Component& component, std::string_view name);

/// The number of items of a registered list field, or none.
std::optional<std::size_t> ListSizeOf(const engine::Component& component, std::string_view name);
