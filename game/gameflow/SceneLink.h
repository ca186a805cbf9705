// Reaches scene components of classes this code knows only by their registered names.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/FieldType.h"
#include "engine/World.h"

namespace SceneLink {

/// The first active component whose class is, or derives from, the class registered under
/// `className`; null when there is none (or no such class is registered).
engine::Component* Find(const engine::World& world, std::string_view className);

/// Calls the by-name method on that component; false when there is no such component.
bool Call(const engine::World& world, std::string_view className, std::string_view method,
          const engine::MethodArg& arg = {});

/// The scene-set field `fieldName` of that component when it holds a V; null otherwise.
template <class V>
V* Field(const engine::World& world, std::string_view className, std::string_view fieldName) {
    engine::Component* component = Find(world, className);
    if (!component) return nullptr;
    const engine::FieldInfo* field = component->Class().FindField(fieldName);
    if (!field || field->type != &engine::FieldTypeOf<V>()) return nullptr;
    return static_cast<V*>(field->address(component));
}

}  // namespace SceneLink
